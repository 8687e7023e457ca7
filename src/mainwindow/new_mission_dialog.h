// IDnfDia: which game a new mission is for. A choice sets the session's
// platform and fills that platform's half with the new-mission template;
// "Cancel" leaves the platform at 0.
#pragma once

#include <QDialog>
#include <array>

#include "editor/session.h"

class QPushButton;

namespace qmr {

class NewMissionDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewMissionDialog(Session& session, QWidget* parent = nullptr);

    QPushButton* button(int index) const { return buttons_[index]; }

public slots:
    // The close box and Escape answer as "Cancel" does.
    void reject() override;

private:
    void Choose(int index);

    Session& session_;
    std::array<QPushButton*, 3> buttons_{};
};

}  // namespace qmr

// IDcatchme: asks whether the changed mission is to be saved. The answer is
// left in SessionState::dirty: 2 Yes, 0 No, 1 Cancel.
#pragma once

#include <QDialog>
#include <array>

#include "editor/session.h"

class QPushButton;

namespace qmr {

class UnsavedPrompt : public QDialog {
    Q_OBJECT
public:
    static constexpr std::uint8_t kYes = 2;
    static constexpr std::uint8_t kNo = 0;
    static constexpr std::uint8_t kCancel = 1;

    // With `cancelAllowed` false (on exit) the "Cancel" button is disabled
    // and the prompt cannot be dismissed without an answer.
    UnsavedPrompt(Session& session, bool cancelAllowed, QWidget* parent = nullptr);

    QPushButton* button(int index) const { return buttons_[index]; }

public slots:
    void reject() override;

private:
    void Answer(int index);

    Session& session_;
    bool cancelAllowed_;
    std::array<QPushButton*, 3> buttons_{};
};

}  // namespace qmr

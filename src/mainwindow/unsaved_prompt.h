// IDcatchme: asks whether the changed mission is to be saved and keeps the
// answer for its caller.
#pragma once

#include <QDialog>
#include <array>


class QPushButton;

namespace qmr {

class UnsavedPrompt : public QDialog {
    Q_OBJECT
public:
    // None until a button is clicked.
    enum class Answer { None, Yes, No, Cancel };

    // With `cancelAllowed` false (on exit) the "Cancel" button is disabled
    // and the prompt cannot be dismissed without an answer.
    explicit UnsavedPrompt(bool cancelAllowed, QWidget* parent = nullptr);

    QPushButton* button(int index) const { return buttons_[index]; }
    Answer answer() const { return answer_; }

public slots:
    void reject() override;

private:
    void Choose(int index);

    bool cancelAllowed_;
    Answer answer_ = Answer::None;
    std::array<QPushButton*, 3> buttons_{};
};

}  // namespace qmr

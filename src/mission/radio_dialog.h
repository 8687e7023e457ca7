// The radio messages of a mission: a list of the messages in record order,
// Insert and Delete, and the selected message's text, short identifier,
// delay, triggers (one pair on TIE Fighter, two pairs and the logic joining
// them on XvT) and, on XvT, the teams that receive it. Every change is
// written into the document at once.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "editor/editor_dialog.h"
#include "mission/core/message_ops.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace qmr {

class FixedTextBox;
class NumberBox;
class OverflowList;
class TimeLists;
class TriggerPair;
class TriggerRow;

class RadioDialog : public EditorDialog {
    Q_OBJECT
public:
    explicit RadioDialog(MissionEditor& editor, QWidget* parent = nullptr);

    // The message list: one line per message in use, its text.
    void FillMessageList();
    // The lists whose lines do not depend on the message.
    void FillTriggerLists();
    // Every target list of the selected message, from its stored target kind.
    void FillTargetLists();
    // One target list; `first` is the control index of its trigger's
    // condition list (11p or 11p + 4).
    void FillTargetList(int first);
    // Copies the selected message into the controls (empties them when
    // there is no message).
    void ShowMessage();
    // Hides the XvT-only rows and shrinks the form.
    void ApplyTieFighterLayout();
    // The message controls are usable only while there is a message.
    void EnableMessageControls();
    void ShowDelay();
    void StoreDelay();

    // The selected line (-1 with no message).
    int selectedMessage() const;

private:
    void Reload() override;
    std::span<std::uint8_t> messageField(int offset, int length);
    bool mayWrite() const;
    // Stores one byte of the selected message, typed into `typedInto` when it
    // is a box's key.
    void storeByte(int offset, std::uint8_t value, const QObject* typedInto = nullptr);
    void SelectMessage(int line);
    void ShowGameLimit();
    void ClearMessageControls();

    void OnMessageSelected();
    void OnInsert();
    void OnDelete();
    void OnTextTyped();
    void OnShortIdTyped();
    void OnNumberTyped(int k, std::uint8_t value, const QObject* box);
    void OnLogicChosen(int k, std::uint8_t stored);
    void OnSetLogicChosen(int line);
    void OnTeamClicked(int t, bool checked);

    QWidget* BuildPairFrame(int pair, QWidget* parent);

    const MessageLayout& layout_;
    QListWidget* radioList_ = nullptr;
    QLabel* gameLimit_ = nullptr;
    std::array<QPushButton*, 3> buttons_{};
    FixedTextBox* text_ = nullptr;
    FixedTextBox* shortId_ = nullptr;
    TimeLists* delay_ = nullptr;
    std::array<TriggerPair*, 2> pairs_{};  // the second only on XvT
    // Trigger rows A, B, C, D (first control index 0, 4, 11, 15).
    std::array<TriggerRow*, 4> rows_{};
    // Pair logic lists by control index (10 and 21); null elsewhere.
    std::array<OverflowList*, kMessageTriggerControls> logic_{};
    // Plain-number boxes by control index (8, 9, 19, 20); null elsewhere.
    std::array<NumberBox*, kMessageTriggerControls> numbers_{};
    OverflowList* setLogic_ = nullptr;  // IDconLogic, its overflow box IDoverflow(22)
    std::array<QCheckBox*, kTeamCount> teams_{};
    std::array<QLabel*, 8> panels_{};  // IDmainPanel(0 .. 7)
    QWidget* setPanel_ = nullptr;      // SSPanel1
    QWidget* secondPair_ = nullptr;    // SSPanel2(1)
    QWidget* teamPanel_ = nullptr;     // XvTonlyPanel
    QWidget* firstPair_ = nullptr;     // IDmainFrame(0)
    QWidget* triggerPanel_ = nullptr;  // SSPanel3(1)
};

}  // namespace qmr

// The completion messages editors: the six texts shown when a mission ends
// ("Successful 1:" .. "Secondary 2:"), two for each outcome, in three
// frames. IDconButTIE edits the set in the TIE Fighter header; IDconButXvT
// edits one set per team, chosen in a list, beside the team's name. Every
// key that changes a box's text writes it through at once; showing a set
// (opening the form, choosing another team) writes nothing.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "editor/editor_dialog.h"

class QComboBox;
class QVBoxLayout;

namespace qmr {

class FittedList;
class FixedTextBox;

// What both forms share: boxes IDconAir(0..5) with their captions in three
// frames (success, failure, secondary) and "Finished / Close Me".
class CompletionDialog : public EditorDialog {
    Q_OBJECT
public:
    static constexpr int kTexts = 6;
    // Each text is 64 characters in the record; a box shows at most 63.
    static constexpr int kTextWidth = 64;

    FixedTextBox* textBox(int i) const { return boxes_[static_cast<std::size_t>(i)]; }

protected:
    CompletionDialog(MissionEditor& editor, const QString& formName, QWidget* parent);
    // Adds the three frames of text boxes and the button below `column`'s
    // current content; the boxes report to OnTextTyped.
    void AddTextFrames(QVBoxLayout* column);
    virtual void OnTextTyped(int i) = 0;
    // Whether a handler may write: no fill in progress and this form's game
    // still loaded.
    bool mayWrite(Platform formPlatform) const;

private:
    std::array<FixedTextBox*, kTexts> boxes_{};
};

// IDconButTIE: box IDconAir(i) edits text i of TieHeader.endMessages.
class TieCompletionDialog : public CompletionDialog {
    Q_OBJECT
public:
    explicit TieCompletionDialog(MissionEditor& editor, QWidget* parent = nullptr);

    void ShowTieEndMessages();

private:
    void Reload() override;
    void OnTextTyped(int i) override;
};

// IDconButXvT: IDconditionB chooses team record t (line t), IDconAir(6)
// edits its name and IDconAir(i), i = 0..5, its text i.
class XvtCompletionDialog : public CompletionDialog {
    Q_OBJECT
public:
    static constexpr int kNameBox = 6;

    explicit XvtCompletionDialog(MissionEditor& editor, QWidget* parent = nullptr);

    QComboBox* teamList() const;
    FixedTextBox* nameBox() const { return name_; }
    int team() const { return team_; }

    void FillTeamList();
    void ShowTeamEndMessages();

private:
    void Reload() override;
    void OnTeamClicked(int line);
    void OnTextTyped(int i) override;
    void OnNameTyped();
    // The bytes box `k` (0..6) edits in the chosen team's record; empty
    // when no team record is chosen.
    std::span<std::uint8_t> field(int k);

    FittedList* teams_ = nullptr;
    FixedTextBox* name_ = nullptr;
    int team_ = 0;
};

// The completion messages editor of the loaded game, filled from the
// document: IDconButTIE on TIE Fighter, IDconButXvT on XvT, null with no
// mission open.
std::unique_ptr<QDialog> MakeCompletionMessagesDialog(MissionEditor& editor,
                                                      QWidget* parent = nullptr);

}  // namespace qmr

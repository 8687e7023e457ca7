// "Global Goals Editor": the trigger conditions that decide, for the whole
// mission, whether its goals are met.
//
// - IDtieGGed (TIE Fighter): three goal sets (primary, secondary, bonus),
//   each two triggers joined by And/Or.
// - IDggXvT (XvT): per team three goals, each four triggers in two pairs,
//   the logic joining the pairs, plain-number bytes and a point value.
// - IDggUserS (XvT): the three texts of one trigger of one team's goal;
//   opened only from IDggXvT's "Condition A:" .. "Condition D:" buttons.
//
// Every edit is written into the document at once; showing a goal writes
// nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "editor/editor_dialog.h"

class QPushButton;

namespace qmr {

class FittedList;
class FixedTextBox;
class NumberBox;
class OverflowList;
class TriggerRow;

// The dialog of the Mission menu's "&Global Mission Goals": IDtieGGed on
// TIE Fighter, IDggXvT on XvT; null with no mission loaded.
std::unique_ptr<QDialog> MakeGlobalGoalsDialog(MissionEditor& editor, QWidget* parent = nullptr);

// IDtieGGed. IDcondition(k) edits byte k of the chosen goal set's record:
// k = 0..7 triggers A and B, k = 25 the logic joining them.
class TieGlobalGoalsDialog : public EditorDialog {
    Q_OBJECT
public:
    static constexpr int kGoalSets = 3;
    static constexpr int kControls = 26;
    static constexpr int kLogic = 25;

    explicit TieGlobalGoalsDialog(MissionEditor& editor, QWidget* parent = nullptr);

    FittedList* goalSetList() const { return goalSet_; }
    // The goal set shown (-1 when none is).
    int goalSet() const;
    TriggerRow* row(int t) const { return rows_[static_cast<std::size_t>(t)]; }
    OverflowList* logicList() const { return logic_; }

    // The lists whose lines do not depend on the record; selects "Primary Goals".
    void FillGoalLists();
    // Both target lists, from the stored target kinds.
    void FillGoalTargetLists();
    // Target list of trigger t (0 A, 1 B).
    void FillGoalTargetList(int t);
    // Copies the chosen goal set's record into the controls.
    void ShowGoal();

private:
    void Reload() override;
    // Bytes [k, k + length) of the chosen goal set's record, when control k
    // edits a byte (empty otherwise).
    std::span<std::uint8_t> goalBytes(int k, int length);
    void OnGoalSetChosen();
    void OnLogicChosen(std::uint8_t stored);

    FittedList* goalSet_ = nullptr;
    std::array<TriggerRow*, 2> rows_{};
    OverflowList* logic_ = nullptr;
};

// IDggXvT. IDcondition(k) / IDunknown(k) edit byte k of the chosen goal's
// trigger area (k = 0..21); IDconditionB the logic joining the two pairs,
// IDunknownB(0) goal byte 40 and IDunknownB(1) the point value.
class XvtGlobalGoalsDialog : public EditorDialog {
    Q_OBJECT
public:
    static constexpr int kTeams = 10;
    static constexpr int kGoals = 3;
    static constexpr int kAreaControls = 22;
    static constexpr int kSetLogicOverflow = 22;  // IDoverflow(22)

    explicit XvtGlobalGoalsDialog(MissionEditor& editor, QWidget* parent = nullptr);

    FittedList* goalSetList() const { return goalSet_; }
    FittedList* goalTypeList() const { return goalType_; }
    // The team and goal shown (-1 when none is).
    int team() const;
    int goal() const;
    TriggerRow* row(int t) const { return rows_[static_cast<std::size_t>(t)]; }

    void FillGoalLists();
    void FillGoalTargetLists();
    // Target list of trigger t (0..3 for A..D).
    void FillGoalTargetList(int t);
    void ShowGoal();
    // The stored points byte as a point value.
    void ShowPoints();
    // "Condition A:" .. "Condition D:" (condition 0 .. 3): the strings
    // dialog of that trigger of the shown goal, with the focus on its box
    // `text` (0 .. 2) when one is given.
    void EditStrings(int condition, int text = -1);

private:
    void Reload() override;
    // Bytes [b, b + length) of the chosen goal (goal byte offsets).
    std::span<std::uint8_t> goalBytes(int b, int length);
    std::uint8_t* goalByte(int b);
    void OnGoalChosen();
    void OnListChosen(int k, std::uint8_t stored);
    void OnNumberTyped(int k, std::uint8_t value);
    void OnSetLogicChosen(std::uint8_t stored);
    void OnUnknownBTyped(std::uint8_t value);
    void OnPointsTyped(std::uint8_t value);
    // Stores byte `b` of the shown goal, typed into `typedInto` when it is a
    // box's key.
    void StoreGoalByte(int b, std::uint8_t value, const QObject* typedInto = nullptr);
    QWidget* BuildPairFrame(int pair);

    FittedList* goalSet_ = nullptr;
    FittedList* goalType_ = nullptr;
    std::array<TriggerRow*, 4> rows_{};
    // Pair logic lists by control index (10 and 21); null elsewhere.
    std::array<OverflowList*, kAreaControls> logic_{};
    // Plain-number boxes by control index (8, 9, 19, 20); null elsewhere.
    std::array<NumberBox*, kAreaControls> unknown_{};
    OverflowList* setLogic_ = nullptr;
    NumberBox* unknownB_ = nullptr;
    NumberBox* points_ = nullptr;
    std::array<QPushButton*, 4> stringButtons_{};
};

// IDggUserS: box IDunknown(s) edits text 12*goal + 3*condition + s of the
// team's global goal strings.
class GlobalGoalStringsDialog : public EditorDialog {
    Q_OBJECT
public:
    static constexpr int kTexts = 3;
    static constexpr int kShownLength = 63;

    GlobalGoalStringsDialog(MissionEditor& editor, int team, int goal, int condition,
                            QWidget* parent = nullptr);

    FixedTextBox* textBox(int s) const { return boxes_[static_cast<std::size_t>(s)]; }

    void ShowGoalStrings();

private:
    void Reload() override;
    // The text of kind s (empty when the team, goal or trigger does not
    // exist, or on TIE Fighter).
    std::span<std::uint8_t> text(int s);
    void OnTextTyped(int s);

    int team_;
    int goal_;
    int condition_;
    std::array<FixedTextBox*, kTexts> boxes_{};
};

}  // namespace qmr

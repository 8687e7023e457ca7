// "Flight Group Mission Goals": what must happen to the current flight group
// for the mission to succeed, and the bonus points it is worth.
//
// - IDfgGoal (TIE Fighter): four goals (primary, secondary, secret, bonus),
//   each a condition and an amount, and one bonus point value.
// - IDxvtGoal (XvT): eight goal records, one shown at a time.
// - IDfgUserS (XvT): the three texts of the goal IDxvtGoal shows; opened
//   only from IDxvtGoal's "Edit Goal Strings".
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <memory>

#include "flightgroup/flight_group_dialog.h"

namespace qmr {

class FittedList;
class FixedTextBox;
class NumberBox;
class OverflowList;
class TimeLists;

// The dialog of the "Flight Goals" button: IDfgGoal on TIE Fighter,
// IDxvtGoal on XvT; null with no mission loaded.
std::unique_ptr<QDialog> MakeFlightGoalsDialog(MissionEditor& editor, int flightGroup,
                                               QWidget* parent = nullptr);

// IDfgGoal. List IDgoalSet(k), with its overflow box IDoverflow(k), edits
// goal byte k (conditions at even k, amounts at odd k); IDunknown(8) edits
// the bonus points.
class TieGoalsDialog : public FlightGroupDialog {
    Q_OBJECT
public:
    static constexpr int kLists = 8;

    TieGoalsDialog(MissionEditor& editor, int flightGroup, QWidget* parent = nullptr);

    QComboBox* goalList(int k) const;
    NumberBox* pointsBox() const { return points_; }

    // Condition table into the even lists, amount table into the odd ones.
    void FillTieGoalLists();
    // Each list selects the line of its stored byte (a byte beyond the list
    // shows as a number in its overflow box), then the points.
    void ShowTieGoals();
    // The stored points byte as points.
    void ShowBonusPoints();

private:
    void Reload() override;
    void OnGoalClick(int k, int line);
    void OnPointsTyped(std::uint8_t stored);

    std::array<OverflowList*, kLists> lists_{};
    NumberBox* points_ = nullptr;
};

// IDxvtGoal. IDgoalSet chooses the goal shown; IDgoalXvT(k) (with its
// overflow box IDoverflow(k)) and IDunknown(k) edit byte k of that goal's
// record, the time lists IDinitDelay(0) and (1) byte 3 as 5-second units.
class XvtGoalsDialog : public FlightGroupDialog {
    Q_OBJECT
public:
    static constexpr int kGoals = 8;
    static constexpr int kGoalBytes = 13;  // bytes 0..12 of a goal are edited

    XvtGoalsDialog(MissionEditor& editor, int flightGroup, QWidget* parent = nullptr);

    int shownGoal() const { return goal_; }
    QComboBox* goalChoice() const { return goalChoice_; }
    // IDgoalXvT(k), k = 0, 1, 2, 4, 5 (null for any other k).
    QComboBox* goalList(int k) const;
    // IDunknown(k), k = 3 (points) and 6 .. 12 (null for any other k).
    NumberBox* numberBox(int k) const;
    TimeLists* timeLists() const { return time_; }
    QPushButton* stringsButton() const { return stringsButton_; }

    // Fills every list and selects "Goal 1".
    void FillXvtGoalLists();
    // Copies goal record `goal` into the controls.
    void ShowXvtGoal(int goal);
    void ShowGoalTime();
    void StoreGoalTime(std::uint8_t units);
    void ShowBonusPoints();
    // "Edit Goal Strings": the strings dialog of the shown goal, with the
    // focus on its box `text` (0 .. 2) when one is given.
    void EditGoalStrings(int text = -1);

private:
    void Reload() override;
    // Record offset of byte `b` of the shown goal (-1 when there is none).
    int goalByteOffset(int b) const;
    const std::uint8_t* goalByte(int b);
    void OnGoalChosen(int goal);
    void OnGoalListClick(int k, int line);
    void OnPointsTyped(std::uint8_t stored, const QObject* box);
    void OnNumberTyped(int k, std::uint8_t stored, const QObject* box);
    void StoreTyped(int offset, std::uint8_t stored, const QObject* box);

    int goal_ = 0;
    QComboBox* goalChoice_ = nullptr;
    std::array<OverflowList*, kGoalBytes> lists_{};
    std::array<NumberBox*, kGoalBytes> boxes_{};
    TimeLists* time_ = nullptr;
    QPushButton* stringsButton_ = nullptr;
};

// IDfgUserS: the "Unresolved:", "Completed:" and "Not completed:" texts of
// one goal of an XvT flight group; box IDunknown(k) edits text 3*goal + k
// of the flight group's goal strings.
class GoalStringsDialog : public FlightGroupDialog {
    Q_OBJECT
public:
    static constexpr int kTexts = 3;
    static constexpr int kShownLength = 63;

    GoalStringsDialog(MissionEditor& editor, int flightGroup, int goal, QWidget* parent = nullptr);

    int goal() const { return goal_; }
    FixedTextBox* textBox(int k) const { return boxes_[static_cast<std::size_t>(k)]; }

    void ShowFlightGoalStrings();

private:
    void Reload() override;
    // Text 3*goal + k of the flight group's goal strings (empty when the
    // flight group or the goal does not exist, or on TIE Fighter).
    std::span<std::uint8_t> text(int k);
    void OnTextTyped(int k);

    int goal_;
    std::array<FixedTextBox*, kTexts> boxes_{};
};

}  // namespace qmr

// Two triggers read as one condition, as the arrival, radio message and
// global goal forms show them: the first trigger's row, the pair's
// "And"/"Or" list under its lists, the second trigger's row and, where the
// form has them, the pair's two plain-number boxes captioned "Unknown:".
//
// The controls share the numbering of the form's trigger area, 11 controls
// a pair: IDcondition(base+0 .. base+3) the first trigger, IDcondition(base+4
// .. base+7) the second, IDunknown(base+8) and IDunknown(base+9) the plain
// numbers, IDcondition(base+10) the pair's logic; every list has its
// overflow box IDoverflow(k) of the same index.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "editor/trigger_row.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace qmr {

class MissionEditor;
class NumberBox;
class OverflowList;

// Control indexes within a pair's part of the trigger area.
constexpr int kPairStride = 11;
constexpr int kPairTriggerFirst = 0;
constexpr int kPairTriggerSecond = 4;
constexpr int kPairFirstNumber = 8;
constexpr int kPairLogic = 10;

class TriggerPair : public QObject {
    Q_OBJECT
public:
    struct Options {
        TriggerEditor owner = TriggerEditor::Arrival;
        int base = 0;                         // control index of the pair's first list
        std::array<QString, 2> captionName;   // objectName of each row's caption
        std::array<QString, 2> caption;       // e.g. "Condition A:", "Condition B:"
        // The four bytes of the trigger whose condition list is control
        // `first` (empty while there is nothing to edit).
        std::function<std::span<std::uint8_t>(int first)> trigger;
        // The record that holds the pair.
        std::function<EditedRecord()> record;
        // Where set, puts a control in front of row i's lists (in place of
        // its caption) and returns its width; the logic list is indented by it.
        std::function<int(TriggerRow* row, int i)> lead;
        bool numbers = true;         // the two "Unknown:" boxes
        bool indentNumbers = false;  // the boxes start under the lists
    };

    // Builds the pair's controls into `frame`, laid out in `column`.
    TriggerPair(MissionEditor& editor, const Options& options, QWidget* frame, QVBoxLayout* column);

    // i = 0 for the first trigger, 1 for the second.
    TriggerRow* row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    OverflowList* logic() const { return logic_; }
    // The plain-number boxes and their captions (null where the form has none).
    NumberBox* number(int i) const { return numbers_[static_cast<std::size_t>(i)]; }
    QLabel* numberCaption(int i) const { return numberCaptions_[static_cast<std::size_t>(i)]; }
    // The row of the plain numbers, for a form that adds its own beside them.
    QHBoxLayout* numbersRow() const { return numbersRow_; }
    int base() const { return base_; }

    // The fixed lists of both rows and the logic list's `logic` lines.
    void fillLists(const NameTable& logic);
    // Both target lists, from their stored target kinds.
    void fillTargetLists();
    // Both triggers' stored bytes.
    void showTriggers();

private:
    int base_ = 0;
    std::array<TriggerRow*, 2> rows_{};
    OverflowList* logic_ = nullptr;
    std::array<NumberBox*, 2> numbers_{};
    std::array<QLabel*, 2> numberCaptions_{};
    QHBoxLayout* numbersRow_ = nullptr;
};

}  // namespace qmr

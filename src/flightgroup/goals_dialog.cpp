/*
 * Three dialogs edit the goals of one flight group, and MakeFlightGoalsDialog picks one of them by
 * platform. TieGoalsDialog maps each of its eight lists and its points box to a fixed record
 * offset through TieGoalOffset. XvtGoalsDialog shows one of eight goal records at a time: goal_
 * selects the record, and goalByteOffset turns a byte index k into a record offset, so every list
 * and box reads and writes through the shown goal. Its time lists and its points box share one
 * byte and refresh each other after a write. GoalStringsDialog, run modally from XvtGoalsDialog,
 * edits the three texts of the shown goal, and each Reload re-fills and re-shows after an undo or
 * redo.
 */
#include "flightgroup/goals_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "document/records.h"
#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/qt_text.h"
#include "editor/suppress_events.h"
#include "editor/visible_focus.h"

namespace qmr {

namespace {

// Marks an offset that does not exist for the current platform or index; the offset helpers return
// it instead of an out-of-range value.
constexpr int kNone = -1;

// A point box takes six characters ("-10000" is limited to "-6400").
constexpr int kPointBoxLength = 6;

// ---------------------------------------------------------------- IDfgGoal

constexpr int kTiePointsControl = 8;  // IDunknown(8)

// Record offset of IDgoalSet(k), k = 0..7, and of IDunknown(8) (k = 8) in
// a TIE Fighter record (the XvT record is edited by IDxvtGoal).
constexpr std::array<int, TieGoalsDialog::kLists + 1> kTieGoalOffset = {
    TieFlightGroup::primaryGoalCondition.offset, TieFlightGroup::primaryGoalAmount.offset,
    TieFlightGroup::secondaryGoalCondition.offset, TieFlightGroup::secondaryGoalAmount.offset,
    TieFlightGroup::secretGoalCondition.offset, TieFlightGroup::secretGoalAmount.offset,
    TieFlightGroup::bonusGoalCondition.offset, TieFlightGroup::bonusGoalAmount.offset,
    TieFlightGroup::bonusPoints.offset};

// Any platform but TIE Fighter, and any k outside 0..8, gives kNone, so the nine-entry table is
// never indexed past its end. Example: k = 3 gives the secondary goal amount, and k = 8 gives the
// bonus points.
int TieGoalOffset(Platform p, int k) {
    if (p != Platform::TieFighter || k < 0 || k > TieGoalsDialog::kLists) return kNone;
    return kTieGoalOffset[static_cast<std::size_t>(k)];
}

// The caption of goal row r and its objectName index.
struct GoalRow {
    int panel;
    const char* caption;
};
// The entries are in row order on the form; panel is only the objectName index, so row 0 takes
// IDmainPanel(16) while rows 1..3 take 0..2.
constexpr std::array<GoalRow, 4> kTieGoalRows = {{
    {16, "Primary Goal:"}, {0, "Secondary Goal:"}, {1, "Secret Goal:"}, {2, "Bonus Goal:"}}};

// ---------------------------------------------------------------- IDxvtGoal

// Where the goal records of an XvT flight group start, and the size of
// one: goal g starts at kFirstGoal + kGoalStride * g.
constexpr int kFirstGoal = XvtFlightGroup::goals.offset;
// Byte b of goal g sits at kFirstGoal + kGoalStride * g + b, which goalByteOffset computes for the
// shown goal.
constexpr int kGoalStride = static_cast<int>(XvtGoal::kSize);

// Byte of the goal record that control k edits: IDgoalXvT(k) for the lists,
// IDunknown(k) for the boxes; IDinitDelay(0..1) edit byte 3 as a time.
constexpr int kArgument = XvtGoal::argument.offset;
constexpr int kCondition = XvtGoal::condition.offset;
constexpr int kAmount = XvtGoal::amount.offset;
constexpr int kPoints = XvtGoal::points.offset;
constexpr int kFlightGroup = XvtGoal::flightGroup.offset;
constexpr int kTeam = XvtGoal::team.offset;
constexpr int kFirstUnknown = XvtGoal::unknown6.offset;
constexpr int kUnknownCount = XvtGoal::unknown6.width;
// The five goal bytes shown as lists; the other edited bytes are shown by NumberBoxes, and kPoints
// also by the time lists.
constexpr std::array<int, 5> kXvtListBytes = {kArgument, kCondition, kAmount, kFlightGroup, kTeam};
// The unknown bytes must run exactly to the end of the edited part of a goal, so lists_ and
// boxes_, sized kGoalBytes, hold every control index.
static_assert(kFirstUnknown + kUnknownCount == XvtGoalsDialog::kGoalBytes);

QLabel* Panel(int index, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(ControlName(QStringLiteral("IDmainPanel"), index));
    return label;
}

// The line of a stored byte, or the byte in the overflow box; nothing
// where the record has no such byte.
void ShowLine(OverflowList* list, const std::uint8_t* stored) {
    // A null byte clears the list by selecting line -1.
    if (stored)
        list->showStored(*stored);
    else
        list->selectLine(-1);
}

}  // namespace

std::unique_ptr<QDialog> MakeFlightGoalsDialog(MissionEditor& editor, int flightGroup,
                                               QWidget* parent) {
    // Only TIE Fighter and XvT get a dialog; every other platform returns null, so callers must
    // check the result.
    switch (editor.platform()) {
        case Platform::TieFighter:
            return std::make_unique<TieGoalsDialog>(editor, flightGroup, parent);
        case Platform::Xvt:
            return std::make_unique<XvtGoalsDialog>(editor, flightGroup, parent);
        default:
            return nullptr;
    }
}

// ================================================================ IDfgGoal

TieGoalsDialog::TieGoalsDialog(MissionEditor& editor, int flightGroup, QWidget* parent)
    : FlightGroupDialog(editor, flightGroup, QStringLiteral("IDfgGoal"),
                        QStringLiteral("Flight Group Mission Goals"), parent) {
    SuppressEvents suppress(editor_.session());
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    for (int r = 0; r < 4; ++r) {
        const GoalRow& row = kTieGoalRows[static_cast<std::size_t>(r)];
        auto* caption = Panel(row.panel, QString::fromLatin1(row.caption), this);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, r, 0);
        for (int i = 0; i < 2; ++i) {
            // Example: row 1, right column gives k = 3, list IDgoalSet(3), the secondary amount.
            // Even k are conditions and odd k are amounts, which FillTieGoalLists relies on.
            const int k = 2 * r + i;  // condition left, amount right
            auto* list = new OverflowList(ControlName(QStringLiteral("IDgoalSet"), k),
                                          ControlName(QStringLiteral("IDoverflow"), k), this);
            lists_[static_cast<std::size_t>(k)] = list;
            grid->addWidget(list, r, 1 + i);
            connect(list, &OverflowList::chosen, this,
                    [this, k](int line, std::uint8_t) { OnGoalClick(k, line); });
        }
    }
    auto* pointsCaption = Panel(3, QStringLiteral("Bonus Points:"), this);
    pointsCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    points_ = new NumberBox(ControlName(QStringLiteral("IDunknown"), kTiePointsControl), this,
                            NumberBox::Kind::Points);
    points_->setMaxLength(kPointBoxLength);
    grid->addWidget(pointsCaption, 4, 0);
    grid->addWidget(points_, 4, 1, Qt::AlignLeft);
    column->addLayout(grid);
    column->addSpacing(6);
    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(points_, &NumberBox::typed, this,
            [this](std::uint8_t stored) { OnPointsTyped(stored); });
    // When the box is left, it is rewritten from the stored byte, so it shows the value as stored
    // rather than as typed.
    connect(points_, &NumberBox::left, this, &TieGoalsDialog::ShowBonusPoints);

    FillTieGoalLists();
    ShowTieGoals();
    FixFormSize();
}

QComboBox* TieGoalsDialog::goalList(int k) const { return lists_[static_cast<std::size_t>(k)]; }

void TieGoalsDialog::FillTieGoalLists() {
    SuppressEvents suppress(editor_.session());
    // Only offset 0 is tested, because the platform alone decides; off TIE Fighter every list gets
    // the empty table.
    const bool fill = TieGoalOffset(platform(), 0) != kNone;
    const NameTable none;
    const NameTable& conditions = fill ? editor_.tables().tieConditions : none;
    const NameTable& amounts = fill ? editor_.tables().tieAmounts : none;
    for (int k = 0; k < kLists; ++k) {
        OverflowList* list = lists_[static_cast<std::size_t>(k)];
        list->setPlainLines(k % 2 == 0 ? conditions : amounts);
        list->hideOverflow();
        FitListToLines(list);
    }
}

void TieGoalsDialog::ShowTieGoals() {
    SuppressEvents suppress(editor_.session());
    for (int k = 0; k < kLists; ++k) {
        const int offset = TieGoalOffset(platform(), k);
        // No offset gives a null byte, and ShowLine then clears the list.
        ShowLine(lists_[static_cast<std::size_t>(k)], offset == kNone ? nullptr : recordByte(offset));
    }
    ShowBonusPoints();
}

void TieGoalsDialog::ShowBonusPoints() {
    SuppressEvents suppress(editor_.session());
    const int offset = TieGoalOffset(platform(), kTiePointsControl);
    // With no byte the box keeps what it shows.
    if (const std::uint8_t* stored = offset == kNone ? nullptr : recordByte(offset))
        points_->showStored(*stored);
}

void TieGoalsDialog::OnGoalClick(int k, int line) {
    const int offset = TieGoalOffset(platform(), k);
    // The line number is stored as the byte itself, so lines above 255 are refused.
    if (!mayWrite() || offset == kNone || line < 0 || line > 255) return;
    storeByte(offset, static_cast<std::uint8_t>(line));
}

void TieGoalsDialog::OnPointsTyped(std::uint8_t stored) {
    const int offset = TieGoalOffset(platform(), kTiePointsControl);
    if (!mayWrite() || offset == kNone) return;
    // points_ is passed as the typing source, so keys typed one after another into this box fold
    // into one undo step.
    storeByte(offset, stored, points_);
}

// ================================================================ IDxvtGoal

XvtGoalsDialog::XvtGoalsDialog(MissionEditor& editor, int flightGroup, QWidget* parent)
    : FlightGroupDialog(editor, flightGroup, QStringLiteral("IDxvtGoal"),
                        QStringLiteral("Flight Group Mission Goals"), parent) {
    SuppressEvents suppress(editor_.session());
    // Each list sits at the index of the goal byte it edits, so lists_ is indexed by byte rather
    // than by form position; the entries for bytes without a list stay null.
    auto makeList = [this](int k) {
        auto* list = new OverflowList(ControlName(QStringLiteral("IDgoalXvT"), k),
                                      ControlName(QStringLiteral("IDoverflow"), k), this);
        lists_[static_cast<std::size_t>(k)] = list;
        connect(list, &OverflowList::chosen, this,
                [this, k](int line, std::uint8_t) { OnGoalListClick(k, line); });
        return list;
    };
    auto row = [](QVBoxLayout* column) {
        auto* r = new QHBoxLayout;
        r->setSpacing(6);
        column->addLayout(r);
        return r;
    };

    auto* column = new QVBoxLayout(this);
    column->setSpacing(8);

    // Which goal is shown.
    QHBoxLayout* choiceRow = row(column);
    choiceRow->addWidget(Panel(16, QStringLiteral("Flight Goal:"), this));
    goalChoice_ = new FittedList(QStringLiteral("IDgoalSet"), this);
    choiceRow->addWidget(goalChoice_);
    choiceRow->addStretch(1);
    // Qt emits activated only for a user choice, and OnGoalChosen also ignores it under
    // suppression.
    connect(goalChoice_, &QComboBox::activated, this, &XvtGoalsDialog::OnGoalChosen);

    // The goal as a sentence: flight group, "must", argument, then amount
    // and condition on the row below.
    QHBoxLayout* whoRow = row(column);
    whoRow->addWidget(Panel(0, QStringLiteral("Flight group:"), this));
    whoRow->addWidget(makeList(kFlightGroup));
    whoRow->addWidget(Panel(5, QStringLiteral("must"), this));
    whoRow->addWidget(makeList(kArgument));
    whoRow->addStretch(1);
    QHBoxLayout* whatRow = row(column);
    whatRow->addWidget(makeList(kAmount));
    whatRow->addWidget(makeList(kCondition));
    whatRow->addStretch(1);

    // Time limit, bonus points and the goal's texts.
    QHBoxLayout* timeRow = row(column);
    timeRow->addWidget(Panel(2, QStringLiteral("Time limit:"), this));
    time_ = new TimeLists(ControlName(QStringLiteral("IDinitDelay"), 0),
                          ControlName(QStringLiteral("IDinitDelay"), 1), this);
    timeRow->addWidget(time_->minutes());
    timeRow->addWidget(time_->seconds());
    timeRow->addSpacing(12);
    timeRow->addWidget(Panel(1, QStringLiteral("Bonus points:"), this));
    auto* points = new NumberBox(ControlName(QStringLiteral("IDunknown"), kPoints), this,
                                 NumberBox::Kind::Points);
    points->setMaxLength(kPointBoxLength);
    // The points box is stored at index kPoints, so numberBox(kPoints) finds it alongside the
    // unknown boxes.
    boxes_[kPoints] = points;
    timeRow->addWidget(points);
    timeRow->addSpacing(12);
    stringsButton_ = new QPushButton(QStringLiteral("Edit Goal Strings"), this);
    stringsButton_->setObjectName(ControlName(QStringLiteral("IDbutton"), 1));
    stringsButton_->setAutoDefault(false);
    timeRow->addWidget(stringsButton_);
    timeRow->addStretch(1);

    QHBoxLayout* teamRow = row(column);
    teamRow->addWidget(Panel(3, QStringLiteral("Applies to:"), this));
    teamRow->addWidget(makeList(kTeam));
    teamRow->addStretch(1);

    QHBoxLayout* unknownRow = row(column);
    unknownRow->addWidget(Panel(4, QStringLiteral("7 Unknowns:"), this));
    for (int k = kFirstUnknown; k < kFirstUnknown + kUnknownCount; ++k) {
        auto* box = new NumberBox(ControlName(QStringLiteral("IDunknown"), k), this);
        boxes_[static_cast<std::size_t>(k)] = box;
        unknownRow->addWidget(box);
        connect(box, &NumberBox::typed, this,
                [this, k, box](std::uint8_t stored) { OnNumberTyped(k, stored, box); });
    }
    unknownRow->addStretch(1);

    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(time_, &TimeLists::chosen, this, &XvtGoalsDialog::StoreGoalTime);
    connect(points, &NumberBox::typed, this,
            [this, points](std::uint8_t stored) { OnPointsTyped(stored, points); });
    connect(points, &NumberBox::left, this, &XvtGoalsDialog::ShowBonusPoints);
    connect(stringsButton_, &QPushButton::clicked, this, [this] { EditGoalStrings(); });

    FillXvtGoalLists();
    // The form opens on the first goal, index 0.
    ShowXvtGoal(0);
    FixFormSize();
}

QComboBox* XvtGoalsDialog::goalList(int k) const {
    // A k out of range gives null; so does an in-range k with no list, since that entry stayed
    // null.
    return k >= 0 && k < kGoalBytes ? lists_[static_cast<std::size_t>(k)] : nullptr;
}

NumberBox* XvtGoalsDialog::numberBox(int k) const {
    return k >= 0 && k < kGoalBytes ? boxes_[static_cast<std::size_t>(k)] : nullptr;
}

int XvtGoalsDialog::goalByteOffset(int b) const {
    // Any failed check gives kNone. Example: goal_ = 2 and b = 4 give kFirstGoal + 2 * kGoalStride
    // + 4.
    if (platform() != Platform::Xvt || goal_ < 0 || goal_ >= kGoals || b < 0 || b >= kGoalBytes)
        return kNone;
    return kFirstGoal + kGoalStride * goal_ + b;
}

const std::uint8_t* XvtGoalsDialog::goalByte(int b) {
    const int offset = goalByteOffset(b);
    return offset == kNone ? nullptr : recordByte(offset);
}

void XvtGoalsDialog::FillXvtGoalLists() {
    SuppressEvents suppress(editor_.session());
    const LookupTables& t = editor_.tables();
    std::vector<std::string> names;
    // The flight group lines are rebuilt from the current names on each fill, so names changed by
    // an undo show.
    for (int i = 0; i < editor_.flightGroupCount(); ++i) names.push_back(editor_.flightGroupName(i));
    // Indexed by goal byte; only the five list bytes get a table, and the loop below visits only
    // those.
    const std::array<const std::vector<std::string>*, kGoalBytes> lines = [&] {
        std::array<const std::vector<std::string>*, kGoalBytes> l{};
        l[kArgument] = &t.xvtGoalTypes;
        l[kCondition] = &t.xvtConditions;
        l[kAmount] = &t.xvtAmounts;
        l[kFlightGroup] = &names;
        l[kTeam] = &t.xvtTeams;
        return l;
    }();
    for (int k : kXvtListBytes) {
        OverflowList* list = lists_[static_cast<std::size_t>(k)];
        list->setPlainLines(*lines[static_cast<std::size_t>(k)]);
        list->hideOverflow();
        FitListToLines(list);
    }
    time_->fill();
    goalChoice_->clear();
    for (int g = 0; g < kGoals; ++g) goalChoice_->addItem(QStringLiteral("Goal %1").arg(g + 1));
    FitListToLines(goalChoice_);
    // A fill always moves the choice to the first goal, so callers that want another goal call
    // ShowXvtGoal afterwards.
    goalChoice_->setCurrentIndex(0);
}

void XvtGoalsDialog::ShowXvtGoal(int goal) {
    SuppressEvents suppress(editor_.session());
    // An out-of-range goal leaves goal_ and every control as they were.
    if (goal < 0 || goal >= kGoals) return;
    // goal_ is set before any byte is read, since goalByte reads through it.
    goal_ = goal;
    if (goalChoice_->currentIndex() != goal) goalChoice_->setCurrentIndex(goal);
    for (int k : kXvtListBytes) ShowLine(lists_[static_cast<std::size_t>(k)], goalByte(k));
    ShowGoalTime();
    ShowBonusPoints();
    for (int k = kFirstUnknown; k < kFirstUnknown + kUnknownCount; ++k)
        if (const std::uint8_t* stored = goalByte(k)) numberBox(k)->showStored(*stored);
}

void XvtGoalsDialog::ShowGoalTime() {
    SuppressEvents suppress(editor_.session());
    // The time limit is read from the same byte as the bonus points.
    if (const std::uint8_t* stored = goalByte(kPoints)) time_->showStored(*stored);
}

void XvtGoalsDialog::ShowBonusPoints() {
    SuppressEvents suppress(editor_.session());
    if (const std::uint8_t* stored = goalByte(kPoints)) numberBox(kPoints)->showStored(*stored);
}

void XvtGoalsDialog::StoreGoalTime(std::uint8_t units) {
    const int offset = goalByteOffset(kPoints);
    if (!mayWrite() || offset == kNone) return;
    // storeByte is given no box, so each time choice is an undo step of its own.
    storeByte(offset, units);
    // The time shares its byte with the bonus points: show them as stored.
    ShowBonusPoints();
}

void XvtGoalsDialog::OnGoalChosen(int goal) {
    // Index changes made while controls are filled must not switch the shown goal.
    if (editor_.suppressed()) return;
    ShowXvtGoal(goal);
}

void XvtGoalsDialog::OnGoalListClick(int k, int line) {
    const int offset = goalByteOffset(k);
    if (!mayWrite() || offset == kNone || line < 0 || line > 255) return;
    storeByte(offset, static_cast<std::uint8_t>(line));
}

void XvtGoalsDialog::OnPointsTyped(std::uint8_t stored, const QObject* box) {
    const int offset = goalByteOffset(kPoints);
    if (!mayWrite() || offset == kNone) return;
    // StoreTyped is used instead of storeByte so that keys fold only within the goal they were
    // typed for.
    StoreTyped(offset, stored, box);
    // The points share their byte with the time limit: show it as stored.
    ShowGoalTime();
}

void XvtGoalsDialog::OnNumberTyped(int k, std::uint8_t stored, const QObject* box) {
    const int offset = goalByteOffset(k);
    if (!mayWrite() || offset == kNone) return;
    StoreTyped(offset, stored, box);
}

void XvtGoalsDialog::StoreTyped(int offset, std::uint8_t stored, const QObject* box) {
    // The form shows one goal at a time: keys fold only for the same goal.
    std::uint8_t* b = recordByte(offset);
    if (!b) return;
    // The edit is created before the byte is written and lives until the function returns, so the
    // write happens during its lifetime.
    const MissionEditor::Edit edit = recordTyping(box, goal_);
    *b = stored;
}

void XvtGoalsDialog::EditGoalStrings(int text) {
    // The strings dialog gets the edited flight group and the shown goal, so it edits the texts of
    // the goal on screen.
    GoalStringsDialog strings(editor_, index_, goal_, this);
    // The default -1, and any index past the three boxes, leaves the focus where the dialog puts
    // it.
    if (text >= 0 && text < GoalStringsDialog::kTexts) FocusVisibly(strings.textBox(text));
    editor_.prompts().runModal(&strings);
}

// ================================================================ IDfgUserS

namespace {
// Box IDunknown(k) and its caption IDmainPanel(n).
constexpr std::array<GoalRow, GoalStringsDialog::kTexts> kStringRows = {{
    {1, "Unresolved:"}, {0, "Completed:"}, {2, "Not completed:"}}};
}  // namespace

GoalStringsDialog::GoalStringsDialog(MissionEditor& editor, int flightGroup, int goal,
                                     QWidget* parent)
    : FlightGroupDialog(editor, flightGroup, QStringLiteral("IDfgUserS"),
                        QStringLiteral("User-defined Flight Group Goal strings"), parent),
      goal_(goal) {
    SuppressEvents suppress(editor_.session());
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    for (int k = 0; k < kTexts; ++k) {
        const GoalRow& row = kStringRows[static_cast<std::size_t>(k)];
        auto* caption = Panel(row.panel, QString::fromLatin1(row.caption), this);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new FixedTextBox(ControlName(QStringLiteral("IDunknown"), k), kShownLength, this);
        // Room for a full text of average characters.
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * (kShownLength + 2) + 12);
        boxes_[static_cast<std::size_t>(k)] = box;
        grid->addWidget(caption, k, 0);
        grid->addWidget(box, k, 1);
        connect(box, &FixedTextBox::typed, this, [this, k] { OnTextTyped(k); });
    }
    column->addLayout(grid);
    column->addSpacing(6);
    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    ShowFlightGoalStrings();
    FixFormSize();
}

std::span<std::uint8_t> GoalStringsDialog::text(int k) {
    // An empty span is returned off XvT, for an index that names no flight group, for a goal or k
    // out of range, or when the strings hold no entry for the index.
    if (platform() != Platform::Xvt || !editor_.isFlightGroup(index_) || goal_ < 0 ||
        goal_ >= XvtFlightGroup::kGoalCount || k < 0 || k >= kTexts)
        return {};
    auto& strings = editor_.doc().xvt.goalStrings;
    if (static_cast<std::size_t>(index_) >= strings.size()) return {};
    constexpr auto kWidth = static_cast<std::size_t>(XvtGoalStrings::kTextWidth);
    // Example: goal_ = 2 and k = 1 give n = 7, the bytes from 7 * kWidth up to 8 * kWidth of the
    // flight group's strings.
    const auto n = static_cast<std::size_t>(kTexts * goal_ + k);
    return std::span<std::uint8_t>(strings[static_cast<std::size_t>(index_)].bytes)
        .subspan(n * kWidth, kWidth);
}

void GoalStringsDialog::ShowFlightGoalStrings() {
    SuppressEvents suppress(editor_.session());
    for (int k = 0; k < kTexts; ++k) {
        const std::span<std::uint8_t> field = text(k);
        // At most 63 bytes of the field are shown; a missing field shows as an empty box.
        textBox(k)->showField(field.first(std::min<std::size_t>(field.size(), kShownLength)));
    }
}

void GoalStringsDialog::OnTextTyped(int k) {
    if (!mayWrite()) return;
    const std::span<std::uint8_t> field = text(k);
    // Without a field no edit step is opened at all.
    if (field.empty()) return;
    const MissionEditor::Edit edit = recordTyping(textBox(k), goal_);
    textBox(k)->storeInto(field);
}

void TieGoalsDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    KeepEditedFlightGroup();
    FillTieGoalLists();
    ShowTieGoals();
}

void XvtGoalsDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    KeepEditedFlightGroup();
    // The goal list holds the flight group names, which undo may change.
    const int shown = goal_;
    FillXvtGoalLists();
    ShowXvtGoal(std::clamp(shown, 0, kGoals - 1));
}

void GoalStringsDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    KeepEditedFlightGroup();
    ShowFlightGoalStrings();
}

}  // namespace qmr

#include "flightgroup/waypoints_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "document/records.h"
#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/core/waypoint_rules.h"
#include "editor/qt_text.h"
#include "editor/suppress_events.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

namespace {

// The waypoint area of one game's record: the record offsets of the x, y,
// z and on/off word arrays (box column c = i / 15 edits array c, the check
// boxes array 3) and the number of points in each; whether the briefing
// map row shows the point of the team chosen in "Map Set:" (one point per
// team) or a point of its own; and how many bytes of an on/off word the
// check box reads and writes (the rest of a written word is cleared).
struct WaypointArea {
    std::array<int, 4> array;
    int points;
    bool mapSets;
    int flagBytes;
};

constexpr WaypointArea kTieWaypointArea = {
    {TieFlightGroup::waypointX.offset, TieFlightGroup::waypointY.offset,
     TieFlightGroup::waypointZ.offset, TieFlightGroup::waypointEnabled.offset},
    TieFlightGroup::kWaypointCount,
    false,
    2};
constexpr WaypointArea kXvtWaypointArea = {
    {XvtFlightGroup::waypointX.offset, XvtFlightGroup::waypointY.offset,
     XvtFlightGroup::waypointZ.offset, XvtFlightGroup::waypointEnabled.offset},
    XvtFlightGroup::kWaypointCount,
    true,
    1};

const WaypointArea& AreaOf(Platform platform) {
    return platform == Platform::TieFighter ? kTieWaypointArea : kXvtWaypointArea;
}

constexpr int kFlagArray = 3;
constexpr int kYColumn = 1;
constexpr int kBriefingRow = 14;

const char* const kRowCaptions[WaypointsDialog::kRows] = {
    "Arrival 1:",  "Arrival 2:",  "Arrival 3:",  "Arrival 4:",  "Waypoint 1:",
    "Waypoint 2:", "Waypoint 3:", "Waypoint 4:", "Waypoint 5:", "Waypoint 6:",
    "Waypoint 7:", "Waypoint 8:", "Rendezvous:", "Departure:",  "Briefing Map:"};

bool ControlChord(Qt::KeyboardModifiers m) {
    return m.testFlag(Qt::ControlModifier) && !m.testFlag(Qt::AltModifier);
}

// A letter key A..Z that types (not a Ctrl shortcut such as Ctrl+V).
bool TypesLetter(const QKeyEvent* event) {
    return event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z &&
           !ControlChord(event->modifiers()) && !AltChord(event->modifiers());
}

std::uint16_t Word(std::span<const std::uint8_t> two) {
    return static_cast<std::uint16_t>(two[0] | (two[1] << 8));
}

}  // namespace

// ---------------------------------------------------------------- IDwaypoint

WaypointBox::WaypointBox(const QString& name, QWidget* parent) : EditBox(name, parent) {}

bool WaypointBox::refuseMouseEdit() {
    return RefuseOverlong(lastText(), static_cast<int>(lastText().size()));
}

bool WaypointBox::RefuseOverlong(const QString& before, int cursorBefore) {
    if (text().size() <= kTypedLength || text().size() <= before.size()) return false;
    setText(before);
    setCursorPosition(std::min(cursorBefore, static_cast<int>(before.size())));
    return true;
}

void WaypointBox::keyPressEvent(QKeyEvent* event) {
    const QString before = text();
    const int cursorBefore = cursorPosition();
    EditBox::keyPressEvent(event);
    RefuseOverlong(before, cursorBefore);
}

void WaypointBox::changed(const QKeyEvent* released) {
    // A letter typed (not an edit made with the mouse) resets the box.
    emit typed(released && TypesLetter(released));
}

// ---------------------------------------------------------------- dialog

WaypointsDialog::WaypointsDialog(MissionEditor& editor, int flightGroup, QWidget* parent)
    : FlightGroupDialog(editor, flightGroup, QStringLiteral("IDwaypointFG"),
                        QStringLiteral("Waypoints Editor"), parent) {
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    const char* const headings[] = {"X", "Y", "Z", "On"};
    for (int c = 0; c < 4; ++c) {
        auto* heading = new QLabel(QString::fromLatin1(headings[c]), this);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, c + 1);
    }
    // Room for the longest value a stored word shows, "-100.00625".
    const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("-100.00625")) + 14;
    for (int r = 0; r < kRows; ++r) {
        auto* caption = new QLabel(QString::fromLatin1(kRowCaptions[r]), this);
        caption->setObjectName(ControlName(QStringLiteral("IDpanel"), 20 + r));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            const int i = c * kRows + r;
            auto* box = new WaypointBox(ControlName(QStringLiteral("IDwaypoint"), i), this);
            box->setFixedWidth(boxWidth);
            boxes_[static_cast<std::size_t>(i)] = box;
            grid->addWidget(box, r + 1, c + 1);
            connect(box, &WaypointBox::typed, this,
                    [this, i](bool letterKey) { StoreWaypointValue(i, letterKey); });
        }
        auto* enable = new QCheckBox(this);
        enable->setObjectName(ControlName(QStringLiteral("IDenable"), r));
        enables_[static_cast<std::size_t>(r)] = enable;
        grid->addWidget(enable, r + 1, 4, Qt::AlignCenter);
        connect(enable, &QCheckBox::clicked, this,
                [this, r](bool checked) { OnEnableClick(r, checked); });
    }
    column->addLayout(grid);

    auto* mapSetRow = new QHBoxLayout;
    mapSetCaption_ = new QLabel(QStringLiteral("Map Set:"), this);
    mapSetCaption_->setObjectName(ControlName(QStringLiteral("IDpanel"), 0));
    mapSet_ = new FittedList(QStringLiteral("IDcondition"), this);
    mapSetRow->addStretch(1);
    mapSetRow->addWidget(mapSetCaption_);
    mapSetRow->addWidget(mapSet_);
    column->addSpacing(4);
    column->addLayout(mapSetRow);
    connect(mapSet_, &QComboBox::activated, this, [this] { OnMapSetClick(); });

    column->addSpacing(4);
    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    SuppressEvents suppress(editor_.session());
    FillMapSetList();
    ShowWaypoints();
    // Boxes no stored point was shown in keep the form's first text.
    for (WaypointBox* box : boxes_)
        if (box->text().isEmpty()) box->showText(QStringLiteral("100.00"));
    FixFormSize();
}

int WaypointsDialog::ChosenTeam() const {
    return std::clamp(mapSet_->currentIndex(), 0, kTeams - 1);
}

int WaypointsDialog::BoxWordOffset(int i) const {
    if (i < 0 || i >= kBoxes) return -1;
    const WaypointArea& area = AreaOf(platform());
    const int r = i % kRows;
    const int point = (r == kBriefingRow && area.mapSets) ? kBriefingRow + ChosenTeam() : r;
    if (point >= area.points) return -1;
    return area.array[static_cast<std::size_t>(i / kRows)] + 2 * point;
}

int WaypointsDialog::FlagOffset(int r) const {
    if (r < 0 || r >= kRows) return -1;
    const WaypointArea& area = AreaOf(platform());
    const int point = (r == kBriefingRow && area.mapSets) ? kBriefingRow + ChosenTeam() : r;
    if (point >= area.points) return -1;
    return area.array[kFlagArray] + 2 * point;
}

void WaypointsDialog::FillMapSetList() {
    SuppressEvents suppress(editor_.session());
    // The names of the session's XvT team table; a TIE Fighter session has
    // not filled it, and its (disabled) list shows the XvT names then.
    const NameTable* teams = &editor_.tables().xvtTeams;
    if (teams->size() < static_cast<std::size_t>(kTeams)) teams = &XvtTeamNames();
    mapSet_->clear();
    for (std::size_t t = 0; t < teams->size() && t < static_cast<std::size_t>(kTeams); ++t)
        mapSet_->addItem(ToQString((*teams)[t]));
    FitListToLines(mapSet_);
    mapSet_->setCurrentIndex(0);
    const bool mapSets = AreaOf(platform()).mapSets;
    mapSetCaption_->setEnabled(mapSets);
    mapSet_->setEnabled(mapSets);
    ShowBriefingMapPoint();
}

void WaypointsDialog::ShowRow(int r) {
    for (int c = 0; c < 3; ++c) {
        const int i = c * kRows + r;
        const std::span<std::uint8_t> word = recordBytes(BoxWordOffset(i), 2);
        if (word.empty()) continue;
        waypointBox(i)->showText(ToQString(ShownCoordinateWord(Word(word), c == kYColumn)));
    }
    const std::span<std::uint8_t> flag = recordBytes(FlagOffset(r), 2);
    if (flag.empty()) return;
    const std::size_t flagBytes = static_cast<std::size_t>(AreaOf(platform()).flagBytes);
    const bool on = std::any_of(flag.begin(), flag.begin() + static_cast<std::ptrdiff_t>(flagBytes),
                                [](std::uint8_t b) { return b != 0; });
    enableBox(r)->setChecked(on);
}

void WaypointsDialog::ShowWaypoints() {
    SuppressEvents suppress(editor_.session());
    // The briefing map row of a game with map sets shows the chosen team's point.
    const int rows = AreaOf(platform()).mapSets ? kBriefingRow : kRows;
    for (int r = 0; r < rows; ++r) ShowRow(r);
}

void WaypointsDialog::ShowBriefingMapPoint() {
    if (!AreaOf(platform()).mapSets) return;
    SuppressEvents suppress(editor_.session());
    ShowRow(kBriefingRow);
}

void WaypointsDialog::OnMapSetClick() {
    if (editor_.suppressed()) return;
    ShowBriefingMapPoint();
}

void WaypointsDialog::StoreWaypointValue(int i, bool letterKey) {
    if (!mayWrite()) return;
    const std::span<std::uint8_t> word = recordBytes(BoxWordOffset(i), 2);
    if (word.empty()) return;
    WaypointBox* box = waypointBox(i);
    const WaypointBoxReading r =
        ReadWaypointBox(FromQString(box->text()), letterKey, i / kRows == kYColumn);
    if (r.replacement) box->showText(ToQString(*r.replacement));
    // Keys fold into one step only for the same map set.
    const MissionEditor::Edit edit = recordTyping(box, ChosenTeam());
    word[0] = static_cast<std::uint8_t>(r.word & 0xFF);
    word[1] = static_cast<std::uint8_t>(r.word >> 8);
    // Moves the flight group's map icon.
    editor_.coordinatesEdited(index_);
}

void WaypointsDialog::OnEnableClick(int r, bool checked) {
    if (!mayWrite()) return;
    const std::span<std::uint8_t> flag = recordBytes(FlagOffset(r), 2);
    if (flag.empty()) return;
    const MissionEditor::Edit edit = recordEdit();
    flag[0] = checked ? 1 : 0;
    for (int b = 1; b < AreaOf(platform()).flagBytes; ++b) flag[static_cast<std::size_t>(b)] = 0;
}

void WaypointsDialog::CoordinatesMoved(int index) {
    if (index == index_) Reload();
}

void WaypointsDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    KeepEditedFlightGroup();
    const int team = mapSet_->currentIndex();
    FillMapSetList();
    if (team >= 0 && team < mapSet_->count()) mapSet_->setCurrentIndex(team);
    ShowWaypoints();
    ShowBriefingMapPoint();
}

}  // namespace qmr

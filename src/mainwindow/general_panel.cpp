// The general flight data panel's platform binding, filling and handlers;
// its pages are built in general_panel_pages.cpp.
#include "mainwindow/general_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "editor/blocks.h"
#include "editor/core/box_rules.h"
#include "editor/core/panel_rules.h"
#include "editor/qt_text.h"
#include "editor/suppress_events.h"
#include "mainwindow/general_panel_slots.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

using namespace panel_slots;

namespace {

// The lists filled from the lookup tables; 0, 1 and 22 are the panel's own.
constexpr std::array kTableListIndices = {2, 4, 5, 6, 7, 8, 9, 10, 11, 13, 20, 29};

// Ties the panel's widget array sizes to the counts the rule functions check against, so every
// index they accept is valid in the arrays.
static_assert(GeneralPanel::kUnknownACount == kPanelUnknownACount);
static_assert(GeneralPanel::kControlCount == kPanelControlCount);

// What the general pages show differently per game.
struct GeneralPageGame {
    const char* passengersCaption;  // IDmainPanel(1)
    const char* levelsCaption;      // the caption of control 29
    bool levelsList;                // control 29 is a list, else a number box
    // Team, roster, Unknown 1 / 10, IDunknownA, CM class and global unit:
    // live, or disabled with the boxes showing 0.
    bool xvtFields;
    bool fullStopButton;           // IDbutton(11)
    bool optionalSolutionsButton;  // IDbutton(13)
    // A special ship chosen turns Randomize off, and Randomize chosen
    // clears the special ship.
    bool specialShipOrRandomize;
};
// TIE Fighter shows the levels as a list, disables the XvT-only fields, offers the full-stop
// button but not the optional-solutions one, and lets the special ship and Randomize coexist.
constexpr GeneralPageGame kTieGeneralPage{"Passenger(s):", "Level(s):", true, false, true, false, false};
// XvT is the reverse: control 29 is a number box captioned "Unknown:", and its XvT-only fields are
// live.
constexpr GeneralPageGame kXvtGeneralPage{"Goal String:", "Unknown:", false, true, false, true, true};

// Callers check for nullptr, which stands for a platform without a general page.
const GeneralPageGame* GeneralPageOf(Platform platform) {
    switch (platform) {
        case Platform::TieFighter: return &kTieGeneralPage;
        case Platform::Xvt: return &kXvtGeneralPage;
        default: return nullptr;
    }
}

// Whether the control itself is enabled (whatever its parents are).
bool SelfEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

}  // namespace

// When no separate unknowns page is given, the unknown fields are built on the general page.
// Changes of flight group and of the flight group list refill the values and the navigation
// buttons. A renamed group only touches the ship lists, and only when it is the current one.
GeneralPanel::GeneralPanel(MissionEditor& editor, QWidget* generalPage, QWidget* unknownsPage)
    : QObject(generalPage), editor_(editor), session_(editor.session()) {
    BuildGeneralPage(generalPage);
    BuildUnknownsPage(unknownsPage ? unknownsPage : generalPage);

    auto show = [this] {
        FillGeneralPanel();
        UpdateNextPrevious();
    };
    connect(&editor_, &MissionEditor::currentFlightGroupChanged, this, show);
    connect(&editor_, &MissionEditor::flightGroupsChanged, this, show);
    connect(&editor_, &MissionEditor::flightGroupNameChanged, this, [this](int index) {
        if (index == CurrentIndex()) RefreshShipLists();
    });
    connect(&editor_, &MissionEditor::missionReplaced, this, &GeneralPanel::OnMissionReplaced);
    // Undo and redo may put back names and global groups the lists show;
    // the flight groups' announcement that follows shows the current one.
    connect(&editor_, &MissionEditor::documentRestored, this, [this] {
        if (session_.missionOpen()) FillGeneralLists();
    });
}

// Enabling everything first and binding afterwards lets BindPlatform disable the XvT-only controls
// on TIE Fighter. In the reverse order they would be switched back on. With no mission, the
// navigation buttons go off as well.
void GeneralPanel::OnMissionReplaced() {
    if (!session_.missionOpen()) {
        SetPanelControlsEnabled(false);
        for (QPushButton* button : nextPrevious_) button->setEnabled(false);
        return;
    }
    SetPanelControlsEnabled(true);
    BindPlatform(session_.platform());
    FillGeneralLists();
}

// ---------------------------------------------------------------- access

int GeneralPanel::CurrentIndex() const { return session_.roster.currentIndex; }

// False after Close, since the roster index is then -9999. The index must also fall below both the
// document's group count and kMaxFlightGroups.
bool GeneralPanel::HasCurrent() const {
    if (!session_.missionOpen() || !Table()) return false;
    const int c = CurrentIndex();
    const int n = std::min(session_.doc.flightGroupCount(session_.platform()), kMaxFlightGroups);
    return c >= 0 && c < n;
}

// While session_.suppressEvents is set, by the panel's own fills or by the file commands during
// loading, the handlers write nothing back.
bool GeneralPanel::CanEdit() const { return !session_.suppressEvents && HasCurrent(); }

const PanelRecordTable* GeneralPanel::Table() const { return PanelTable(session_.platform()); }

// Returns nullptr for a negative offset, which is how the tables mark a field the game lacks, and
// for an offset past the record's end. Callers can therefore pass table offsets without checking
// them first.
std::uint8_t* GeneralPanel::RecordByte(int offset) {
    if (!HasCurrent() || offset < 0) return nullptr;
    const std::span<std::uint8_t> record = editor_.flightGroupBytes(CurrentIndex());
    const auto at = static_cast<std::size_t>(offset);
    return at < record.size() ? &record[at] : nullptr;
}

// The index is relative to the platform's block and must be below its size, so an unmapped
// control's -1 yields nullptr.
std::uint8_t* GeneralPanel::BlockByte(int i) {
    const PanelRecordTable* table = Table();
    if (!table || i < 0 || i >= table->blockSize) return nullptr;
    return RecordByte(table->blockOffset + i);
}

// Fields 0 to 3 only. A field that would run past the record yields an empty span, which
// StoreTypedText ignores and ShownFieldText shows as "".
std::span<std::uint8_t> GeneralPanel::TextField(int j) {
    const PanelRecordTable* table = Table();
    if (!table || !HasCurrent() || j < 0 || j > 3) return {};
    const Field& field = table->textFields[static_cast<std::size_t>(j)];
    const std::span<std::uint8_t> record = editor_.flightGroupBytes(CurrentIndex());
    if (field.end() > record.size()) return {};
    return record.subspan(field.offset, field.width);
}

// ---------------------------------------------------------------- binding

void GeneralPanel::BindPlatform(Platform platform) {
    const PanelRecordTable* table = PanelTable(platform);
    const GeneralPageGame* game = GeneralPageOf(platform);
    if (!table || !game) return;

    captions_[kPassengersCaption]->setText(QString::fromLatin1(game->passengersCaption));
    captions_[CaptionOf(kLevels)]->setText(QString::fromLatin1(game->levelsCaption));
    for (QLineEdit* box : cargo_) box->setMaxLength(table->textBoxLength);

    // live is true only for XvT, whose page sets xvtFields.
    const bool live = game->xvtFields;
    for (int n : {CaptionOf(kTeam), CaptionOf(kUnknown10), CaptionOf(kUnknown1),
                  CaptionOf(kFlightRoster), kCmClassCaption, kGlobalUnitCaption})
        captions_[n]->setEnabled(live);
    lists_[kTeam]->setEnabled(live);
    lists_[kFlightRoster]->setEnabled(live);

    lists_[kLevels]->setVisible(game->levelsList);
    numbers_[kLevels]->setVisible(!game->levelsList);

    for (int k : {kUnknown10, kUnknown1}) {
        numbers_[k]->setEnabled(live);
        // Disabled boxes show 0 rather than the values of an earlier mission.
        if (!live) numbers_[k]->setText(QStringLiteral("0"));
    }
    for (int j = 0; j < kUnknownACount; ++j) {
        unknownA_[j]->setEnabled(live);
        captions_[kFirstUnknownACaption + j]->setEnabled(live);
        if (!live) unknownA_[j]->setText(QStringLiteral("0"));
    }

    dialogButtons_[kFullStopButton - kFirstDialogButton]->setEnabled(game->fullStopButton);
    dialogButtons_[kOptionalSolutionsButton - kFirstDialogButton]->setEnabled(
        game->optionalSolutionsButton);

    globalUnit_->setEnabled(live);
    countermeasures_->setEnabled(live);

    // Overflow boxes of the previous mission no longer stand for anything.
    for (OverflowList* list : lists_)
        if (list) list->hideOverflow();
    countermeasures_->hideOverflow();
}

// The guard keeps the index changes caused by refilling from being stored by the handlers. A list
// with no table for this game is cleared.
void GeneralPanel::FillGeneralLists() {
    SuppressEvents suppress(session_);
    const Platform p = session_.platform();
    const PanelRecordTable* table = PanelTable(p);
    if (!table) return;

    // A list the game has no table for stays empty.
    for (int k : kTableListIndices) {
        const NameTable* lines = PanelListTable(session_.tables, p, k);
        lists_[k]->setPlainLines(lines ? *lines : NameTable{});
        FitList(lists_[k]);
    }
    // Only games whose table gives the countermeasures byte an offset get its lines.
    if (table->countermeasuresOffset >= 0) {
        countermeasures_->setPlainLines(CountermeasureEntries(session_.tables));
        countermeasures_->hideOverflow();
        FitList(countermeasures_);
    }
}

// A blunt switch over every control; BindPlatform then sets the per-game states.
void GeneralPanel::SetPanelControlsEnabled(bool on) {
    for (QLabel* caption : captions_)
        if (caption) caption->setEnabled(on);
    for (QLineEdit* box : cargo_) box->setEnabled(on);
    for (OverflowList* list : lists_)
        if (list) list->setEnabled(on);
    for (QLineEdit* box : numbers_)
        if (box) box->setEnabled(on);
    for (QPushButton* button : dialogButtons_) button->setEnabled(on);
    globalUnit_->setEnabled(on);
    countermeasures_->setEnabled(on);
    // IDunknownA(0..6) are left to the platform binding.
}

// ---------------------------------------------------------------- filling

void GeneralPanel::ShowListValue(int k, int v) {
    OverflowList* list = lists_[k];
    // Lists 0 and 1 show the two bytes together (ShowSpecialShip).
    if (!list || k == kSpecialShip || k == kRandomize) return;
    QLineEdit* overflow = list->overflowBox();
    if (v >= 0 && v <= list->count() - 1) {
        overflow->hide();
        list->setCurrentIndex(v);
    } else if (!list->isHidden() && SelfEnabled(list)) {
        overflow->setText(QString::number(v));
        overflow->show();
        overflow->raise();
    } else {
        overflow->hide();
    }
}

// Order matters: the name text comes first, then the special list is built from the name and the
// craft count before ShowSpecialShip selects in it. Controls without a block byte on this game are
// skipped.
void GeneralPanel::FillGeneralPanel() {
    SuppressEvents suppress(session_);
    if (!HasCurrent()) return;
    const PanelRecordTable& table = *Table();

    for (int j = 0; j < 4; ++j) cargo_[j]->setText(ToQString(ShownFieldText(TextField(j))));

    FillSpecialShipList();
    ShowSpecialShip();
    FillPlayerShipList();

    for (int k = 0; k < kControlCount; ++k) {
        const std::uint8_t* byte = BlockByte(table.blockByte[static_cast<std::size_t>(k)]);
        if (!byte) continue;  // no byte on this game
        // Control 29 has both a number box and a list; both are filled, and BindPlatform decides
        // which one shows.
        if (numbers_[k]) numbers_[k]->setText(QString::number(*byte));
        // Lists 0 and 1 were shown by ShowSpecialShip.
        if (lists_[k]) ShowListValue(k, *byte);
    }

    // The fields only XvT has.
    if (table.unknownAOffset >= 0)
        for (int j = 0; j < kUnknownACount; ++j)
            if (const std::uint8_t* v = RecordByte(table.unknownAOffset + j))
                unknownA_[j]->setText(QString::number(*v));
    // On a game whose table gives no offset, RecordByte returns nullptr and the box keeps its
    // text.
    if (const std::uint8_t* cm = RecordByte(table.countermeasuresOffset))
        countermeasures_->showStored(*cm);
    if (const std::uint8_t* unit = RecordByte(table.globalUnitOffset))
        globalUnit_->setText(QString::number(*unit));
}

// Control 3, the craft count, sits at block byte 3 on both games.
void GeneralPanel::FillSpecialShipList() {
    SuppressEvents suppress(session_);
    if (!HasCurrent()) {
        lists_[kSpecialShip]->setPlainLines({});
        return;
    }
    const std::string name = ShipListName(TextField(0));
    lists_[kSpecialShip]->setPlainLines(SpecialShipEntries(name, *BlockByte(3)));
}

void GeneralPanel::FillPlayerShipList() {
    SuppressEvents suppress(session_);
    if (!HasCurrent()) {
        lists_[kPlayerShip]->setPlainLines({});
        return;
    }
    const std::string name = ShipListName(TextField(0));
    lists_[kPlayerShip]->setPlainLines(PlayerShipEntries(name, *BlockByte(3), session_.platform()));
}

// Example with count 3, giving 4 lines: randomize 1 with special 2 selects "None", and randomize 0
// with special 2 shows the stored 2.
void GeneralPanel::ShowSpecialShip() {
    SuppressEvents suppress(session_);
    if (!HasCurrent()) return;
    const int special = *BlockByte(0);
    const int randomize = *BlockByte(1);
    OverflowList* ships = lists_[kSpecialShip];
    // Randomize on shows "None"; a special ship beyond the list, or a
    // randomize byte no line stands for, shows the special ship's number.
    if (randomize == 1 && special < ships->count())
        ships->selectLine(ships->count() - 1);
    else if (randomize <= 1)
        ships->showStored(static_cast<std::uint8_t>(special));
    else
        ships->showOverflowNumber(special);
    // The Randomize list always shows its own byte, in or out of range.
    lists_[kRandomize]->showStored(static_cast<std::uint8_t>(randomize));
}

// ---------------------------------------------------------------- handlers

void GeneralPanel::HandleBox(BoxKind kind, int index, const QObject* box) {
    switch (kind) {
        case BoxKind::Text: OnTextEdited(index, box); break;
        case BoxKind::Number: OnNumberEdited(index, box); break;
        case BoxKind::Overflow: OnOverflowEdited(index, box); break;
        case BoxKind::UnknownA: OnUnknownAEdited(index, box); break;
        case BoxKind::GlobalUnit: OnGlobalUnitEdited(box); break;
    }
}

// Each handler opens this edit before changing bytes and keeps it until it returns.
MissionEditor::Edit GeneralPanel::Typing(const QObject* box) {
    return editor_.typing(EditedRecord::flightGroup(CurrentIndex()), box);
}

// Trimming and NUL padding follow the game's rule in StoreTypedText.
void GeneralPanel::OnTextEdited(int j, const QObject* box) {
    if (!CanEdit()) return;
    const MissionEditor::Edit edit = Typing(box);
    StoreTypedText(TextField(j), FromQString(cargo_[j]->text()), session_.platform());
    // The name as it stands in the box.
    if (j == 0) editor_.nameEdited(CurrentIndex(), cargo_[0]->text());
}

// Keeps the player selection by position across the refill. When the list got shorter than that
// position, nothing is selected.
void GeneralPanel::RefreshShipLists() {
    if (!HasCurrent()) return;
    SuppressEvents suppress(session_);
    const int player = lists_[22]->currentIndex();
    FillSpecialShipList();
    FillPlayerShipList();
    ShowSpecialShip();
    lists_[22]->setCurrentIndex(player < lists_[22]->count() ? player : -1);
}

// Controls without a byte on this game are ignored. A replacement is written back so the box shows
// what was stored. Control 3 (craft count) settles the ship bytes, and control 15 is announced as
// a global group edit.
void GeneralPanel::OnNumberEdited(int k, const QObject* typedInto) {
    if (!CanEdit()) return;
    const Platform p = session_.platform();
    const int i = PanelBlockByte(p, k);
    QLineEdit* box = numbers_[k];
    if (i < 0 || !box) return;
    const MissionEditor::Edit edit = Typing(typedInto);
    const NumberBoxReading reading = ReadNumberBox(FromQString(box->text()));
    if (reading.replacement) box->setText(QString::fromStdString(*reading.replacement));
    *BlockByte(i) = reading.value;

    if (k == 3) OnShipCountChanged();
    if (k == 15) editor_.globalGroupEdited(CurrentIndex());
}

// Selections are read before any list is refilled. The player byte is control 22's: byte 18 on TIE
// Fighter, 22 on XvT. Passing the stored count again lets ApplyShipCount turn a typed 0 into 1 and
// recheck the ship bytes.
void GeneralPanel::OnShipCountChanged() {
    const Platform p = session_.platform();
    ShipListSelections selections;
    selections.special = lists_[0]->currentIndex();
    selections.player = lists_[22]->currentIndex();
    selections.playerEntries = lists_[22]->count();

    const int playerByte = PanelBlockByte(p, 22);
    ShipBytes before;
    before.specialCraft = *BlockByte(0);
    before.randomizeSpecial = *BlockByte(1);
    before.craftCount = *BlockByte(3);
    before.playerCraft = *BlockByte(playerByte);

    const ShipBytes after = ApplyShipCount(p, before, before.craftCount, selections);
    // Only a stored 0 changes here, and the box then shows "1".
    if (after.craftCount != before.craftCount) numbers_[3]->setText(QString::number(after.craftCount));
    *BlockByte(0) = after.specialCraft;
    *BlockByte(1) = after.randomizeSpecial;
    *BlockByte(3) = after.craftCount;
    *BlockByte(playerByte) = after.playerCraft;

    // Refilling happens after all four bytes are written, under the guard, so the lists' own index
    // changes do not store again.
    SuppressEvents suppress(session_);
    FillSpecialShipList();
    ShowSpecialShip();
    FillPlayerShipList();
    ShowListValue(22, after.playerCraft);
}

void GeneralPanel::OnOverflowEdited(int k, const QObject* typedInto) {
    if (!CanEdit()) return;
    const int i = PanelBlockByte(session_.platform(), k);
    if (i < 0 || !lists_[k]) return;
    QLineEdit* box = lists_[k]->overflowBox();
    const MissionEditor::Edit edit = Typing(typedInto);
    const NumberBoxReading reading = ReadNumberBox(FromQString(box->text()));
    if (reading.replacement) box->setText(QString::fromStdString(*reading.replacement));
    *BlockByte(i) = reading.value;

    // For an empty list, count minus 1 is -1, so the byte value never matches a line.
    if (reading.value <= lists_[k]->count() - 1) {
        SuppressEvents suppress(session_);
        box->hide();
        lists_[k]->setCurrentIndex(reading.value);
    }
}

// Only games whose table gives these bytes an offset store anything.
void GeneralPanel::OnUnknownAEdited(int j, const QObject* box) {
    if (!CanEdit() || j < 0 || j >= kUnknownACount) return;
    const int offset = Table()->unknownAOffset;
    std::uint8_t* byte = offset < 0 ? nullptr : RecordByte(offset + j);
    if (!byte) return;
    const MissionEditor::Edit edit = Typing(box);
    const NumberBoxReading reading = ReadNumberBox(FromQString(unknownA_[j]->text()));
    if (reading.replacement) unknownA_[j]->setText(QString::fromStdString(*reading.replacement));
    *byte = reading.value;
}

// Unlike the other boxes, a negative entry here stores and shows 0 instead of its magnitude.
void GeneralPanel::OnGlobalUnitEdited(const QObject* box) {
    if (!CanEdit()) return;
    std::uint8_t* byte = RecordByte(Table()->globalUnitOffset);
    if (!byte) return;
    const NumberBoxReading reading =
        ReadNumberBox(FromQString(globalUnit_->text()), NegativeRule::ShowZero);
    if (reading.replacement) globalUnit_->setText(QString::fromStdString(*reading.replacement));
    const MissionEditor::Edit edit = Typing(box);
    *byte = reading.value;
    editor_.globalGroupEdited(CurrentIndex());
}

// Positions outside 0–255, such as -1 from a cleared list, are ignored. The picked line's position
// is stored as the byte.
void GeneralPanel::OnListChosen(int k, int position) {
    if (!CanEdit() || position < 0 || position > 255) return;
    const Platform p = session_.platform();
    const int i = PanelBlockByte(p, k);
    if (i < 0) return;
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::flightGroup(CurrentIndex()));
    *BlockByte(i) = static_cast<std::uint8_t>(position);

    SuppressEvents suppress(session_);
    // A picked line replaces whatever number the overflow box showed.
    lists_[k]->hideOverflow();
    const GeneralPageGame* game = GeneralPageOf(p);
    const bool exclusive = game && game->specialShipOrRandomize;
    if (exclusive && k == kSpecialShip) {
        *BlockByte(1) = 0;
        lists_[kRandomize]->setCurrentIndex(0);
        lists_[kRandomize]->hideOverflow();
    } else if (exclusive && k == kRandomize) {
        *BlockByte(0) = 0;
        // "Randomize On" shows "None"; "Randomize Off" shows the ship that
        // the stored 0 names.
        ShowSpecialShip();
        lists_[kSpecialShip]->hideOverflow();
    }
    // Control 2 is the craft type list and control 7 the IFF list; other views are told of each
    // change.
    if (k == 2) editor_.craftEdited(CurrentIndex());
    if (k == 7) editor_.iffEdited(CurrentIndex());
}

// Stores the line position in the countermeasures byte, where the game has one.
void GeneralPanel::OnCountermeasureChosen(int position) {
    if (!CanEdit() || position < 0 || position > 255) return;
    std::uint8_t* byte = RecordByte(Table()->countermeasuresOffset);
    if (!byte) return;
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::flightGroup(CurrentIndex()));
    *byte = static_cast<std::uint8_t>(position);
}

// ---------------------------------------------------------------- next / previous

void GeneralPanel::UpdateNextPrevious() {
    // Button 0 is off on the last flight group and button 1 on the first; with a single group,
    // both are off.
    const bool live = HasCurrent();
    const int n = session_.doc.flightGroupCount(session_.platform());
    const int c = CurrentIndex();
    nextPrevious_[0]->setEnabled(live && c != n - 1);
    nextPrevious_[1]->setEnabled(live && c != 0);
}

}  // namespace qmr

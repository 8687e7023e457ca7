#include "mainwindow/general_panel.h"

#include "editor/typing_source.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/core/box_rules.h"
#include "editor/core/panel_rules.h"
#include "editor/qt_text.h"
#include "editor/suppress_events.h"
#include "flightgroup/detail_editors.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

namespace {

// Captions of IDmainPanel(0..42); 1 and 33 change with the game.
constexpr std::array<const char*, GeneralPanel::kCaptionCount> kCaptions = {
    "Flight Name:",  "Passenger(s):", "Cargo:",       "Alt. Cargo:",   "Special Ship:",
    "Randomize:",    "Ship Class:",   "Ship Count:",  "Ship Status:",  "Projectile:",
    "Beam:",         "IFF Code:",     "Team:",        "AI Skill:",     "Markings:",
    "Radio:",        "Unknown3:",     "Formation:",   "Spacing:",      "Global Group:",
    "Unknown 11:",   "Waves:",        "Unknown 10:",  "Unknown 1:",    "Flight Roster:",
    "Unknown 2:",    "Player's Ship:", "Unknown 4:",  "Unknown 5:",    "Unknown 6:",
    "Unknown 7:",    "Unknown 8:",    "Unknown 9:",   "Level(s):",     "Unknown 12:",
    "Unknown 13:",   "Unknown 14:",   "Unknown 15:",  "Unknown 16:",   "Unknown 17:",
    "Unknown 18:",   "CM Class:",     "Global Unit:"};

// The lists filled from the lookup tables; 0, 1 and 22 are the panel's own.
constexpr std::array kTableListIndices = {2, 4, 5, 6, 7, 8, 9, 10, 11, 13, 20, 29};

// Dialog buttons IDbutton(6..13).
constexpr std::array<const char*, 8> kDialogButtons = {
    "Arrival Condition(s)", "Departure Condition(s)", "Travel Methods",   "Flight Orders",
    "Flight Goals",         "Full Stop Condition",    "Flight Waypoints", "Optional Solutions"};

static_assert(GeneralPanel::kUnknownACount == kPanelUnknownACount);
static_assert(GeneralPanel::kControlCount == kPanelControlCount);

// Caption index of control k.
constexpr int CaptionOf(int k) { return k + 4; }

// The control slots k (IDgeneral(k), IDgeneralB(k), IDoverflow(k)) this
// file names.
constexpr int kSpecialShip = 0;
constexpr int kRandomize = 1;
constexpr int kTeam = 8;
constexpr int kUnknown10 = 18;
constexpr int kUnknown1 = 19;
constexpr int kFlightRoster = 20;
constexpr int kPlayerShip = 22;
constexpr int kLevels = 29;  // a list on TIE Fighter, a number box on XvT
// The captions that stand for no control slot.
constexpr int kPassengersCaption = 1;
constexpr int kFirstUnknownACaption = 34;  // IDunknownA(j) has caption 34 + j
constexpr int kCmClassCaption = 41;
constexpr int kGlobalUnitCaption = 42;
// The flight group dialog buttons IDbutton(b) are dialogButtons_[b - 6].
constexpr int kFirstDialogButton = 6;
constexpr int kFullStopButton = 11;
constexpr int kOptionalSolutionsButton = 13;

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
};
constexpr GeneralPageGame kTieGeneralPage{"Passenger(s):", "Level(s):", true, false, true, false};
constexpr GeneralPageGame kXvtGeneralPage{"Goal String:", "Unknown:", false, true, false, true};

const GeneralPageGame* GeneralPageOf(Platform platform) {
    switch (platform) {
        case Platform::TieFighter: return &kTieGeneralPage;
        case Platform::Xvt: return &kXvtGeneralPage;
        default: return nullptr;
    }
}

// The narrowest a list or text box of the general page is drawn.
constexpr int kListMinWidth = 120;
constexpr int kTextBoxMinWidth = 170;

// Makes a list filled from a table as wide as its longest line: the
// columns of the general page take the width their lists need. The ship
// lists, whose lines carry the flight group's name, are not fitted so: a
// name of wide letters would push the grid past the fixed window's edge.
// They fill the two outer columns, which get all the width the captions and
// the middle column leave, enough for a 20-character name.
void FitList(QComboBox* list) {
    list->setMinimumWidth(kListMinWidth);
    FitListToLines(list);
}


// Whether the control itself is enabled (whatever its parents are).
bool SelfEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

}  // namespace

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

// ---------------------------------------------------------------- building

QLabel* GeneralPanel::MakeCaption(int n, const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(ControlName(QStringLiteral("IDmainPanel"), n));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMargin(2);
    captions_[n] = label;
    return label;
}

OverflowList* GeneralPanel::MakeList(int k, QWidget* parent) {
    // The overflow box lies over the list's text part; it is a child of the
    // list so that it follows the list's place, visibility and state.
    auto* list = new OverflowList(ControlName(QStringLiteral("IDgeneral"), k),
                                  ControlName(QStringLiteral("IDoverflow"), k), parent);
    list->setMinimumWidth(kListMinWidth);
    list->setMaxVisibleItems(20);
    lists_[k] = list;

    // The panel's overflow boxes are dark, and they store what is typed.
    list->setOverflowEditable(true);
    QLineEdit* overflow = list->overflowBox();
    QPalette colours = overflow->palette();
    colours.setColor(QPalette::Base, QColor(0, 0, 64));
    colours.setColor(QPalette::Text, QColor(192, 192, 255));
    overflow->setPalette(colours);
    WatchBox(overflow, BoxKind::Overflow, k);

    connect(list, &OverflowList::chosen, this,
            [this, k](int line, std::uint8_t) { OnListChosen(k, line); });
    return list;
}

QLineEdit* GeneralPanel::MakeNumberBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(3);
    box->setFixedWidth(56);
    return box;
}

void GeneralPanel::WatchBox(QLineEdit* box, BoxKind kind, int index) {
    // A box is stored when the person changes its text (by a key, or by
    // pasting with the mouse); a key that leaves the text as it was, such
    // as a menu or tab accelerator, stores nothing.
    connect(box, &QLineEdit::textEdited, this, [this, box, kind, index] {
        const TypingSource source(editor_, box);
        HandleBox(kind, index);
    });
}

namespace {

// The content widget of a page: a column holding a grid of caption and
// control pairs.
QGridLayout* AddPageContent(QWidget* page, const QString& name, QWidget*& content,
                            QVBoxLayout*& layout) {
    content = new QWidget(page);
    content->setObjectName(name);
    if (page->layout()) {
        page->layout()->addWidget(content);
    } else {
        auto* outer = new QVBoxLayout(page);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(content);
    }
    layout = new QVBoxLayout(content);
    layout->setContentsMargins(12, 10, 12, 10);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    layout->addLayout(grid);
    return grid;
}

}  // namespace

void GeneralPanel::BuildGeneralPage(QWidget* page) {
    QWidget* content = nullptr;
    QVBoxLayout* layout = nullptr;
    QGridLayout* grid = AddPageContent(page, QStringLiteral("generalPanelContent"), content, layout);

    // Three columns of caption + control. Lists and text boxes fill their
    // column; number boxes keep their width.
    auto place = [grid](int row, int column, QWidget* caption, QWidget* control,
                        Qt::Alignment align = {}) {
        grid->addWidget(caption, row, column * 2);
        grid->addWidget(control, row, column * 2 + 1, align);
    };

    // Column 0: the text boxes, then the ship fields.
    for (int j = 0; j < 4; ++j) {
        QLabel* caption = MakeCaption(j, kCaptions[j], content);
        auto* box = new QLineEdit(content);
        box->setObjectName(ControlName(QStringLiteral("IDcargo"), j));
        box->setMaxLength(11);
        box->setMinimumWidth(kTextBoxMinWidth);
        cargo_[j] = box;
        WatchBox(box, BoxKind::Text, j);
        place(j, 0, caption, box);
    }

    auto addList = [&](int row, int column, int k) {
        QLabel* caption = MakeCaption(CaptionOf(k), kCaptions[CaptionOf(k)], content);
        place(row, column, caption, MakeList(k, content));
    };
    auto addNumber = [&](int row, int column, int k) {
        QLabel* caption = MakeCaption(CaptionOf(k), kCaptions[CaptionOf(k)], content);
        QLineEdit* box = MakeNumberBox(ControlName(QStringLiteral("IDgeneralB"), k), content);
        numbers_[k] = box;
        WatchBox(box, BoxKind::Number, k);
        place(row, column, caption, box, Qt::AlignLeft);
    };

    addList(4, 0, 0);    // Special Ship
    addList(5, 0, 1);    // Randomize
    addList(6, 0, 2);    // Ship Class
    addNumber(7, 0, 3);  // Ship Count
    addList(8, 0, 4);    // Ship Status

    addList(0, 1, 5);     // Projectile
    addList(1, 1, 6);     // Beam
    addList(2, 1, 7);     // IFF Code
    addList(3, 1, 8);     // Team
    addList(4, 1, 9);     // AI Skill
    addList(5, 1, 10);    // Markings
    addList(6, 1, 11);    // Radio
    addList(7, 1, 13);    // Formation
    addNumber(8, 1, 14);  // Spacing

    addNumber(0, 2, 15);  // Global Group
    addNumber(1, 2, 17);  // Waves
    addList(2, 2, 20);    // Flight Roster
    addList(3, 2, 22);    // Player's Ship

    // Levels: a list on TIE Fighter, a number box on XvT, in one place.
    {
        QLabel* caption = MakeCaption(CaptionOf(kLevels), kCaptions[CaptionOf(kLevels)], content);
        auto* holder = new QWidget(content);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(MakeList(kLevels, holder), 1);
        QLineEdit* box = MakeNumberBox(ControlName(QStringLiteral("IDgeneralB"), kLevels), holder);
        numbers_[kLevels] = box;
        WatchBox(box, BoxKind::Number, kLevels);
        box->hide();
        row->addWidget(box);
        row->addStretch();
        place(4, 2, caption, holder);
    }

    {
        QLabel* caption = MakeCaption(kCmClassCaption, kCaptions[kCmClassCaption], content);
        countermeasures_ = new FittedList(QStringLiteral("IDgeneralD"), content);
        countermeasures_->setMinimumWidth(kListMinWidth);
        connect(countermeasures_, &QComboBox::activated, this,
                [this](int position) { OnCountermeasureChosen(position); });
        place(5, 2, caption, countermeasures_);
    }
    {
        QLabel* caption = MakeCaption(kGlobalUnitCaption, kCaptions[kGlobalUnitCaption], content);
        globalUnit_ = MakeNumberBox(ControlName(QStringLiteral("IDgeneralC"), 2), content);
        WatchBox(globalUnit_, BoxKind::GlobalUnit, 2);
        place(6, 2, caption, globalUnit_, Qt::AlignLeft);
    }

    // The middle column is as wide as its widest list; the outer columns,
    // which hold the ship lists with the flight group's name, share the
    // rest of the fixed-width window.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 0);
    grid->setColumnStretch(5, 1);
    layout->addStretch();

    // "List 1" is fixed.
    lists_[kRandomize]->setPlainLines({"Randomize Off", "Randomize On"});
    FitList(lists_[kRandomize]);

    // Next / Previous and the flight group dialog buttons.
    auto* buttons = new QGridLayout();
    buttons->setHorizontalSpacing(8);
    buttons->setVerticalSpacing(6);
    const std::array<const char*, 2> stepCaptions = {"Next", "Previous"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(stepCaptions[i]), content);
        button->setObjectName(ControlName(QStringLiteral("Command1"), i));
        button->setEnabled(false);
        nextPrevious_[i] = button;
        const int step = i == 0 ? 1 : -1;
        connect(button, &QPushButton::clicked, this, [this, step] { editor_.stepFlightGroup(step); });
    }
    buttons->addWidget(nextPrevious_[1], 0, 0);
    buttons->addWidget(nextPrevious_[0], 1, 0);
    for (int index = 0; index < static_cast<int>(dialogButtons_.size()); ++index) {
        const int b = kFirstDialogButton + index;
        auto* button = new QPushButton(
            QString::fromLatin1(kDialogButtons[static_cast<std::size_t>(index)]), content);
        button->setObjectName(ControlName(QStringLiteral("IDbutton"), b));
        button->setMinimumWidth(150);
        dialogButtons_[index] = button;
        connect(button, &QPushButton::clicked, this,
                [this, b, button] { OpenDetailEditor(editor_, b, button->window()); });
        buttons->addWidget(button, index / 4, 1 + index % 4);
    }
    layout->addLayout(buttons);
}

void GeneralPanel::BuildUnknownsPage(QWidget* page) {
    QWidget* content = nullptr;
    QVBoxLayout* layout = nullptr;
    QGridLayout* grid = AddPageContent(page, QStringLiteral("unknownsPanelContent"), content, layout);
    layout->addStretch();

    // Six rows of three caption + box columns.
    int slot = 0;
    auto place = [&](QWidget* caption, QWidget* box) {
        const int row = slot % 6;
        const int column = slot / 6;
        grid->addWidget(caption, row, column * 2);
        grid->addWidget(box, row, column * 2 + 1, Qt::AlignLeft);
        ++slot;
    };
    for (int k : {12, 16, 18, 19, 21, 23, 24, 25, 26, 27, 28}) {
        QLabel* caption = MakeCaption(CaptionOf(k), kCaptions[CaptionOf(k)], content);
        QLineEdit* box = MakeNumberBox(ControlName(QStringLiteral("IDgeneralB"), k), content);
        numbers_[k] = box;
        WatchBox(box, BoxKind::Number, k);
        place(caption, box);
    }
    for (int j = 0; j < kUnknownACount; ++j) {
        const int n = kFirstUnknownACaption + j;
        QLabel* caption = MakeCaption(n, kCaptions[n], content);
        QLineEdit* box = MakeNumberBox(ControlName(QStringLiteral("IDunknownA"), j), content);
        unknownA_[j] = box;
        WatchBox(box, BoxKind::UnknownA, j);
        place(caption, box);
    }
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c * 2 + 1, 1);
}

// ---------------------------------------------------------------- access

int GeneralPanel::CurrentIndex() const { return session_.roster.currentIndex; }

bool GeneralPanel::HasCurrent() const {
    if (!session_.missionOpen() || !Table()) return false;
    const int c = CurrentIndex();
    const int n = std::min(session_.doc.flightGroupCount(session_.platform()), kMaxFlightGroups);
    return c >= 0 && c < n;
}

bool GeneralPanel::CanEdit() const { return !session_.suppressEvents && HasCurrent(); }

const PanelRecordTable* GeneralPanel::Table() const { return PanelTable(session_.platform()); }

std::uint8_t* GeneralPanel::RecordByte(int offset) {
    if (!HasCurrent() || offset < 0) return nullptr;
    const std::span<std::uint8_t> record = editor_.flightGroupBytes(CurrentIndex());
    const auto at = static_cast<std::size_t>(offset);
    return at < record.size() ? &record[at] : nullptr;
}

std::uint8_t* GeneralPanel::BlockByte(int i) {
    const PanelRecordTable* table = Table();
    if (!table || i < 0 || i >= table->blockSize) return nullptr;
    return RecordByte(table->blockOffset + i);
}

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
}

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
    if (table->countermeasuresOffset >= 0) {
        countermeasures_->clear();
        countermeasures_->addItems(ToQStringList(CountermeasureEntries(session_.tables)));
        countermeasures_->setCurrentIndex(-1);
        FitList(countermeasures_);
    }
}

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

void GeneralPanel::ShowListValue(int k, int v, bool select) {
    OverflowList* list = lists_[k];
    if (!list) return;
    QLineEdit* overflow = list->overflowBox();
    if (v >= 0 && v <= list->count() - 1) {
        overflow->hide();
        if (select) list->setCurrentIndex(v);
    } else if (!list->isHidden() && SelfEnabled(list)) {
        overflow->setText(QString::number(v));
        overflow->show();
        overflow->raise();
    } else {
        overflow->hide();
    }
}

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
        if (numbers_[k]) numbers_[k]->setText(QString::number(*byte));
        // Lists 0 and 1 were selected by ShowSpecialShip.
        if (lists_[k]) ShowListValue(k, *byte, k != kSpecialShip && k != kRandomize);
    }

    // The fields only XvT has.
    if (table.unknownAOffset >= 0)
        for (int j = 0; j < kUnknownACount; ++j)
            if (const std::uint8_t* v = RecordByte(table.unknownAOffset + j))
                unknownA_[j]->setText(QString::number(*v));
    if (const std::uint8_t* cm = RecordByte(table.countermeasuresOffset))
        countermeasures_->setCurrentIndex(*cm < countermeasures_->count() ? *cm : -1);
    if (const std::uint8_t* unit = RecordByte(table.globalUnitOffset))
        globalUnit_->setText(QString::number(*unit));
}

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

void GeneralPanel::ShowSpecialShip() {
    SuppressEvents suppress(session_);
    if (!HasCurrent()) return;
    const int special = *BlockByte(0);
    const int randomize = *BlockByte(1);
    OverflowList* ships = lists_[kSpecialShip];
    if (randomize == 0)
        ships->setCurrentIndex(special < ships->count() ? special : -1);
    else if (randomize == 1)
        ships->setCurrentIndex(ships->count() - 1);
    else
        ships->setCurrentIndex(-1);
    lists_[kRandomize]->setCurrentIndex(randomize <= 1 ? randomize : -1);
}

// ---------------------------------------------------------------- handlers

void GeneralPanel::HandleBox(BoxKind kind, int index) {
    switch (kind) {
        case BoxKind::Text: OnTextEdited(index); break;
        case BoxKind::Number: OnNumberEdited(index); break;
        case BoxKind::Overflow: OnOverflowEdited(index); break;
        case BoxKind::UnknownA: OnUnknownAEdited(index); break;
        case BoxKind::GlobalUnit: OnGlobalUnitEdited(); break;
    }
}

void GeneralPanel::OnTextEdited(int j) {
    if (!CanEdit()) return;
    const MissionEditor::Edit edit = editor_.edit();
    StoreTypedText(TextField(j), FromQString(cargo_[j]->text()), session_.platform());
    // The name as it stands in the box.
    if (j == 0) editor_.nameEdited(CurrentIndex(), cargo_[0]->text());
}

void GeneralPanel::RefreshShipLists() {
    if (!HasCurrent()) return;
    SuppressEvents suppress(session_);
    const int player = lists_[22]->currentIndex();
    FillSpecialShipList();
    FillPlayerShipList();
    ShowSpecialShip();
    lists_[22]->setCurrentIndex(player < lists_[22]->count() ? player : -1);
}

void GeneralPanel::OnNumberEdited(int k) {
    if (!CanEdit()) return;
    const Platform p = session_.platform();
    const int i = PanelBlockByte(p, k);
    QLineEdit* box = numbers_[k];
    if (i < 0 || !box) return;
    const MissionEditor::Edit edit = editor_.edit();
    const NumberBoxReading reading = ReadNumberBox(FromQString(box->text()));
    if (reading.replacement) box->setText(QString::fromStdString(*reading.replacement));
    *BlockByte(i) = reading.value;

    if (k == 3) OnShipCountChanged();
    if (k == 15) editor_.globalGroupEdited(CurrentIndex());
}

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
    if (after.craftCount != before.craftCount) numbers_[3]->setText(QString::number(after.craftCount));
    *BlockByte(0) = after.specialCraft;
    *BlockByte(1) = after.randomizeSpecial;
    *BlockByte(3) = after.craftCount;
    *BlockByte(playerByte) = after.playerCraft;

    SuppressEvents suppress(session_);
    FillSpecialShipList();
    ShowSpecialShip();
    FillPlayerShipList();
    ShowListValue(22, after.playerCraft, true);
    ShowListValue(0, after.specialCraft, false);
    ShowListValue(1, after.randomizeSpecial, false);
}

void GeneralPanel::OnOverflowEdited(int k) {
    if (!CanEdit()) return;
    const int i = PanelBlockByte(session_.platform(), k);
    if (i < 0 || !lists_[k]) return;
    QLineEdit* box = lists_[k]->overflowBox();
    const MissionEditor::Edit edit = editor_.edit();
    const NumberBoxReading reading = ReadNumberBox(FromQString(box->text()));
    if (reading.replacement) box->setText(QString::fromStdString(*reading.replacement));
    *BlockByte(i) = reading.value;

    if (reading.value <= lists_[k]->count() - 1) {
        SuppressEvents suppress(session_);
        box->hide();
        lists_[k]->setCurrentIndex(reading.value);
    }
}

void GeneralPanel::OnUnknownAEdited(int j) {
    if (!CanEdit() || j < 0 || j >= kUnknownACount) return;
    const int offset = Table()->unknownAOffset;
    std::uint8_t* byte = offset < 0 ? nullptr : RecordByte(offset + j);
    if (!byte) return;
    const MissionEditor::Edit edit = editor_.edit();
    const NumberBoxReading reading = ReadNumberBox(FromQString(unknownA_[j]->text()));
    if (reading.replacement) unknownA_[j]->setText(QString::fromStdString(*reading.replacement));
    *byte = reading.value;
}

void GeneralPanel::OnGlobalUnitEdited() {
    if (!CanEdit()) return;
    std::uint8_t* byte = RecordByte(Table()->globalUnitOffset);
    if (!byte) return;
    const NumberBoxReading reading =
        ReadNumberBox(FromQString(globalUnit_->text()), NegativeRule::ShowZero);
    if (reading.replacement) globalUnit_->setText(QString::fromStdString(*reading.replacement));
    const MissionEditor::Edit edit = editor_.edit();
    *byte = reading.value;
    editor_.globalGroupEdited(CurrentIndex());
}

void GeneralPanel::OnListChosen(int k, int position) {
    if (!CanEdit() || position < 0 || position > 255) return;
    const Platform p = session_.platform();
    const int i = PanelBlockByte(p, k);
    if (i < 0) return;
    const MissionEditor::Edit edit = editor_.edit();
    *BlockByte(i) = static_cast<std::uint8_t>(position);

    SuppressEvents suppress(session_);
    // A picked line replaces whatever number the overflow box showed.
    lists_[k]->hideOverflow();
    if (p == Platform::Xvt && k == 0) {
        *BlockByte(1) = 0;
        lists_[1]->setCurrentIndex(0);
        lists_[1]->hideOverflow();
    } else if (p == Platform::Xvt && k == 1) {
        *BlockByte(0) = 0;
        // "Randomize On" shows "None"; "Randomize Off" shows the ship that
        // the stored 0 names.
        ShowSpecialShip();
        lists_[0]->hideOverflow();
    }
    if (k == 2) editor_.craftEdited(CurrentIndex());
    if (k == 7) editor_.iffEdited(CurrentIndex());
}

void GeneralPanel::OnCountermeasureChosen(int position) {
    if (!CanEdit() || position < 0 || position > 255) return;
    std::uint8_t* byte = RecordByte(Table()->countermeasuresOffset);
    if (!byte) return;
    const MissionEditor::Edit edit = editor_.edit();
    *byte = static_cast<std::uint8_t>(position);
}

// ---------------------------------------------------------------- next / previous

void GeneralPanel::UpdateNextPrevious() {
    const bool live = HasCurrent();
    const int n = session_.doc.flightGroupCount(session_.platform());
    const int c = CurrentIndex();
    nextPrevious_[0]->setEnabled(live && c != n - 1);
    nextPrevious_[1]->setEnabled(live && c != 0);
}

}  // namespace qmr

// The general flight data panel's two pages: the widgets of the "General
// Flight Data" and "Flight Unknowns" tabs, built once; the platform binding
// (general_panel.cpp) then sets what differs between the games.
#include "mainwindow/general_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/text_guard.h"
#include "flightgroup/detail_editors.h"
#include "mainwindow/general_panel_slots.h"

namespace qmr {

namespace panel_slots {

void FitList(QComboBox* list) {
    list->setMinimumWidth(kListMinWidth);
    FitListToLines(list);
}

}  // namespace panel_slots

using namespace panel_slots;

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

// Dialog buttons IDbutton(6..13).
constexpr std::array<const char*, 8> kDialogButtons = {
    "Arrival Condition(s)", "Departure Condition(s)", "Travel Methods",   "Flight Orders",
    "Flight Goals",         "Full Stop Condition",    "Flight Waypoints", "Optional Solutions"};

// The narrowest a text box of the general page is drawn.
constexpr int kTextBoxMinWidth = 170;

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
    TakeDigitsOnly(box);
    box->setFixedWidth(56);
    return box;
}

void GeneralPanel::WatchBox(QLineEdit* box, BoxKind kind, int index) {
    // A box is stored when the person changes its text (by a key, or by
    // pasting with the mouse); a key that leaves the text as it was, such
    // as a menu or tab accelerator, stores nothing.
    connect(box, &QLineEdit::textEdited, this, [this, box, kind, index] {
        HandleBox(kind, index, box);
    });
}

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
        KeepToFileText(box);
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
        // Its overflow box only shows a stored value beyond the lines.
        countermeasures_ = new OverflowList(QStringLiteral("IDgeneralD"),
                                            QStringLiteral("IDoverflowD"), content);
        countermeasures_->setMinimumWidth(kListMinWidth);
        connect(countermeasures_, &OverflowList::chosen, this,
                [this](int position, std::uint8_t) { OnCountermeasureChosen(position); });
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

}  // namespace qmr

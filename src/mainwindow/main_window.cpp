/*
 * Builds the editor's main window: a fixed-size grey window with two status bars, three tabs and
 * six menus, whose entries are kept in indexed arrays so the platform binding and other code can
 * reach them by number. The constructor builds menus, bars and tabs, hands the tab areas to the
 * roster, clipboard, map and general parts, which all work through the one MissionEditor, then
 * wires the commands and puts the window in its no-mission state. File commands run in
 * FileCommands, which calls back into the window through the hooks from FileHooks to bind the
 * platform, show titles and switch commands on or off. A per-game table decides which Mission,
 * Briefing and Grid entries show, and two submenus mirror the TIE header's pilot-capture byte and
 * personnel word as check marks.
 */
#include "mainwindow/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "document/mission_file.h"
#include "document/text_encoding.h"
#include "mainwindow/clipboard_list.h"
#include "mainwindow/desktop_integration.h"
#include "mainwindow/general_panel.h"
#include "mainwindow/map_grid.h"
#include "mainwindow/recovery.h"
#include "mainwindow/roster_list.h"
#include "mainwindow/title_screen.h"
#include "editor/control_name.h"
#include "editor/qt_text.h"
#include "editor/tab_order.h"
#include "briefing/briefing_editors.h"
#include "mission/mission_editors.h"
#include "views/guide_window.h"
#include "views/view_commands.h"

namespace qmr {

namespace {

// The toolbar's pictures, drawn here: a page, a folder and a disk.
QIcon ToolbarIcon(int index) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    // The indexes follow the toolbar's: 0 New, 1 Open, 4 and 5 Undo and Redo; any other index,
    // such as 3 for Save, falls through to the disk.
    if (index == 0) {
        p.setBrush(Qt::white);
        // With a 1-pixel pen, the half-pixel coordinates put each edge on a pixel's centre, so
        // antialiased lines stay sharp; the two lines below draw the folded corner.
        p.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(10.5, 1.5), QPointF(13.5, 4.5),
                                 QPointF(13.5, 14.5), QPointF(3.5, 14.5)}));
        p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
        p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
    } else if (index == 1) {
        p.setBrush(QColor(232, 190, 90));
        p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6.5, 3.5), QPointF(7.5, 5.5),
                                 QPointF(14.5, 5.5), QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
    } else if (index == 4 || index == 5) {
        // A curved arrow, to the left (undo) or mirrored (redo).
        if (index == 5) {
            // Mirrors about x = 8: a point at x maps to 16 - x, so the arrowhead's tip at x = 1
            // ends up at x = 15.
            p.translate(16, 0);
            p.scale(-1, 1);
        }
        p.setPen(QPen(QColor(40, 90, 160), 2));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.moveTo(4, 6);
        arc.cubicTo(10, 3, 15, 7, 12, 13);
        p.drawPath(arc);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 160));
        p.drawPolygon(QPolygonF({QPointF(1, 6), QPointF(6, 2), QPointF(6, 10)}));
    } else {
        p.setBrush(QColor(70, 100, 170));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
    }
    return QIcon(pixmap);
}

// The window and the map area have fixed sizes; the list area takes whatever width the map leaves
// in the Basic Grid tab.
constexpr int kWindowWidth = 900;
constexpr int kWindowHeight = 588;
constexpr int kMapAreaWidth = 520;
constexpr int kMapAreaHeight = 460;

// Every indexed object name (menus, entries, bars, buttons) is built through this, so names of one
// family differ only by their index.
QString Name(const char* control, int index) { return ControlName(QLatin1String(control), index); }

// Texts of the session (file system names) as QString.
QString PathToQString(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }

// What differs between the games on the main window, one entry per game.
struct GameLayout {
    // The key LayoutOf matches; each row of kGameLayouts gives its booleans in the field order
    // below.
    Platform platform;
    const char* name;              // the status line's platform panel
    const char* firstBriefingMap;  // Grid > briefing map entry 0
    bool pilotSurvival;            // Mission > &Pilot Survival (a header byte)
    bool iffCodes;                 // Mission > &IFF Codes
    bool personnel;                // Briefing > &Personnel (a header word)
    bool questions;                // Briefing > &Questions
    bool description;              // Briefing > &Description
    bool missionClass;             // Mission > &Mission Class and its separator
    bool teamBriefingMaps;         // Grid > the other teams' briefing maps
};
// Example: TIE Fighter has pilot survival, IFF codes, personnel and questions but no description,
// mission class or team maps; XvT is the reverse on every one of these seven flags.
constexpr GameLayout kGameLayouts[] = {
    {Platform::TieFighter, "TIE Fighter", "&Imperial Briefing", true, true, true, true, false, false, false},
    {Platform::Xvt, "X-WING vs. TIE Fighter", "Team &1 Briefing", false, false, false, false, true, true, true},
};

// The layout of `platform`; null for none of the games.
const GameLayout* LayoutOf(Platform platform) {
    // Linear search over the table; any platform without a row, Platform::None included, gets
    // null.
    for (const GameLayout& layout : kGameLayouts)
        if (layout.platform == platform) return &layout;
    return nullptr;
}

// Null-tolerant setters: some array slots are never filled (missionItem_[0] stays null), and these
// skip them.
void SetEnabled(QAction* action, bool on) {
    if (action) action->setEnabled(on);
}
void SetVisible(QAction* action, bool on) {
    if (action) action->setVisible(on);
}
void SetEnabled(QWidget* widget, bool on) {
    if (widget) widget->setEnabled(on);
}

// A sunken 3-D status panel.
QLabel* MakeStatusPanel(const QString& name, QWidget* parent) {
    // Plain text, so file names show exactly as they are; the label paints its own background
    // under the frame.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setLineWidth(1);
    label->setMargin(2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumHeight(22);
    label->setAutoFillBackground(true);
    return label;
}

}  // namespace

// Members initialise in declaration order, so editor_ exists before files_ receives it. The hooks
// from FileHooks use panels and tabs made later in this body, so they work only once construction
// has finished.
MainWindow::MainWindow(Session& session, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      prompts_(prompts),
      editor_(session, prompts),
      files_(session, prompts, editor_, this, FileHooks()) {
    setObjectName("IDmain");
    // "[*]": the window system's mark of unsaved changes, not shown while
    // the mission matches its file.
    setWindowTitle(QString("Quillmar - (Version ") + QMR_VERSION + ")[*]");
    // Fixed border, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The fixed size includes the menu bar, which BuildMenus keeps inside the window.
    setFixedSize(kWindowWidth, kWindowHeight);
    // Only the window colour and the disabled text colours change; every other role keeps the
    // style's palette.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    // Greyed-out entries must stay readable on the grey ground.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        grey.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    setAutoFillBackground(true);

    editor_.setPromptParent(this);
    BuildMenus();

    auto* central = new QWidget(this);
    central->setObjectName("IDmainClient");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    // BuildTopBars and BuildTabs fetch this widget's layout and cast it to QVBoxLayout, so it must
    // be set before they run.
    setCentralWidget(central);
    BuildTopBars();
    BuildTabs();

    // Each part builds its controls inside its area and follows the editor.
    auto* roster = new RosterList(editor_, listArea_);
    new ClipboardList(editor_, listArea_, *roster->scrollClock());
    // The map receives the Grid menu's entries and handles them itself: ConnectCommands connects
    // none of them.
    new MapGrid(editor_, mapArea_, MapMenuEntries{gridItem_, brfMapItem_, zoomItem_});
    new GeneralPanel(editor_, generalPage_, unknownsPage_);
    connect(&editor_, &MissionEditor::craftTypeShown, craftTypePanel_, &QLabel::setText);
    // Runs once all parts have built their controls, so the tab chain covers them all.
    OrderTabChain(this);

    ConnectCommands();
    InitialiseMainWindow();
    ShowModifiedMark(*this, editor_);
    AcceptMissionDrops(*this);
}

// Members are destroyed after this body and the central widget, as a child, only in the
// QMainWindow base destructor; taking it out here destroys the parts while editor_ still exists.
MainWindow::~MainWindow() {
    // The parts hold the editor: they go first.
    delete takeCentralWidget();
}

// kLeakChecked is true under AddressSanitizer (the GCC macro) or under Clang's address or leak
// sanitizer features, and false everywhere else.
bool MainWindow::ReleaseAtExit(std::unique_ptr<MainWindow>& window) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
    constexpr bool kLeakChecked = true;
#else
    constexpr bool kLeakChecked = false;
#endif
#else
    constexpr bool kLeakChecked = false;
#endif
    // An empty pointer has nothing to release: false, as for a normal teardown.
    if (!window) return false;
    // A leak checker would report the window if it were not freed, so it is destroyed normally and
    // the caller learns nothing was left.
    if (kLeakChecked) {
        window.reset();
        return false;
    }
    // Its own windows go as they would go with it (the mission map keeps
    // its place in the settings), then the crash recovery, which removes
    // its copy and lets go of its lock. Nothing else in the window keeps
    // anything beyond the process.
    const QObjectList children = window->children();
    // children() is copied first because deleting a child removes it from that list; only
    // top-level windows are deleted here, widgets inside the window are left.
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isWindow()) delete widget;
    }
    // Only direct children are searched, so a recovery object owned deeper in the widget tree is
    // not deleted here.
    for (MissionRecovery* recovery :
         window->findChildren<MissionRecovery*>(QString(), Qt::FindDirectChildrenOnly))
        delete recovery;
    (void)window.release();
    // The unique_ptr is now empty and nothing deletes the window; its memory goes with the
    // process.
    return true;
}

void MainWindow::BuildTopBars() {
    // The cast holds because the constructor gave the central widget a QVBoxLayout before calling
    // this.
    auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());

    // IDmainbar(0): New, Open, Save and the platform panel.
    auto* bar0 = new QFrame(centralWidget());
    bar0->setObjectName(Name("IDmainbar", 0));
    bar0->setFrameShape(QFrame::Panel);
    bar0->setFrameShadow(QFrame::Raised);
    auto* row0 = new QHBoxLayout(bar0);
    row0->setContentsMargins(4, 3, 4, 3);
    row0->setSpacing(3);
    // Each index serves three purposes: icon, object-name suffix and mainButtons_ slot. Index 2 is
    // skipped, which leaves slot 2 empty.
    const struct {
        int index;  // IDmainbutton(index)
        const char* text;
        const char* tip;
    } fileButtons[] = {
        {0, "New", "New mission"},
        {1, "Open", "Open a mission"},
        {3, "Save", "Save the mission"},
    };
    for (const auto& item : fileButtons) {
        auto* button = new QPushButton(ToolbarIcon(item.index), item.text, bar0);
        button->setObjectName(Name("IDmainbutton", item.index));
        // Checkable, so clicked passes the pressed state to OnMainButton, which always unchecks
        // the button again.
        button->setCheckable(true);
        button->setToolTip(item.tip);
        // NoFocus keeps the keyboard focus in the field being edited when a button is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(76);
        // Copied to a local so the lambda captures the int itself, not the loop's reference to the
        // table entry.
        const int index = item.index;
        connect(button, &QPushButton::clicked, this,
                [this, index](bool pressed) { OnMainButton(index, pressed); });
        mainButtons_[item.index] = button;
        row0->addWidget(button);
    }
    // Each entry names the member that receives its button, so the loop fills undoButton_ and
    // redoButton_.
    const struct {
        QPushButton** button;
        int icon;
        const char* name;
        const char* text;
        const char* tip;
    } historyButtons[] = {
        {&undoButton_, 4, "undoButton", "Undo", "Undo the last edit (Ctrl+Z)"},
        {&redoButton_, 5, "redoButton", "Redo", "Redo the edit undone last (Ctrl+Shift+Z, Ctrl+Y)"},
    };
    for (const auto& item : historyButtons) {
        auto* button = new QPushButton(ToolbarIcon(item.icon), item.text, bar0);
        button->setObjectName(item.name);
        button->setToolTip(item.tip);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(76);
        // Stays disabled until the history reports something to undo or redo.
        button->setEnabled(false);
        *item.button = button;
        row0->addWidget(button);
    }
    connect(undoButton_, &QPushButton::clicked, &editor_, &MissionEditor::undo);
    connect(redoButton_, &QPushButton::clicked, &editor_, &MissionEditor::redo);
    // Both signals call the same method, which rereads both flags; that way neither button depends
    // on which signal came first.
    connect(&editor_.history(), &QUndoStack::canUndoChanged, this, [this] { UpdateHistoryButtons(); });
    connect(&editor_.history(), &QUndoStack::canRedoChanged, this, [this] { UpdateHistoryButtons(); });
    // The shortcuts are actions added to the window, not to the buttons, so they fire whichever
    // widget of the window has focus, unless that widget claims the key for itself.
    auto* undoAction = new QAction(this);
    undoAction->setObjectName("undoShortcut");
    undoAction->setShortcuts(QKeySequence::Undo);
    connect(undoAction, &QAction::triggered, &editor_, &MissionEditor::undo);
    auto* redoAction = new QAction(this);
    redoAction->setObjectName("redoShortcut");
    // Both redo keys are set explicitly, because the standard Redo sequence differs between
    // platforms.
    redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                              QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(redoAction, &QAction::triggered, &editor_, &MissionEditor::redo);
    addAction(undoAction);
    addAction(redoAction);
    // A restored document can carry different header values, so the Mission and Briefing check
    // marks are read again from it.
    connect(&editor_, &MissionEditor::documentRestored, this, [this] { ShowMissionChecks(); });
    // The stretch pushes the platform panel to the right end of the bar.
    row0->addStretch(1);
    platformPanel_ = MakeStatusPanel("IDrelayFormat", bar0);
    platformPanel_->setAlignment(Qt::AlignCenter);
    platformPanel_->setFixedWidth(220);
    row0->addWidget(platformPanel_);
    layout->addWidget(bar0);

    // IDmainbar(1): file name and craft type status panels.
    auto* bar1 = new QFrame(centralWidget());
    bar1->setObjectName(Name("IDmainbar", 1));
    bar1->setFrameShape(QFrame::Panel);
    bar1->setFrameShadow(QFrame::Raised);
    auto* row1 = new QHBoxLayout(bar1);
    row1->setContentsMargins(4, 2, 4, 2);
    row1->setSpacing(4);
    fileTitlePanel_ = MakeStatusPanel("IDrelayA", bar1);
    craftTypePanel_ = MakeStatusPanel("IDrelayC", bar1);
    // The file name gets three parts of the width and the craft type two.
    row1->addWidget(fileTitlePanel_, 3);
    row1->addWidget(craftTypePanel_, 2);
    layout->addWidget(bar1);

}

void MainWindow::BuildTabs() {
    auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());
    // The pages are created without a parent; addTab below reparents them into the tab widget.
    auto* tabs = new QTabWidget(centralWidget());
    tabs->setObjectName("IDmainTabs");
    tabs->setDocumentMode(false);
    mainTabs_ = tabs;

    auto* grid = new QWidget;
    grid->setObjectName("basicGridPage");
    auto* gridLayout = new QHBoxLayout(grid);
    gridLayout->setContentsMargins(4, 4, 4, 4);
    gridLayout->setSpacing(6);
    mapArea_ = new QWidget(grid);
    mapArea_->setObjectName("mapArea");
    mapArea_->setFixedSize(kMapAreaWidth, kMapAreaHeight);
    listArea_ = new QWidget(grid);
    listArea_->setObjectName("listArea");
    listArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The map keeps its fixed size at the top; the list, with stretch 1, takes the rest of the
    // row.
    gridLayout->addWidget(mapArea_, 0, Qt::AlignTop);
    gridLayout->addWidget(listArea_, 1);

    generalPage_ = new QWidget;
    generalPage_->setObjectName("generalPage");
    unknownsPage_ = new QWidget;
    unknownsPage_->setObjectName("unknownsPage");

    tabs->addTab(grid, "Basic Grid");
    tabs->addTab(generalPage_, "&General Flight Data");
    tabs->addTab(unknownsPage_, "Flight Unknowns");
    // Stretch 1: the tabs take all the height the two bars leave.
    layout->addWidget(tabs, 1);
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("IDmenuBar");
    // Keeps the menu bar inside the window on systems with a global menu bar, so the fixed window
    // size and the names set here still apply.
    bar->setNativeMenuBar(false);

    // Both the menu and its menuAction get the name, so a lookup by object name finds either.
    auto addMenu = [&](QMenu* parentMenu, const QString& title, const QString& name) {
        QMenu* menu = parentMenu ? parentMenu->addMenu(title) : bar->addMenu(title);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        return menu;
    };
    auto addItem = [](QMenu* menu, const QString& caption, const QString& name) {
        // A "-" caption yields a named separator that still takes its array slot, so indexes
        // follow the visible order: fileItem_[5] and [7] are separators, [8] is Exit.
        QAction* action = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };

    // &File
    QMenu* file = addMenu(nullptr, "&File", Name("mnuItem", 0));
    mnuItem_[0] = file;
    const char* const fileCaptions[9] = {"&New",  "&Open...",  "&Close", "&Save", "Save &As...",
                                         "-",     "Co&nvert",  "-",      "E&xit"};
    for (int i = 0; i < 9; ++i) fileItem_[i] = addItem(file, fileCaptions[i], Name("fileItem", i));
    fileItem_[6]->setEnabled(false);  // no conversion between the games
    SetFileCommandKeys(fileItem_);

    // &Mission
    QMenu* mission = addMenu(nullptr, "&Mission", Name("mnuItem", 1));
    mnuItem_[1] = mission;
    QMenu* pilot = addMenu(mission, "&Pilot Survival", Name("missionItem", 1));
    // The submenu's own action fills slot 1, so BindPlatform can grey out the whole submenu
    // through it.
    missionItem_[1] = pilot->menuAction();
    const char* const pilotCaptions[2] = {"&Rescued", "&Captured"};
    for (int i = 0; i < 2; ++i) {
        pilotItem_[i] = addItem(pilot, pilotCaptions[i], Name("pilotItem", i));
        pilotItem_[i]->setCheckable(true);
    }
    // Slots 0 and 1 are not built from this table: the loop starts at 2, slot 1 holds the Pilot
    // Survival submenu and slot 0 stays null.
    const char* const missionCaptions[10] = {nullptr,
                                             nullptr,
                                             "-",
                                             "&Completion Messages",
                                             "&Radio Messages",
                                             "-",
                                             "&IFF Codes",
                                             "&Global Mission Goals",
                                             "-",
                                             "&Mission Class"};
    for (int i = 2; i < 10; ++i)
        missionItem_[i] = addItem(mission, missionCaptions[i], Name("missionItem", i));

    // &Briefing
    QMenu* briefing = addMenu(nullptr, "&Briefing", Name("mnuItem", 2));
    mnuItem_[2] = briefing;
    QMenu* personnel = addMenu(briefing, "&Personnel", Name("briefingItem", 0));
    briefingItem_[0] = personnel->menuAction();
    const char* const personnelCaptions[4] = {"&None", "&Both", "&Flight Officer", "&Secret Order"};
    for (int i = 0; i < 4; ++i) {
        personnelItem_[i] = addItem(personnel, personnelCaptions[i], Name("personnelItem", i));
        personnelItem_[i]->setCheckable(true);
    }
    const char* const briefingCaptions[7] = {nullptr,     "-",          "Map &Animation", "Map &Texts",
                                             "-",         "&Questions", "&Description"};
    for (int i = 1; i < 7; ++i)
        briefingItem_[i] = addItem(briefing, briefingCaptions[i], Name("briefingItem", i));

    // &Grid
    QMenu* grid = addMenu(nullptr, "&Grid", Name("mnuItem", 3));
    mnuItem_[3] = grid;
    QMenu* layouts = addMenu(grid, "&Briefing Map Layout", Name("gridItem", 0));
    gridItem_[0] = layouts->menuAction();
    // All eight team entries are built for every game; BindPlatform renames entry 0 and shows or
    // hides entries 1 to 7.
    for (int i = 0; i < 8; ++i) {
        brfMapItem_[i] =
            addItem(layouts, QString("Team &%1 Briefing").arg(i + 1), Name("brfMapItem", i));
        brfMapItem_[i]->setCheckable(true);
    }
    gridItem_[1] = addItem(grid, "&Initial Waypoint Layout", Name("gridItem", 1));
    gridItem_[1]->setCheckable(true);
    gridItem_[2] = addItem(grid, "-", Name("gridItem", 2));
    QMenu* zoom = addMenu(grid, "&Zoom", Name("gridItem", 3));
    gridItem_[3] = zoom->menuAction();
    const char* const zoomCaptions[7] = {"&a)  to 1.00km",  "&b)  to 1.25km",  "&a)  to 5.00km",
                                         "&b)  to 10.00km", "&c)  to 25.00km", "&d)  to 50.00km",
                                         "&e)  to 75.00km"};
    for (int i = 0; i < 7; ++i) {
        zoomItem_[i] = addItem(zoom, zoomCaptions[i], Name("zoomItem", i));
        zoomItem_[i]->setCheckable(true);
    }
    // The first two zoom entries are neither shown nor usable; only entries 2 to 6 can be picked.
    for (int i = 0; i < 2; ++i) {
        zoomItem_[i]->setVisible(false);
        zoomItem_[i]->setEnabled(false);
    }
    // The default zoom check; InitialiseMainWindow sets the same check again among entries 2 to 6.
    zoomItem_[5]->setChecked(true);

    // &View: windows beyond the main window's own parts.
    viewMenu_ = addMenu(nullptr, "&View", "mnuView");
    AddViewCommands(*viewMenu_, editor_, *this);

    // &Help
    QMenu* help = addMenu(nullptr, "&Help", "mnuAbout");
    // The Help menu takes slot 4; View has no slot, so SetCommandState never touches it.
    mnuItem_[4] = help;
    aboutItem_ = addItem(help, "&About QMR", Name("mnuAboutQMR", 0));
    AddGuideCommand(*help, *this);
}

void MainWindow::ConnectCommands() {
    // Convert (fileItem_[6]) and the separators get no handler; the Grid entries are left to the
    // map.
    connect(fileItem_[0], &QAction::triggered, this, [this] { NewMission(); });
    connect(fileItem_[1], &QAction::triggered, this, [this] { OpenMission(); });
    connect(fileItem_[2], &QAction::triggered, this, [this] { CloseMission(); });
    connect(fileItem_[3], &QAction::triggered, this, [this] { SaveMission(); });
    connect(fileItem_[4], &QAction::triggered, this, [this] { SaveMissionAs(); });
    connect(fileItem_[8], &QAction::triggered, this, [this] { ExitProgram(); });
    for (int i = 0; i < 2; ++i)
        connect(pilotItem_[i], &QAction::triggered, this, [this, i] { SelectPilotSurvival(i); });
    for (int i = 0; i < 4; ++i)
        connect(personnelItem_[i], &QAction::triggered, this, [this, i] { SelectPersonnel(i); });
    connect(aboutItem_, &QAction::triggered, this, [this] { ShowAbout(); });
    // The Mission menu's dialogs, and the Briefing menu's "&Description".
    for (int i : {3, 4, 6, 7, 9})
        connect(missionItem_[i], &QAction::triggered, this,
                [this, i] { RunMissionDialog(editor_, MakeMissionEditor(editor_, i, this)); });
    connect(briefingItem_[6], &QAction::triggered, this,
            [this] { RunMissionDialog(editor_, MakeDescriptionEditor(editor_, this)); });
    // Map Animation, Map Texts and Questions; slots 1 and 4 are separators.
    for (int i : {2, 3, 5})
        connect(briefingItem_[i], &QAction::triggered, this,
                [this, i] { RunMissionDialog(editor_, MakeBriefingEditor(editor_, i, this)); });
}

void MainWindow::UpdateHistoryButtons() {
    undoButton_->setEnabled(editor_.history().canUndo());
    redoButton_->setEnabled(editor_.history().canRedo());
}

void MainWindow::ShowMissionChecks() {
    // A value of -1 matches no index, so with no mission open, or in a game without the field,
    // every entry is unchecked. Example: a TIE mission whose capture byte is 1 checks &Captured;
    // an XvT mission leaves both entries unchecked.
    const GameLayout* layout = session_.missionOpen() ? LayoutOf(session_.state.platform) : nullptr;
    const TieHeader& header = session_.doc.tie.header;
    const int capture = layout && layout->pilotSurvival ? header.byte(TieHeader::pilotCapture) : -1;
    const int personnel = layout && layout->personnel ? header.int16(TieHeader::briefingPersonnel) : -1;
    for (int i = 0; i < 2; ++i) pilotItem_[i]->setChecked(i == capture);
    for (int i = 0; i < 4; ++i) personnelItem_[i]->setChecked(i == personnel);
}

QPushButton* MainWindow::mainButton(int index) const {
    // Index 2 is in range but its slot is empty, so it returns null too.
    return index >= 0 && index < 4 ? mainButtons_[index] : nullptr;
}

// ---------------------------------------------------------------- start-up

void MainWindow::InitialiseMainWindow() {
    // The tabs stay disabled until the showMission hook enables them.
    mainTabs_->setEnabled(false);
    SetCommandState(true, false);
    SetEnabled(mnuItem_[1]->menuAction(), false);
    SetEnabled(mnuItem_[2]->menuAction(), false);

    session_.state.fileNumber = -1;
    session_.roster.currentIndex = -9999;
    session_.clipboardView.currentIndex = -9999;
    // Leaves only entry 5 checked; the hidden entries 0 and 1 keep their unchecked state.
    for (int i = 2; i <= 6; ++i) zoomItem_[i]->setChecked(i == 5);

    // With no mission open, the parts show nothing and offer no command.
    editor_.missionReplacedNow();
}

// Exit, About, Convert and the View menu are never switched here.
void MainWindow::SetCommandState(bool fileCommands, bool missionCommands) {
    SetEnabled(mainButtons_[0], fileCommands);
    SetEnabled(mainButtons_[1], fileCommands);
    SetEnabled(fileItem_[0], fileCommands);
    SetEnabled(fileItem_[1], fileCommands);

    SetEnabled(mainButtons_[3], missionCommands);
    for (int m = 1; m <= 3; ++m) {
        // The menu and its bar action are both switched, so a disabled menu can neither open nor
        // take part in keyboard navigation.
        mnuItem_[m]->setEnabled(missionCommands);
        mnuItem_[m]->menuAction()->setEnabled(missionCommands);
    }
    for (int i = 2; i <= 4; ++i) SetEnabled(fileItem_[i], missionCommands);
}

// ---------------------------------------------------------------- binding

bool MainWindow::BindPlatform(Platform platform) {
    const GameLayout* layout = LayoutOf(platform);
    // No layout means the window cannot show this game: fatalClose_ lets closeEvent skip the
    // unsaved-changes prompt, and quit ends the event loop.
    if (!layout) {
        prompts_.showMessage(this, "Fatal Error",
                             "QMR has failed to associate the proper interface with the "
                             "specified TIE format.",
                             QMessageBox::Warning, QMessageBox::Ok);
        fatalClose_ = true;
        close();
        QCoreApplication::quit();
        return false;
    }
    // Entries missing from a game are greyed out for Pilot Survival, IFF Codes and Personnel, and
    // hidden for Questions, Description and Mission Class. Example for XvT: the first three are
    // disabled, Questions is hidden, Description and Mission Class are shown.
    SetEnabled(missionItem_[1], layout->pilotSurvival);
    SetEnabled(missionItem_[6], layout->iffCodes);
    SetEnabled(briefingItem_[0], layout->personnel);
    SetVisible(briefingItem_[5], layout->questions);
    SetVisible(briefingItem_[6], layout->description);
    SetVisible(missionItem_[8], layout->missionClass);  // -
    SetVisible(missionItem_[9], layout->missionClass);

    // Entry 0 takes the game's caption ("&Imperial Briefing" or "Team &1 Briefing"); entries 1 to
    // 7 appear only for team maps.
    brfMapItem_[0]->setText(layout->firstBriefingMap);
    for (int i = 1; i < 8; ++i) brfMapItem_[i]->setVisible(layout->teamBriefingMaps);
    return true;
}

bool MainWindow::BindMissionWindow() {
    // Switches commands before binding, so on a fatal error the program ends with mission commands
    // enabled but the window closing.
    SetCommandState(false, true);
    if (!BindPlatform(session_.state.platform)) return false;
    fileTitlePanel_->setText(PathToQString(session_.state.fileTitle).toLower());

    // BindPlatform returned true, so LayoutOf found a row for this platform.
    const GameLayout& layout = *LayoutOf(session_.state.platform);
    // In range, the value goes through the Select handlers, which set the checks and write that
    // value back under an editor edit; out of range, every check is cleared. Example: a capture
    // byte of 2 leaves both pilot entries unchecked.
    if (layout.pilotSurvival && layout.personnel) {
        const TieHeader& header = session_.doc.tie.header;
        const int capture = header.byte(TieHeader::pilotCapture);
        const int personnel = header.int16(TieHeader::briefingPersonnel);
        if (capture >= 0 && capture < 2)
            SelectPilotSurvival(capture);
        else
            for (QAction* a : pilotItem_) a->setChecked(false);
        if (personnel >= 0 && personnel < 4)
            SelectPersonnel(personnel);
        else
            for (QAction* a : personnelItem_) a->setChecked(false);
    } else {
        // A game lacking either field gets its checks from ShowMissionChecks, which leaves a
        // missing field's entries unchecked.
        ShowMissionChecks();
    }

    // The clipboard holds records of one platform only: it starts empty.
    session_.clipboard.Clear();
    session_.clipboard.platform = session_.state.platform;
    return true;
}

// ---------------------------------------------------------------- file commands

FileCommandHooks MainWindow::FileHooks() {
    // Each lambda captures this; FileCommands calls them as it works through New, Open, Close and
    // Save.
    FileCommandHooks hooks;
    hooks.bindMission = [this] { return BindMissionWindow(); };
    hooks.showMission = [this](Platform platform) {
        // Shows the game's name and the craft type of record 0, then enables the tabs.
        platformPanel_->setText(QString::fromLatin1(LayoutOf(platform)->name));
        editor_.showCraftTypeOf(0);
        mainTabs_->setEnabled(true);
    };
    // Returns the window to the state InitialiseMainWindow sets: empty panels, file commands only,
    // first tab, tabs disabled.
    hooks.showNoMission = [this] {
        fileTitlePanel_->clear();
        craftTypePanel_->clear();
        SetCommandState(true, false);
        platformPanel_->clear();
        mainTabs_->setCurrentIndex(0);
        mainTabs_->setEnabled(false);
    };
    hooks.showFileTitle = [this](const QString& title) { fileTitlePanel_->setText(title); };
    // The signals report the path FileCommands used for reading or writing.
    hooks.opened = [this](const QString& path) { emit missionOpened(path); };
    hooks.saved = [this](const QString& path) { emit missionSaved(path); };
    return hooks;
}

// Each file command runs in FileCommands; the result is whether it completed.
bool MainWindow::NewMission() { return files_.New(); }
bool MainWindow::OpenMission() { return files_.Open(); }
bool MainWindow::OpenMissionFile(const QString& path) { return files_.OpenFile(path); }
bool MainWindow::RestoreMission(const Bytes& bytes, const QString& path, LoadMessage& refusal) {
    return files_.Restore(bytes, path, refusal);
}
bool MainWindow::CloseMission() { return files_.Close(); }
bool MainWindow::SaveMission() { return files_.Save(); }
bool MainWindow::SaveMissionAs() { return files_.SaveAs(); }

// Exit goes through close, so closeEvent's unsaved-changes step runs as it does for the title
// bar's close box.
void MainWindow::ExitProgram() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // A false result from SettleUnsavedChanges keeps the window open; after a fatal binding error
    // the check is skipped.
    if (!fatalClose_ && !files_.SettleUnsavedChanges(false)) {
        event->ignore();
        return;
    }
    event->accept();
}

// ---------------------------------------------------------------- small handlers

void MainWindow::ShowAbout() {
    // Runs modally through prompts_, so the About box blocks the window until it is dismissed.
    TitleScreen about(true, this);
    prompts_.runModal(&about);
}

void MainWindow::SelectPilotSurvival(int index) {
    // Indexes outside 0 to 1 are ignored with no change.
    if (index < 0 || index > 1) return;
    // The check marks change even when no mission is open or the game lacks the field; only the
    // header write below is skipped then.
    for (int i = 0; i < 2; ++i) pilotItem_[i]->setChecked(i == index);
    const GameLayout* layout = LayoutOf(session_.state.platform);
    if (!layout || !layout->pilotSurvival || !session_.missionOpen()) return;
    // Held in a named local until the method returns, so the header write below happens while the
    // edit exists.
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::mission());
    session_.doc.tie.header.setByte(TieHeader::pilotCapture, static_cast<std::uint8_t>(index));
}

void MainWindow::SelectPersonnel(int index) {
    // Only 0 to 3 are accepted, one per Personnel entry.
    if (index < 0 || index > 3) return;
    for (int i = 0; i < 4; ++i) personnelItem_[i]->setChecked(i == index);
    const GameLayout* layout = LayoutOf(session_.state.platform);
    if (!layout || !layout->personnel || !session_.missionOpen()) return;
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::mission());
    // The header stores this field as a 16-bit word, unlike the capture byte.
    session_.doc.tie.header.setInt16(TieHeader::briefingPersonnel, static_cast<std::int16_t>(index));
}

void MainWindow::OnMainButton(int index, bool pressed) {
    // The button is checkable, so pressed is true on a click that checked it; index 3 is Save.
    if (pressed) {
        if (index == 0) NewMission();
        if (index == 1) OpenMission();
        if (index == 3) SaveMission();
    }
    // Every click ends unchecked, so the buttons never stay down.
    if (mainButtons_[index]) mainButtons_[index]->setChecked(false);
}

}  // namespace qmr

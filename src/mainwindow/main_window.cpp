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
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "document/file_io.h"
#include "document/mission_file.h"
#include "document/templates.h"
#include "document/text_encoding.h"
#include "mainwindow/clipboard_list.h"
#include "mainwindow/general_panel.h"
#include "mainwindow/map_grid.h"
#include "mainwindow/new_mission_dialog.h"
#include "mainwindow/roster_list.h"
#include "mainwindow/title_screen.h"
#include "mainwindow/unsaved_prompt.h"
#include "editor/qt_text.h"

namespace qmr {

namespace {

// The toolbar's pictures, drawn here: a page, a folder and a disk.
QIcon ToolbarIcon(int index) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    if (index == 0) {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(10.5, 1.5), QPointF(13.5, 4.5),
                                 QPointF(13.5, 14.5), QPointF(3.5, 14.5)}));
        p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
        p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
    } else if (index == 1) {
        p.setBrush(QColor(232, 190, 90));
        p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6.5, 3.5), QPointF(7.5, 5.5),
                                 QPointF(14.5, 5.5), QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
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

constexpr int kWindowWidth = 900;
constexpr int kWindowHeight = 588;
constexpr int kMapAreaWidth = 520;
constexpr int kMapAreaHeight = 460;

QString Name(const char* control, int index) {
    return QString("%1(%2)").arg(control).arg(index);
}

// Texts of the session (file system names) to and from QString.
QString PathToQString(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }
std::string PathFromQString(const QString& s) { return QFile::encodeName(s).toStdString(); }

QString PlatformName(Platform platform) {
    switch (platform) {
        case Platform::TieFighter: return "TIE Fighter";
        case Platform::Xvt: return "X-WING vs. TIE Fighter";
        default: return QString();
    }
}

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

MainWindow::MainWindow(Session& session, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), session_(session), prompts_(prompts), parts_(session, prompts) {
    setObjectName("IDmain");
    setWindowTitle(QString("Quillmar - (Version ") + QMR_VERSION + ")");
    // Fixed border, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kWindowWidth, kWindowHeight);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    // Greyed-out entries must stay readable on the grey ground.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        grey.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    setAutoFillBackground(true);

    parts_.window = this;
    BuildMenus();

    auto* central = new QWidget(this);
    central->setObjectName("IDmainClient");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    setCentralWidget(central);
    BuildTopBars();
    BuildTabs();

    // The parts find the menus and status panels in `parts_`; each builds
    // its controls inside its area.
    new RosterList(parts_, listArea_);
    new ClipboardList(parts_, listArea_);
    new MapGrid(parts_, mapArea_);
    new GeneralPanel(parts_, generalPage_, unknownsPage_);

    ConnectCommands();
    InitialiseMainWindow();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildTopBars() {
    auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());

    // IDmainbar(0): New, Open, Save and the platform panel.
    auto* bar0 = new QFrame(centralWidget());
    bar0->setObjectName(Name("IDmainbar", 0));
    bar0->setFrameShape(QFrame::Panel);
    bar0->setFrameShadow(QFrame::Raised);
    auto* row0 = new QHBoxLayout(bar0);
    row0->setContentsMargins(4, 3, 4, 3);
    row0->setSpacing(3);
    struct ButtonSpec {
        int index;
        const char* text;
        const char* tip;
    };
    const ButtonSpec specs[] = {
        {0, "New", "New mission"},
        {1, "Open", "Open a mission"},
        {3, "Save", "Save the mission"},
    };
    for (const auto& item : specs) {
        auto* button = new QPushButton(ToolbarIcon(item.index), item.text, bar0);
        button->setObjectName(Name("IDmainbutton", item.index));
        button->setCheckable(true);
        button->setToolTip(item.tip);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(76);
        const int index = item.index;
        connect(button, &QPushButton::clicked, this,
                [this, index](bool pressed) { OnMainButton(index, pressed); });
        mainButtons_[item.index] = button;
        row0->addWidget(button);
    }
    row0->addStretch(1);
    parts_.relayFormat = MakeStatusPanel("IDrelayFormat", bar0);
    parts_.relayFormat->setAlignment(Qt::AlignCenter);
    parts_.relayFormat->setFixedWidth(220);
    row0->addWidget(parts_.relayFormat);
    layout->addWidget(bar0);

    // IDmainbar(1): file name and craft type status panels.
    auto* bar1 = new QFrame(centralWidget());
    bar1->setObjectName(Name("IDmainbar", 1));
    bar1->setFrameShape(QFrame::Panel);
    bar1->setFrameShadow(QFrame::Raised);
    auto* row1 = new QHBoxLayout(bar1);
    row1->setContentsMargins(4, 2, 4, 2);
    row1->setSpacing(4);
    parts_.relayA = MakeStatusPanel("IDrelayA", bar1);
    parts_.relayC = MakeStatusPanel("IDrelayC", bar1);
    row1->addWidget(parts_.relayA, 3);
    row1->addWidget(parts_.relayC, 2);
    layout->addWidget(bar1);

    mainBars_ = {bar0, bar1};
}

void MainWindow::BuildTabs() {
    auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());
    auto* tabs = new QTabWidget(centralWidget());
    tabs->setObjectName("IDmainTabs");
    tabs->setDocumentMode(false);
    parts_.mainTabs = tabs;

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
    gridLayout->addWidget(mapArea_, 0, Qt::AlignTop);
    gridLayout->addWidget(listArea_, 1);

    generalPage_ = new QWidget;
    generalPage_->setObjectName("generalPage");
    unknownsPage_ = new QWidget;
    unknownsPage_->setObjectName("unknownsPage");

    tabs->addTab(grid, "Basic Grid");
    tabs->addTab(generalPage_, "&General Flight Data");
    tabs->addTab(unknownsPage_, "Flight Unknowns");
    layout->addWidget(tabs, 1);
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("IDmenuBar");
    bar->setNativeMenuBar(false);

    auto addMenu = [&](QMenu* parentMenu, const QString& title, const QString& name) {
        QMenu* menu = parentMenu ? parentMenu->addMenu(title) : bar->addMenu(title);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        return menu;
    };
    auto addItem = [](QMenu* menu, const QString& caption, const QString& name) {
        QAction* action = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };

    // &File
    QMenu* file = addMenu(nullptr, "&File", Name("mnuItem", 0));
    parts_.mnuItem[0] = file;
    const char* const fileCaptions[9] = {"&New",  "&Open...",  "&Close", "&Save", "Save &As...",
                                         "-",     "Co&nvert",  "-",      "E&xit"};
    for (int i = 0; i < 9; ++i) parts_.fileItem[i] = addItem(file, fileCaptions[i], Name("fileItem", i));
    parts_.fileItem[6]->setEnabled(false);  // no conversion between the games

    // &Mission
    QMenu* mission = addMenu(nullptr, "&Mission", Name("mnuItem", 1));
    parts_.mnuItem[1] = mission;
    QMenu* pilot = addMenu(mission, "&Pilot Survival", Name("missionItem", 1));
    parts_.missionItem[1] = pilot->menuAction();
    const char* const pilotCaptions[2] = {"&Rescued", "&Captured"};
    for (int i = 0; i < 2; ++i) {
        parts_.pilotItem[i] = addItem(pilot, pilotCaptions[i], Name("pilotItem", i));
        parts_.pilotItem[i]->setCheckable(true);
    }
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
        parts_.missionItem[i] = addItem(mission, missionCaptions[i], Name("missionItem", i));

    // &Briefing
    QMenu* briefing = addMenu(nullptr, "&Briefing", Name("mnuItem", 2));
    parts_.mnuItem[2] = briefing;
    QMenu* personnel = addMenu(briefing, "&Personnel", Name("briefingItem", 0));
    parts_.briefingItem[0] = personnel->menuAction();
    const char* const personnelCaptions[4] = {"&None", "&Both", "&Flight Officer", "&Secret Order"};
    for (int i = 0; i < 4; ++i) {
        parts_.personnelItem[i] = addItem(personnel, personnelCaptions[i], Name("personnelItem", i));
        parts_.personnelItem[i]->setCheckable(true);
    }
    const char* const briefingCaptions[7] = {nullptr,     "-",          "Map &Animation", "Map &Texts",
                                             "-",         "&Questions", "&Description"};
    for (int i = 1; i < 7; ++i)
        parts_.briefingItem[i] = addItem(briefing, briefingCaptions[i], Name("briefingItem", i));

    // &Grid
    QMenu* grid = addMenu(nullptr, "&Grid", Name("mnuItem", 3));
    parts_.mnuItem[3] = grid;
    QMenu* layouts = addMenu(grid, "&Briefing Map Layout", Name("gridItem", 0));
    parts_.gridItem[0] = layouts->menuAction();
    for (int i = 0; i < 8; ++i) {
        parts_.brfMapItem[i] =
            addItem(layouts, QString("Team &%1 Briefing").arg(i + 1), Name("brfMapItem", i));
        parts_.brfMapItem[i]->setCheckable(true);
    }
    parts_.gridItem[1] = addItem(grid, "&Initial Waypoint Layout", Name("gridItem", 1));
    parts_.gridItem[1]->setCheckable(true);
    parts_.gridItem[2] = addItem(grid, "-", Name("gridItem", 2));
    QMenu* zoom = addMenu(grid, "&Zoom", Name("gridItem", 3));
    parts_.gridItem[3] = zoom->menuAction();
    const char* const zoomCaptions[7] = {"&a)  to 1.00km",  "&b)  to 1.25km",  "&a)  to 5.00km",
                                         "&b)  to 10.00km", "&c)  to 25.00km", "&d)  to 50.00km",
                                         "&e)  to 75.00km"};
    for (int i = 0; i < 7; ++i) {
        parts_.zoomItem[i] = addItem(zoom, zoomCaptions[i], Name("zoomItem", i));
        parts_.zoomItem[i]->setCheckable(true);
    }
    for (int i = 0; i < 2; ++i) {
        parts_.zoomItem[i]->setVisible(false);
        parts_.zoomItem[i]->setEnabled(false);
    }
    parts_.zoomItem[5]->setChecked(true);

    // &Help
    QMenu* help = addMenu(nullptr, "&Help", "mnuAbout");
    parts_.mnuItem[4] = help;
    aboutItem_ = addItem(help, "&About QMR", Name("mnuAboutQMR", 0));
}

void MainWindow::ConnectCommands() {
    connect(parts_.fileItem[0], &QAction::triggered, this, [this] { NewMission(); });
    connect(parts_.fileItem[1], &QAction::triggered, this, [this] { OpenMission(); });
    connect(parts_.fileItem[2], &QAction::triggered, this, [this] { CloseMission(); });
    connect(parts_.fileItem[3], &QAction::triggered, this, [this] { SaveMission(); });
    connect(parts_.fileItem[4], &QAction::triggered, this, [this] { SaveMissionAs(); });
    connect(parts_.fileItem[8], &QAction::triggered, this, [this] { ExitProgram(); });
    for (int i = 0; i < 2; ++i)
        connect(parts_.pilotItem[i], &QAction::triggered, this, [this, i] { SelectPilotSurvival(i); });
    for (int i = 0; i < 4; ++i)
        connect(parts_.personnelItem[i], &QAction::triggered, this, [this, i] { SelectPersonnel(i); });
    connect(aboutItem_, &QAction::triggered, this, [this] { ShowAbout(); });
}

QPushButton* MainWindow::mainButton(int index) const {
    return index >= 0 && index < 4 ? mainButtons_[index] : nullptr;
}

void MainWindow::EnableClipboardMenuEntries(bool on) {
    for (int i = 0; i < 2; ++i)
        if (auto* action = findChild<QAction*>(Name("IDclipItem", i))) action->setEnabled(on);
}

// ---------------------------------------------------------------- start-up

void MainWindow::InitialiseMainWindow() {
    parts_.mainTabs->setEnabled(false);
    SetCommandState(true, false);
    SetEnabled(parts_.mnuItem[1]->menuAction(), false);
    SetEnabled(parts_.mnuItem[2]->menuAction(), false);

    if (parts_.roster) parts_.roster->ResetRosterList();
    if (parts_.clipboard) parts_.clipboard->ResetRosterList();
    session_.state.fileNumber = -1;
    session_.roster.currentIndex = -9999;
    session_.clipboardView.currentIndex = -9999;

    for (int i = 0; i <= 5; ++i) SetEnabled(parts_.buttons[i], false);
    for (QPushButton* button : parts_.nextPrevious) SetEnabled(button, false);

    if (parts_.map) parts_.map->InitialiseMap();

    EnableClipboardMenuEntries(false);
    for (int i = 2; i <= 6; ++i) parts_.zoomItem[i]->setChecked(i == 5);

    if (parts_.panel) parts_.panel->SetPanelControlsEnabled(false);
}

void MainWindow::SetCommandState(bool fileCommands, bool missionCommands) {
    SetEnabled(mainButtons_[0], fileCommands);
    SetEnabled(mainButtons_[1], fileCommands);
    SetEnabled(parts_.fileItem[0], fileCommands);
    SetEnabled(parts_.fileItem[1], fileCommands);

    SetEnabled(mainButtons_[3], missionCommands);
    for (int m = 1; m <= 3; ++m) {
        parts_.mnuItem[m]->setEnabled(missionCommands);
        parts_.mnuItem[m]->menuAction()->setEnabled(missionCommands);
    }
    for (int i = 2; i <= 4; ++i) SetEnabled(parts_.fileItem[i], missionCommands);
}

// ---------------------------------------------------------------- binding

bool MainWindow::BindPlatform(Platform platform) {
    if (platform != Platform::TieFighter && platform != Platform::Xvt) {
        prompts_.showMessage(this, "Fatal Error",
                             "QMR has failed to associate the proper interface with the "
                             "specified TIE format.",
                             QMessageBox::Warning, QMessageBox::Ok);
        fatalClose_ = true;
        close();
        QCoreApplication::quit();
        return false;
    }
    const bool tie = platform == Platform::TieFighter;

    SetEnabled(parts_.missionItem[1], tie);     // &Pilot Survival
    SetEnabled(parts_.missionItem[6], tie);     // &IFF Codes
    SetEnabled(parts_.briefingItem[0], tie);    // &Personnel
    SetVisible(parts_.briefingItem[5], tie);    // &Questions
    SetVisible(parts_.briefingItem[6], !tie);   // &Description
    SetVisible(parts_.missionItem[8], !tie);    // -
    SetVisible(parts_.missionItem[9], !tie);    // &Mission Class

    if (parts_.panel) parts_.panel->BindPlatform(platform);

    parts_.brfMapItem[0]->setText(tie ? "&Imperial Briefing" : "Team &1 Briefing");
    for (int i = 1; i < 8; ++i) parts_.brfMapItem[i]->setVisible(!tie);
    return true;
}

bool MainWindow::BindMissionWindow() {
    SetCommandState(false, true);
    if (!BindPlatform(session_.state.platform)) return false;
    parts_.relayA->setText(PathToQString(session_.state.fileTitle).toLower());

    if (session_.state.platform == Platform::TieFighter) {
        const TieHeader& header = session_.doc.tie.header;
        const int capture = header.byte(TieHeader::pilotCapture);
        const int personnel = header.int16(TieHeader::briefingPersonnel);
        if (capture >= 0 && capture < 2)
            SelectPilotSurvival(capture);
        else
            for (QAction* a : parts_.pilotItem) a->setChecked(false);
        if (personnel >= 0 && personnel < 4)
            SelectPersonnel(personnel);
        else
            for (QAction* a : parts_.personnelItem) a->setChecked(false);
    } else {
        for (QAction* a : parts_.pilotItem) a->setChecked(false);
        for (QAction* a : parts_.personnelItem) a->setChecked(false);
    }

    session_.clipboard.Clear();
    session_.clipboard.platform = session_.state.platform;
    session_.clipboardView.itemCount = 0;
    if (parts_.roster) {
        parts_.roster->ResetRosterList();
        parts_.roster->DrawRosterRows();
    }
    if (parts_.clipboard) {
        parts_.clipboard->ResetRosterList();
        parts_.clipboard->DrawRosterRows();
    }
    if (parts_.roster) parts_.roster->ShowHoverCraftType();

    const int count = session_.doc.flightGroupCount(session_.state.platform);
    SetEnabled(parts_.buttons[0], true);
    SetEnabled(parts_.buttons[1], count > 1);
    SetEnabled(parts_.buttons[2], true);
    SetEnabled(parts_.buttons[3], true);
    const bool clipboardHoldsEntry = session_.clipboard.count() > 0;
    SetEnabled(parts_.buttons[4], clipboardHoldsEntry);
    SetEnabled(parts_.buttons[5], clipboardHoldsEntry);
    return true;
}

bool MainWindow::RunCommonTail() {
    const Platform platform = session_.state.platform;
    if (parts_.panel) parts_.panel->SetPanelControlsEnabled(true);
    session_.roster.currentIndex = 0;

    if (!BindMissionWindow()) {
        session_.suppressEvents = false;
        return false;
    }
    session_.suppressEvents = false;

    FillLookupTables(session_.tables, session_.doc, platform, static_cast<int>(platform));
    if (parts_.panel) parts_.panel->FillGeneralLists();
    for (int selector : {-1, -2, 3}) FillLookupTables(session_.tables, session_.doc, platform, selector);

    // Flight group 0 becomes current as by a left click on its row.
    session_.state.keepCurrent = false;
    if (parts_.roster) {
        parts_.roster->SelectFlightGroup(0, Qt::LeftButton);
    } else if (parts_.panel) {
        parts_.panel->FillGeneralPanel();
    }

    parts_.relayFormat->setText(PlatformName(platform));
    if (parts_.roster) parts_.roster->ShowCraftTypeOf(0);

    parts_.mainTabs->setEnabled(true);
    if (parts_.roster) parts_.roster->UpdateRosterCommands();
    if (parts_.map) parts_.map->ChooseInitialLayout();
    return true;
}

// ---------------------------------------------------------------- file commands

bool MainWindow::NewMission() {
    if (session_.missionOpen()) return false;  // New is offered only with no mission open
    session_.suppressEvents = true;
    session_.state.platform = Platform::None;
    {
        NewMissionDialog dialog(session_, this);
        prompts_.runModal(&dialog);
    }
    if (session_.state.platform == Platform::None) {
        session_.suppressEvents = false;
        return false;
    }
    // The dialog has filled the chosen game's records; the briefings follow.
    ResetNewMissionBriefings(session_.doc);
    const std::string path = PathFromQString(QDir::toNativeSeparators(
        QDir(PathToQString(session_.programFolder)).filePath("untitled.tie")));
    session_.state.fileNumber = 1;
    session_.state.filePath = path;
    session_.state.fileTitle = "untitled.tie";
    session_.state.errorCode = 0;
    session_.state.filePosition = 1;
    session_.state.ioMode = 0;

    if (!RunCommonTail()) return false;
    session_.state.dirty = 1;
    return true;
}

bool MainWindow::OpenMission() {
    if (session_.missionOpen()) return false;  // Open is offered only with no mission open
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.title = "Load an Existing TIE Mission...";
    request.filter = "TIE Mission Files (*.tie)...|*.tie|All formats...|*.*";
    request.defaultExtension = "tie";
    request.initialFileName = "untitled";
    request.flags = 38916;
    const std::optional<QString> chosen = prompts_.chooseFile(this, request);
    if (!chosen || chosen->isEmpty()) return false;

    SessionState& state = session_.state;
    const std::string path = PathFromQString(*chosen);
    const std::string title = PathFromQString(QFileInfo(*chosen).fileName());

    auto refuse = [&](const QString& messageTitle, const QString& text) {
        state.fileNumber = -1;
        state.platform = Platform::None;
        state.filePath.clear();
        state.fileTitle.clear();
        state.ioMode = 0;
        session_.suppressEvents = false;
        prompts_.showMessage(this, messageTitle, text, QMessageBox::Warning, QMessageBox::Ok);
        return false;
    };

    session_.suppressEvents = true;
    state.fileNumber = 1;
    state.filePath = path;
    state.fileTitle = title;
    state.errorCode = 0;
    state.filePosition = 1;
    state.ioMode = 0;
    state.platform = Platform::None;

    Bytes bytes;
    std::string readError;
    if (!ReadWholeFile(path, bytes, readError)) {
        state.errorCode = 0;
        return refuse("Open Mission",
                      QString("The mission file\n%1\ncould not be read: %2")
                          .arg(*chosen, QString::fromLocal8Bit(readError.c_str())));
    }

    const LoadResult result = LoadMission(bytes, session_.doc, state);
    if (!result.ok) {
        const int code = state.errorCode;
        refuse(ToQString(result.message.title),
               ToQString(result.message.text));
        state.errorCode = static_cast<std::int16_t>(code);
        return false;
    }
    state.fileNumber = 1;
    state.filePath = path;
    state.fileTitle = title;
    state.ioMode = 0;

    if (!RunCommonTail()) return false;
    state.dirty = 0;
    return true;
}

void MainWindow::AskToSave(bool cancelAllowed) {
    UnsavedPrompt prompt(session_, cancelAllowed, this);
    prompts_.runModal(&prompt);
}

bool MainWindow::CloseMission() {
    if (!session_.missionOpen()) return false;
    SessionState& state = session_.state;
    if (state.dirty == 1) {
        AskToSave(true);
        if (state.dirty == UnsavedPrompt::kYes) {
            if (!SaveMission()) return false;  // the failure was reported; keep the mission
        } else if (state.dirty != UnsavedPrompt::kNo) {
            state.dirty = 1;  // Cancel, or no answer: the mission stays open
            return false;
        }
    }

    state.fileNumber = -1;
    parts_.relayA->clear();
    parts_.relayC->clear();
    SetCommandState(true, false);

    if (parts_.roster) {
        parts_.roster->ResetRosterList();
        parts_.roster->ClearRosterRows();
    }
    if (parts_.clipboard) {
        parts_.clipboard->ResetRosterList();
        parts_.clipboard->ClearRosterRows();
    }
    session_.clipboard.Clear();
    session_.clipboardView.itemCount = 0;
    session_.roster.currentIndex = -9999;
    session_.clipboardView.currentIndex = -9999;
    for (int i = 0; i <= 5; ++i) SetEnabled(parts_.buttons[i], false);
    EnableClipboardMenuEntries(false);

    state.platform = Platform::None;
    parts_.relayFormat->clear();
    if (parts_.panel) parts_.panel->SetPanelControlsEnabled(false);
    parts_.mainTabs->setCurrentIndex(0);
    parts_.mainTabs->setEnabled(false);

    session_.doc.ResetBriefings();
    if (parts_.map) parts_.map->ResetForClose();
    for (QPushButton* button : parts_.nextPrevious) SetEnabled(button, false);

    state.dirty = 0;
    return true;
}

void MainWindow::ReportSaveFailure(const std::string& reason) {
    prompts_.showMessage(this, kSaveErrorTitle,
                         QString("The mission could not be saved to\n%1\n\n%2\n\n"
                                 "The file on disk has not been changed.")
                             .arg(PathToQString(session_.state.filePath),
                                  QString::fromLocal8Bit(reason.c_str())),
                         QMessageBox::Warning, QMessageBox::Ok);
}

bool MainWindow::SaveMission() {
    SessionState& state = session_.state;
    if (!session_.missionOpen() || state.platform == Platform::None) return false;
    const std::uint8_t dirtyBefore = state.dirty;

    state.fileNumber = 2;
    state.errorCode = 0;
    state.filePosition = 1;
    state.ioMode = 1;
    SaveResult built = BuildMissionFile(session_.doc, state);
    std::string error;
    bool ok = built.ok;
    if (!ok) {
        error = built.error.empty() ? "The mission does not fit the file format." : built.error;
    } else {
        ok = WriteFileAtomically(state.filePath, built.bytes, error);
    }
    state.fileNumber = 1;
    state.ioMode = 0;
    state.errorCode = 0;
    if (!ok) {
        // A prompt's "Yes" (2) counts as the changes still being unsaved.
        state.dirty = dirtyBefore == 0 ? 0 : 1;
        ReportSaveFailure(error);
        return false;
    }
    state.dirty = 0;
    return true;
}

bool MainWindow::SaveMissionAs() {
    if (!session_.missionOpen()) return false;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = "Save Mission As...";
    request.filter = "TIE Fighter (Mission files)...|*.tie|All formats...|*.*";
    request.defaultExtension = "tie";
    request.initialFileName = "untitled";
    request.flags = 34822;
    const std::optional<QString> chosen = prompts_.chooseFile(this, request);
    if (!chosen || chosen->isEmpty()) return false;

    SessionState& state = session_.state;
    const std::string oldPath = state.filePath;
    const std::string oldTitle = state.fileTitle;
    state.filePath = PathFromQString(*chosen);
    state.fileTitle = PathFromQString(QFileInfo(*chosen).fileName());
    if (!SaveMission()) {
        // The mission keeps the file it had; nothing was written.
        state.filePath = oldPath;
        state.fileTitle = oldTitle;
        return false;
    }
    parts_.relayA->setText(PathToQString(state.fileTitle).toLower());
    state.dirty = 0;
    return true;
}

void MainWindow::ExitProgram() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    SessionState& state = session_.state;
    if (!fatalClose_ && state.dirty == 1) {
        AskToSave(false);
        if (state.dirty == UnsavedPrompt::kYes) {
            if (!SaveMission()) {
                event->ignore();  // the failure was reported; nothing is lost
                return;
            }
        } else if (state.dirty != UnsavedPrompt::kNo) {
            state.dirty = 1;  // the prompt was not answered
            event->ignore();
            return;
        }
    }
    event->accept();
}

// ---------------------------------------------------------------- small handlers

void MainWindow::ShowAbout() {
    session_.state.aboutMode = 1;
    {
        TitleScreen about(session_, this);
        prompts_.runModal(&about);
    }
    session_.state.aboutMode = 0;
}

void MainWindow::SelectPilotSurvival(int index) {
    if (index < 0 || index > 1) return;
    for (int i = 0; i < 2; ++i) parts_.pilotItem[i]->setChecked(i == index);
    if (session_.state.platform != Platform::TieFighter || !session_.missionOpen()) return;
    session_.doc.tie.header.setByte(TieHeader::pilotCapture, static_cast<std::uint8_t>(index));
    parts_.markDirty();
}

void MainWindow::SelectPersonnel(int index) {
    if (index < 0 || index > 3) return;
    for (int i = 0; i < 4; ++i) parts_.personnelItem[i]->setChecked(i == index);
    if (session_.state.platform != Platform::TieFighter || !session_.missionOpen()) return;
    session_.doc.tie.header.setInt16(TieHeader::briefingPersonnel, static_cast<std::int16_t>(index));
    parts_.markDirty();
}

void MainWindow::OnMainButton(int index, bool pressed) {
    if (pressed) {
        if (index == 0) NewMission();
        if (index == 1) OpenMission();
        if (index == 3) SaveMission();
    }
    if (mainButtons_[index]) mainButtons_[index]->setChecked(false);
}

}  // namespace qmr

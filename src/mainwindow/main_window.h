// The main window IDmain: top bar, the three tabs, the menus, the platform
// binding and the file commands. It owns the mission editor and builds the
// parts inside the tabs (roster, clipboard, general panel, map) on it; the
// parts never call one another, they follow the editor's announcements.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <string>

#include "document/bytes.h"
#include "document/mission_file.h"
#include "editor/mission_editor.h"
#include "mainwindow/file_commands.h"

class QAction;
class QCloseEvent;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;

namespace qmr {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window, its menus and its parts, then runs
    // InitialiseMainWindow (the start-up state with no mission open).
    MainWindow(Session& session, Prompts& prompts, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The one object through which the window's parts and dialogs edit.
    MissionEditor& editor() { return editor_; }

    // Start-up state: only New, Open, Exit and About usable.
    void InitialiseMainWindow();
    // New/Open follow `fileCommands`; Save, Close, Save As and the Mission,
    // Briefing and Grid menus follow `missionCommands`.
    void SetCommandState(bool fileCommands, bool missionCommands);
    // Adapts menus and the general panel to a platform. Platform::None is
    // the program's one fatal error: it is reported, the window closes and
    // the program ends; returns false then.
    bool BindPlatform(Platform platform);
    // The rebinding step shared by New and Open; false after a fatal error.
    bool BindMissionWindow();

    // File commands (FileCommands holds their state machine). Each returns
    // whether it completed.
    bool NewMission();
    bool OpenMission();
    // False when the mission stays open (Cancel, or a "Yes" whose save failed).
    bool CloseMission();
    bool SaveMission();
    bool SaveMissionAs();
    void ExitProgram();

    // Opens the mission file at `path` as File > Open does with that file
    // chosen (a file handed over by the desktop, dropped on the window or
    // picked from the recent missions). A mission already open is closed
    // first, with its unsaved-changes prompt, but only once the file is
    // known to load: a refused file changes nothing.
    bool OpenMissionFile(const QString& path);
    // Opens a mission from bytes kept for it elsewhere (a recovery copy) as
    // an unsaved mission of `path`. Only with no mission open; on refusal
    // nothing is shown and `refusal` holds the loader's message.
    bool RestoreMission(const Bytes& bytes, const QString& path, LoadMessage& refusal);

    // The "&File" menu and its entries (index = the entry's index).
    QMenu* fileMenu() const { return mnuItem_[0]; }
    QAction* fileItem(int index) const {
        return index >= 0 && index < 9 ? fileItem_[static_cast<std::size_t>(index)] : nullptr;
    }

    // The end of the program, once its event loop has returned and the
    // window has closed: what destroying the window would leave behind
    // outside the process is done now (the windows it owns and the objects
    // that keep files, such as the recovery copy, are destroyed as usual),
    // and the window itself, with its hundreds of widgets, is let go with
    // the process instead of being taken apart one by one. Returns true
    // then: the window still refers to its session, which must stay too.
    // A build with a leak checker takes the window down as usual (false).
    static bool ReleaseAtExit(std::unique_ptr<MainWindow>& window);

    // "&About QMR": the title screen as a modal About box.
    void ShowAbout();

    // Menu check handlers of the Mission and Briefing menus.
    void SelectPilotSurvival(int index);
    void SelectPersonnel(int index);

    // The toolbar buttons IDmainbutton(0), (1), (3).
    QPushButton* mainButton(int index) const;
    QPushButton* undoButton() const { return undoButton_; }
    QPushButton* redoButton() const { return redoButton_; }

signals:
    // The mission was read from or written to the file at `path`: it
    // matches that file now.
    void missionOpened(const QString& path);
    void missionSaved(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildTopBars();
    void BuildTabs();
    void BuildMenus();
    void ConnectCommands();
    // How the window shows what the file commands did.
    FileCommandHooks FileHooks();
    void OnMainButton(int index, bool pressed);
    Session& session_;
    Prompts& prompts_;
    MissionEditor editor_;
    FileCommands files_;

    // Top bar status panels and the tabs.
    QLabel* platformPanel_ = nullptr;   // IDrelayFormat
    QLabel* fileTitlePanel_ = nullptr;  // IDrelayA
    QLabel* craftTypePanel_ = nullptr;  // IDrelayC
    QTabWidget* mainTabs_ = nullptr;

    // Menu entries (index = the entry's index).
    std::array<QAction*, 9> fileItem_{};
    std::array<QAction*, 10> missionItem_{};
    std::array<QAction*, 2> pilotItem_{};
    std::array<QAction*, 7> briefingItem_{};
    std::array<QAction*, 4> personnelItem_{};
    std::array<QAction*, 4> gridItem_{};
    std::array<QAction*, 8> brfMapItem_{};
    std::array<QAction*, 7> zoomItem_{};
    std::array<QMenu*, 5> mnuItem_{};  // &File, &Mission, &Briefing, &Grid, &Help

    std::array<QPushButton*, 4> mainButtons_{};  // index 2 unused
    // Undo and redo, beside Save; their shortcuts work wherever the focus is
    // not in a box that undoes its own typing.
    QPushButton* undoButton_ = nullptr;
    QPushButton* redoButton_ = nullptr;
    void UpdateHistoryButtons();
    // The Mission and Briefing menus' check marks, from the document.
    void ShowMissionChecks();
    QWidget* mapArea_ = nullptr;
    QWidget* listArea_ = nullptr;
    QWidget* generalPage_ = nullptr;
    QWidget* unknownsPage_ = nullptr;
    QAction* aboutItem_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    bool fatalClose_ = false;
};

}  // namespace qmr

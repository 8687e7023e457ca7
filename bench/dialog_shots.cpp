// Renders every flight group and mission dialog on both games, opened on a real-looking
// mission, and the mission map window in its layouts and views, to PNG files
// for a person to look at, and saves the two missions beside them
// (showcase-tie.tie, showcase-xvt.tie) for opening in the editor:
//   qmr_dialog_shots OUT-FOLDER
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>
#include <vector>

#include "document/mission_file.h"
#include "editor/mission_editor.h"
#include "flightgroup/detail_editors.h"
#include "briefing/briefing_editors.h"
#include "mission/mission_editors.h"
#include "showcase_mission.h"
#include "views/problems_window.h"
#include "views/flight_group_table.h"
#include "editor/core/roster_ops.h"
#include "views/map_window.h"
#include "views/briefing_player.h"

// Writes both games' showcase missions and PNG shots of their dialogs, map window, flight group
// table, Problems window and briefing player into the folder named by the first argument, printing
// each image's path. It returns 2 when no folder is given and 1 when a mission file cannot be
// written.
int main(int argc, char** argv) {
    // The offscreen platform is set only when QT_QPA_PLATFORM is unset or empty, so a platform
    // chosen by the caller still wins. The variable must be set before QApplication is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: qmr_dialog_shots OUT-FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates missing parent folders and succeeds when the folder already exists. Its
    // result is not checked here, so a failure shows up first at the mission write.
    QDir().mkpath(out.path());
    for (qmr::Platform platform : {qmr::Platform::TieFighter, qmr::Platform::Xvt}) {
        auto session = std::make_unique<qmr::Session>();
        qmr::bench::MakeShowcaseMission(*session, platform, 12);
        // The roster's current index is set to 4 before the editor and its dialogs are built on
        // this session.
        session->roster.currentIndex = 4;
        const qmr::SaveResult saved = qmr::BuildMissionFile(session->doc, session->state);
        QFile mission(out.filePath(platform == qmr::Platform::Xvt ? "showcase-xvt.tie"
                                                                  : "showcase-tie.tie"));
        // The write must return exactly the buffer's size. A refused save, a failed open or a
        // short write ends the program with 1, and files already written stay in the folder.
        if (!saved.ok || !mission.open(QIODevice::WriteOnly) ||
            mission.write(reinterpret_cast<const char*>(saved.bytes.data()),
                          static_cast<qint64>(saved.bytes.size())) !=
                static_cast<qint64>(saved.bytes.size())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(mission.fileName()));
            return 1;
        }
        qmr::bench::QuietPrompts prompts;
        qmr::MissionEditor editor(*session, prompts);
        std::vector<std::unique_ptr<QDialog>> dialogs;
        // Builds detail editors 6 to 13 and the listed mission, description and briefing editors
        // before any is shown. A factory that returns null is skipped in the loop below.
        for (int k = 6; k <= 13; ++k) dialogs.push_back(qmr::MakeDetailEditor(editor, k, nullptr));
        for (int item : {3, 4, 6, 7, 9}) dialogs.push_back(qmr::MakeMissionEditor(editor, item, nullptr));
        dialogs.push_back(qmr::MakeDescriptionEditor(editor, nullptr));
        for (int item : {2, 3, 5}) dialogs.push_back(qmr::MakeBriefingEditor(editor, item, nullptr));
        for (std::unique_ptr<QDialog>& dialog : dialogs) {
            if (!dialog) continue;
            dialog->show();
            // processEvents lets the shown dialog lay out and paint before grab. Each file is
            // named from the dialog's object name plus -tie or -xvt, so the two games' shots of
            // one dialog sit side by side.
            QCoreApplication::processEvents();
            const QString file = out.filePath(QStringLiteral("%1-%2.png")
                                                  .arg(dialog->objectName())
                                                  .arg(platform == qmr::Platform::Xvt ? "xvt" : "tie"));
            dialog->grab().save(file);
            std::printf("%s\n", qPrintable(file));
        }
        {
        // The map window: the initial layout with the current path, every
        // path, the side view and the (first team's) briefing layout.
        const char* const game = platform == qmr::Platform::Xvt ? "xvt" : "tie";
        qmr::MapWindow map(editor);
        map.resize(900, 680);
        map.show();
        QCoreApplication::processEvents();
        // Fit runs once the shown window's pending events are handled. Each shot flushes events
        // again, so the toggled state is painted before the grab.
        map.Fit();
        // Files are named missionMap-NAME-GAME.png; for example, shoot("side") on TIE Fighter
        // writes missionMap-side-tie.png.
        const auto shoot = [&](const char* name) {
            QCoreApplication::processEvents();
            const QString file = out.filePath(QStringLiteral("missionMap-%1-%2.png").arg(name, game));
            map.grab().save(file);
            std::printf("%s\n", qPrintable(file));
        };
        shoot("initial");
        map.allPathsBox()->setChecked(true);
        shoot("all-paths");
        map.planeList()->setCurrentIndex(1);
        shoot("side");
        // The plane and all-paths choices are put back before the layout changes, so the briefing
        // shot differs from the initial one only in its layout.
        map.planeList()->setCurrentIndex(0);
        map.allPathsBox()->setChecked(false);
        map.layoutList()->setCurrentIndex(1);
        shoot("briefing");
        }
        {
        // The flight group table, sorted by craft, two rows selected.
        qmr::ResetListView(session->roster, platform, qmr::kRosterLastRow);
        qmr::FlightGroupTable table(editor, nullptr);
        table.resize(1280, 520);
        table.show();
        // Recount runs on the shown table, then the sort and the row selection are applied.
        // processEvents paints that state before the grab.
        table.Recount();
        table.view()->sortByColumn(static_cast<int>(qmr::FlightGroupColumn::Craft), Qt::AscendingOrder);
        table.view()->selectRow(2);
        QCoreApplication::processEvents();
        const QString file =
            out.filePath(QStringLiteral("frmFlightGroups-%1.png").arg(platform == qmr::Platform::Xvt ? "xvt" : "tie"));
        table.grab().save(file);
        std::printf("%s\n", qPrintable(file));
        }
        // The Problems window after a Remove shifted the flight groups
        // behind the removed one.
        qmr::ReferenceWatch watch(editor);
        editor.selectFlightGroup(3);
        editor.removeFlightGroup();
        qmr::ProblemsWindow problems(editor, watch, nullptr);
        problems.show();
        problems.Refresh();
        QCoreApplication::processEvents();
        const QString file =
            out.filePath(QStringLiteral("frmProblems-%1.png").arg(platform == qmr::Platform::Xvt ? "xvt" : "tie"));
        problems.grab().save(file);
        std::printf("%s\n", qPrintable(file));
        // The briefing player at a few moments of the briefing.
        session->state.fileNumber = 1;
        qmr::BriefingPlayer player(editor);
        player.resize(760, 760);
        // goTo(0, -1) runs before the player is shown. Each seek tick is carried in the file name;
        // for example, tick 70 on XvT gives IDbriefingPlayer-70-xvt.png.
        player.goTo(0, -1);
        player.show();
        for (int tick : {5, 70, 120, 315}) {
            player.seek(tick);
            QCoreApplication::processEvents();
            const QString file = out.filePath(QStringLiteral("IDbriefingPlayer-%1-%2.png")
                                                  .arg(tick)
                                                  .arg(platform == qmr::Platform::Xvt ? "xvt" : "tie"));
            player.grab().save(file);
            std::printf("%s\n", qPrintable(file));
        }
    }
    // 100 flight groups, every path shown.
    for (qmr::Platform platform : {qmr::Platform::TieFighter, qmr::Platform::Xvt}) {
        auto session = std::make_unique<qmr::Session>();
        qmr::bench::MakeShowcaseMission(*session, platform, 100);
        session->roster.currentIndex = 4;
        qmr::bench::QuietPrompts prompts;
        qmr::MissionEditor editor(*session, prompts);
        qmr::MapWindow map(editor);
        map.resize(900, 680);
        map.show();
        QCoreApplication::processEvents();
        map.Fit();
        map.allPathsBox()->setChecked(true);
        QCoreApplication::processEvents();
        const QString file = out.filePath(QStringLiteral("missionMap-100-%1.png")
                                              .arg(platform == qmr::Platform::Xvt ? "xvt" : "tie"));
        map.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}

// The editor, started as `quillmar` starts (title screen, main window,
// recovery offer, command line's file), with the person replaced by this
// program's options: for the tests that run the editor as a process of its
// own, kill it and start it again. Built with the tests only.
//
//   qmr_editor_driver [options] [FILE...]
//     --state DIR       the recovery folder
//     --settings FILE   the settings file (recent missions)
//     --answer A        the answer to a recovery offer: yes, no or cancel
//     --log FILE        every message shown, as "title|text" lines
//     --edit TEXT       once ready, types TEXT into "Flight Name:" and
//                       writes the bytes Save would write to --expect FILE
//     --expect FILE
//     --wait-copy       then waits until the recovery copy is on disk
//     --dump FILE       the bytes Save would write now, and FILE.txt with
//                       the file path, dirty and the window's mark
//     --quit            closes the window, answering "No" to the
//                       unsaved-changes prompt
//     --crash           ends at once, as a crash would (SIGKILL to itself)
// Prints "pid=N" (its process id) and "ready" on standard output when done;
// without --quit or --crash it keeps running until it is killed.
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>

#include <unistd.h>

#include "app/editor_startup.h"
#include "document/mission_file.h"
#include "editor/prompts.h"
#include "editor/session.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recovery.h"
#include "mainwindow/title_screen.h"

namespace {

class DriverPrompts : public qmr::Prompts {
public:
    QString log;
    QMessageBox::StandardButton recoveryAnswer = QMessageBox::Cancel;

    QMessageBox::StandardButton showMessage(QWidget*, const QString& title, const QString& text,
                                            QMessageBox::Icon,
                                            QMessageBox::StandardButtons buttons) override {
        if (!log.isEmpty()) {
            QFile file(log);
            if (file.open(QIODevice::Append)) {
                QString line = title + QLatin1Char('|') + text;
                line.replace(QLatin1Char('\n'), QLatin1Char(' '));
                file.write(line.toUtf8() + '\n');
            }
        }
        if (buttons & QMessageBox::Cancel && buttons & QMessageBox::Yes) return recoveryAnswer;
        if (buttons & QMessageBox::Ok) return QMessageBox::Ok;
        return QMessageBox::NoButton;
    }
    std::optional<QString> chooseFile(QWidget*, const qmr::FileDialogRequest&) override {
        return std::nullopt;
    }
    int runModal(QDialog* dialog) override {
        // The unsaved-changes prompt: "No".
        if (auto* no = dialog->findChild<QPushButton*>(QStringLiteral("IDbutton(1)"))) no->click();
        return dialog->result();
    }
    QAction* popupMenu(QMenu*, const QPoint&) override { return nullptr; }
};

bool WriteSaveBytes(qmr::Session& session, const QString& path) {
    // Built from a copy: the writer recomputes derived words.
    auto doc = std::make_unique<qmr::MissionDocument>(session.doc);
    qmr::SessionState state = session.state;
    const qmr::SaveResult built = qmr::BuildMissionFile(*doc, state);
    QFile file(path);
    return built.ok && file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(built.bytes.data()),
                      static_cast<qint64>(built.bytes.size())) ==
               static_cast<qint64>(built.bytes.size());
}

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption state("state", "", "DIR"), settingsFile("settings", "", "FILE"),
        answer("answer", "", "A"), log("log", "", "FILE"), edit("edit", "", "TEXT"),
        expect("expect", "", "FILE"), waitCopy("wait-copy"), dump("dump", "", "FILE"),
        quit("quit"), crash("crash");
    parser.addOptions({state, settingsFile, answer, log, edit, expect, waitCopy, dump, quit, crash});
    parser.process(app);

    DriverPrompts prompts;
    prompts.log = parser.value(log);
    const QString a = parser.value(answer);
    prompts.recoveryAnswer = a == "yes" ? QMessageBox::Yes
                             : a == "no" ? QMessageBox::No
                                         : QMessageBox::Cancel;
    auto session = std::make_unique<qmr::Session>();
    session->programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    std::unique_ptr<QSettings> settings;
    if (parser.isSet(settingsFile))
        settings = std::make_unique<QSettings>(parser.value(settingsFile), QSettings::IniFormat);

    qmr::StartupOptions options;
    const qmr::FileArgument file = qmr::ChooseFileArgument(parser.positionalArguments());
    if (!file.note.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(file.note));
    options.file = file.file;
    options.recoveryFolder = parser.isSet(state) ? parser.value(state) : QString();
    options.settings = settings.get();
    int rc = 0;
    {
        qmr::EditorStartup startup(*session, prompts, options);
        QObject::connect(&startup, &qmr::EditorStartup::ready, [&](qmr::MainWindow* window) {
            if (parser.isSet(edit)) {
                window->findChild<QTabWidget*>(QStringLiteral("IDmainTabs"))->setCurrentIndex(1);
                auto* box = window->findChild<QLineEdit*>(QStringLiteral("IDcargo(0)"));
                box->setFocus();
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Delete);
                QTest::keyClicks(box, parser.value(edit));
                if (parser.isSet(expect) && !WriteSaveBytes(*session, parser.value(expect)))
                    Say("expect failed");
            }
            auto finish = [&, window] {
                if (parser.isSet(dump)) {
                    QCoreApplication::processEvents();
                    const QString out = parser.value(dump);
                    if (session->missionOpen()) WriteSaveBytes(*session, out);
                    QFile facts(out + QStringLiteral(".txt"));
                    if (facts.open(QIODevice::WriteOnly))
                        facts.write(QStringLiteral("path=%1\ndirty=%2\nmodified=%3\n")
                                        .arg(QFile::decodeName(session->state.filePath.c_str()))
                                        .arg(session->state.dirty)
                                        .arg(window->isWindowModified() ? 1 : 0)
                                        .toUtf8());
                }
                Say(qPrintable(QStringLiteral("pid=%1").arg(QCoreApplication::applicationPid())));
                Say("ready");
                if (parser.isSet(crash)) ::kill(::getpid(), SIGKILL);
                if (parser.isSet(quit)) window->close();
            };
            if (!parser.isSet(waitCopy) || !startup.recovery() || !startup.recovery()->active()) {
                finish();
                return;
            }
            // The copy is written by the recovery's own timer and thread.
            auto* poll = new QTimer(window);
            QObject::connect(poll, &QTimer::timeout, [poll, &startup, finish] {
                if (!QFileInfo::exists(startup.recovery()->copyPath())) return;
                poll->stop();
                finish();
            });
            poll->start(20);
        });
        startup.Start();
        QTimer::singleShot(0, [&startup] { startup.titleScreen()->continueButton()->click(); });
        rc = app.exec();
        if (startup.Finish()) (void)session.release();
    }
    return rc;
}

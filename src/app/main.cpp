// The Quillmar editor: the title screen, then the main window; a mission
// file named on the command line opens once the main window shows.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QSettings>
#include <QTextStream>
#include <memory>

#include "app/editor_startup.h"
#include "editor/session.h"
#include "mainwindow/qt_prompts.h"
#include "mainwindow/recovery.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Quillmar");
    QApplication::setApplicationName("Quillmar");
    QApplication::setApplicationVersion(QMR_VERSION);
    QApplication::setDesktopFileName("quillmar");
    QApplication::setWindowIcon(QIcon::fromTheme("quillmar"));

    QCommandLineParser parser;
    parser.setApplicationDescription("Mission editor for TIE Fighter and X-Wing vs. TIE Fighter");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("FILE", "The mission file to open.", "[FILE]");
    parser.process(app);
    const qmr::FileArgument file = qmr::ChooseFileArgument(parser.positionalArguments());
    if (!file.note.isEmpty()) QTextStream(stderr) << file.note << Qt::endl;

    auto session = std::make_unique<qmr::Session>();
    session->programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    session->lastFolder = QFile::encodeName(QDir::currentPath()).toStdString();
    qmr::QtPrompts prompts;
    QSettings settings;

    qmr::StartupOptions options;
    options.file = file.file;
    options.recoveryFolder = qmr::MissionRecovery::DefaultFolder();
    options.settings = &settings;
    int rc = 0;
    {
        qmr::EditorStartup startup(*session, prompts, options);
        startup.Start();
        rc = app.exec();
        // The window, let go with the process, works on the session.
        if (startup.Finish()) (void)session.release();
    }
    return rc;
}

// Start-up as a whole process: `qmr_startup_probe editor` starts the editor's
// main window as the program does, shows it, lets it paint and exits as the
// program does (the window let go with the process);
// `qmr_startup_probe bare` does the same with a bare window of the same size,
// `qmr_startup_probe label` with a bare window that shows one line of text
// (so that it loads the fonts, as any window with text must).
// Time the two with any process timer, e.g.
//   QT_QPA_PLATFORM=offscreen hyperfine 'qmr_startup_probe editor' 'qmr_startup_probe bare'
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <memory>

#include "mainwindow/main_window.h"
#include "mainwindow/qt_prompts.h"
#include "editor/session.h"

int main(int argc, char** argv) {
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
    QApplication app(argc, argv);
    std::unique_ptr<qmr::Session> session;
    std::unique_ptr<qmr::QtPrompts> prompts;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<qmr::MainWindow> mainWindow;
    if (bare || label) {
        window = std::make_unique<QWidget>();
        window->setFixedSize(900, 588);
        if (label) new QLabel(QStringLiteral("Quillmar"), window.get());
        window->show();
    } else {
        session = std::make_unique<qmr::Session>();
        prompts = std::make_unique<qmr::QtPrompts>();
        mainWindow = std::make_unique<qmr::MainWindow>(*session, *prompts);
        mainWindow->show();
    }
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int rc = app.exec();
    if (mainWindow) {
        mainWindow->close();
        if (qmr::MainWindow::ReleaseAtExit(mainWindow)) (void)session.release();
    }
    return rc;
}

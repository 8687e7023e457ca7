// The Quillmar editor: the title screen, then the main window.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <memory>

#include "mainwindow/main_window.h"
#include "mainwindow/qt_prompts.h"
#include "editor/session.h"
#include "mainwindow/title_screen.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillmar");
    QApplication::setApplicationVersion(QMR_VERSION);
    QApplication::setDesktopFileName("quillmar");
    QApplication::setWindowIcon(QIcon::fromTheme("quillmar"));

    auto session = std::make_unique<qmr::Session>();
    session->programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    qmr::QtPrompts prompts;

    std::unique_ptr<qmr::MainWindow> window;
    auto* title = new qmr::TitleScreen(false);
    title->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(title, &qmr::TitleScreen::continued, [&] {
        window = std::make_unique<qmr::MainWindow>(*session, prompts);
        window->show();
    });
    title->show();
    const int rc = app.exec();
    window.reset();
    return rc;
}

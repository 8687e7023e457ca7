// A real main window on a session of its own, with scripted prompts and a
// folder for the files it makes: what the tests that drive the whole
// editor start from.
#pragma once

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "editor/session.h"
#include "mainwindow/main_window.h"
#include "support/fake_prompts.h"

namespace qmr::testing {

struct MainWindowHarness {
    std::unique_ptr<Session> session = std::make_unique<Session>();
    FakePrompts prompts;
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;

    // Builds the window, new missions going to the harness's folder; shows
    // it unless told not to. False when the folder could not be made.
    bool StartWindow(bool show = true) {
        if (!dir.isValid()) return false;
        session->programFolder = QFile::encodeName(dir.path()).toStdString();
        window = std::make_unique<MainWindow>(*session, prompts);
        if (show) window->show();
        return true;
    }

    // File > New with the game chosen in the new-mission dialog.
    bool NewMissionOf(Platform platform) {
        const int button = platform == Platform::Xvt ? 1 : 0;
        prompts.modalScripts.push_back([button](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("Command1(%1)").arg(button))->click();
        });
        return window->NewMission();
    }
};

}  // namespace qmr::testing

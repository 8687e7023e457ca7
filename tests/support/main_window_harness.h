// A real main window on a session of its own, with scripted prompts and a
// folder for the files it makes: what the tests that drive the whole
// editor start from.
#pragma once

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "document/mission_file.h"
#include "editor/session.h"
#include "mainwindow/main_window.h"
#include "support/fake_prompts.h"
#include "support/form_helpers.h"

namespace qmr::testing {

// What Save would write for the open mission (from a copy: the writer
// recomputes derived words).
inline std::vector<std::uint8_t> SaveBytes(const Session& session) {
    auto doc = std::make_unique<MissionDocument>(session.doc);
    SessionState state = session.state;
    const SaveResult built = BuildMissionFile(*doc, state);
    EXPECT_TRUE(built.ok) << built.error;
    return {built.bytes.begin(), built.bytes.end()};
}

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

    // Chooses the menu entry with this objectName, which must be there and
    // enabled.
    void Trigger(const QString& name) {
        auto* action = window->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        ASSERT_TRUE(action->isEnabled()) << name.toStdString();
        action->trigger();
    }

    // Save As `file` in the harness's folder, Close, Open it again and Save:
    // the bytes of the first save, after checking that the second writes the
    // same and that nothing was reported.
    std::vector<std::uint8_t> SaveAsAndReopen(const QString& file) {
        const QString path = dir.filePath(file);
        prompts.fileAnswers.push_back(path);
        Trigger("fileItem(4)");
        EXPECT_EQ(session->state.dirty, 0);
        const std::vector<std::uint8_t> first = ReadFileBytes(path);
        Trigger("fileItem(2)");
        prompts.fileAnswers.push_back(path);
        Trigger("fileItem(1)");
        EXPECT_TRUE(session->missionOpen());
        Trigger("fileItem(3)");
        EXPECT_EQ(ReadFileBytes(path), first);
        EXPECT_TRUE(prompts.messages.empty());
        return first;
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

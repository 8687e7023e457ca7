// The main window shown on a mission opened from a file, as the window
// benchmarks start from: the bytes written to a folder of the run's own,
// File > Open answered with that file, the window painted.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "document/bytes.h"
#include "document/mission_file.h"
#include "mainwindow/main_window.h"
#include "showcase_mission.h"

namespace qmr::bench {

class WindowOnMission {
public:
    // Skips the benchmark (ok() false) when the file cannot be written, the
    // mission does not open or it does not hold `flightGroups` flight groups.
    WindowOnMission(benchmark::State& state, const Bytes& bytes, int flightGroups) {
        prompts_.path = dir_.filePath("mission.tie");
        QFile f(prompts_.path);
        if (bytes.empty() || !f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the mission file");
            return;
        }
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        f.close();
        session_ = std::make_unique<Session>();
        session_->programFolder = QFile::encodeName(dir_.path()).toStdString();
        window_ = std::make_unique<MainWindow>(*session_, prompts_);
        window_->move(0, 0);
        window_->show();
        Settle();
        if (!window_->OpenMission() || session_->doc.flightGroupCount(session_->platform()) != flightGroups) {
            state.SkipWithError("the mission did not open");
            return;
        }
        state.SetLabel(session_->platform() == Platform::Xvt ? "XvT" : "TIE Fighter");
        Settle();
        ok_ = true;
    }
    ~WindowOnMission() {
        if (window_) {
            session_->state.dirty = 0;  // nothing to ask on the way out
            window_->close();
        }
    }
    WindowOnMission(const WindowOnMission&) = delete;
    WindowOnMission& operator=(const WindowOnMission&) = delete;

    bool ok() const { return ok_; }
    MainWindow& window() { return *window_; }
    Session& session() { return *session_; }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Delivers the posted events, then paints whatever is dirty in the main
    // window and in `other`, as the window system's next update request would.
    void Settle(QWidget* other = nullptr) {
        QCoreApplication::processEvents();
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window_.get(), &update);
        if (other) {
            QEvent again(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(other, &again);
        }
    }

private:
    QTemporaryDir dir_;
    QuietPrompts prompts_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<MainWindow> window_;
    bool ok_ = false;
};

// The showcase mission of 100 flight groups as its file holds it; empty
// when it cannot be written.
inline Bytes ShowcaseBytes(Platform platform) {
    Session made;
    MakeShowcaseMission(made, platform, 100);
    const SaveResult saved = BuildMissionFile(made.doc, made.state);
    return saved.ok ? saved.bytes : Bytes();
}

// The main window with the showcase mission of the benchmark's game (its
// argument: 1 TIE Fighter, 2 XvT) opened from a file, shown and painted,
// flight group 5 current.
class ShowcaseWindow : public WindowOnMission {
public:
    explicit ShowcaseWindow(benchmark::State& state)
        : WindowOnMission(state, ShowcaseBytes(static_cast<Platform>(state.range(0))), 100) {
        if (!ok()) return;
        window().editor().selectFlightGroup(4);
        Settle();
    }
};

}  // namespace qmr::bench

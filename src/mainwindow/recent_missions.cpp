/*
 * RecentMissions keeps at most kMaxEntries normalised paths, newest first. They are stored under
 * one settings key and shown through a fixed set of actions inserted in the File menu before
 * fileItem(8). The constructor loads the list, builds every action and the separator once, and
 * then follows the window's opens and saves through Add. Each change to the list is written by
 * Store and then redrawn by ShowEntries. OpenEntry hands the path to the window and drops files
 * that have gone.
 */
#include "mainwindow/recent_missions.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "mainwindow/main_window.h"

namespace qmr {

namespace {

constexpr const char* kSettingsKey = "recentMissions";

// One form of a path, so that the same file is one entry.
QString Normalised(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// "&1 name.tie": a file name's own ampersands are shown, not taken as keys.
QString Caption(int index, const QString& shown) {
    QString text = shown;
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    // For index 0 and "a&b.tie" this gives "&1 a&&b.tie", which is shown as "1 a&b.tie" with 1 as
    // the key.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(text);
}

}  // namespace

RecentMissions::RecentMissions(MainWindow& window, QSettings& settings)
    : QObject(&window), window_(window), settings_(settings) {
    // Stored paths are normalised again. Empty ones and repeats are dropped, the stored order is
    // kept, and only the first eight are read.
    for (const QString& path : settings_.value(kSettingsKey).toStringList()) {
        const QString clean = Normalised(path);
        if (!path.isEmpty() && !entries_.contains(clean) && entries_.size() < kMaxEntries)
            entries_.append(clean);
    }
    QMenu* file = window_.fileMenu();
    // Unused slots are hidden, not removed, so each action keeps its index for the program's whole
    // life.
    for (int i = 0; i < kMaxEntries; ++i) {
        auto* action = new QAction(file);
        action->setObjectName(QStringLiteral("recentItem(%1)").arg(i));
        // The lambda captures the slot, not a path, so a click opens whatever entry that slot
        // holds at the time.
        connect(action, &QAction::triggered, this, [this, i] { OpenEntry(i); });
        // Each action is inserted before the same item, so the actions keep their order and the
        // separator goes below them.
        file->insertAction(window_.fileItem(8), action);
        actions_.push_back(action);
    }
    separator_ = new QAction(file);
    separator_->setObjectName(QStringLiteral("recentSeparator"));
    separator_->setSeparator(true);
    file->insertAction(window_.fileItem(8), separator_);
    ShowEntries();
    connect(&window_, &MainWindow::missionOpened, this, &RecentMissions::Add);
    connect(&window_, &MainWindow::missionSaved, this, &RecentMissions::Add);
}

void RecentMissions::Add(const QString& path) {
    if (path.isEmpty()) return;
    const QString clean = Normalised(path);
    // Adding an entry moves it to the front: with [a, b, c], Add(b) gives [b, a, c]. A ninth entry
    // pushes out the oldest.
    entries_.removeAll(clean);
    entries_.prepend(clean);
    while (entries_.size() > kMaxEntries) entries_.removeLast();
    Store();
    ShowEntries();
}

bool RecentMissions::OpenEntry(int index) {
    if (index < 0 || index >= entries_.size()) return false;
    const QString path = entries_[index];
    if (window_.OpenMissionFile(path)) return true;
    // Refused (the message has been shown): a file that is gone leaves the
    // list; one that is there but did not load stays.
    if (!QFileInfo::exists(path)) Remove(path);
    return false;
}

void RecentMissions::Remove(const QString& path) {
    if (entries_.removeAll(path) == 0) return;
    Store();
    ShowEntries();
}

void RecentMissions::Store() {
    settings_.setValue(kSettingsKey, entries_);
    // sync writes the list out at once instead of waiting for QSettings to do it later.
    settings_.sync();
}

void RecentMissions::ShowEntries() {
    // The file name, or the whole path where two entries share a name.
    QStringList names;
    for (const QString& path : entries_) names.append(QFileInfo(path).fileName());
    for (int i = 0; i < kMaxEntries; ++i) {
        QAction* action = actions_[static_cast<std::size_t>(i)];
        if (i >= entries_.size()) {
            action->setVisible(false);
            action->setText(QString());
            action->setStatusTip(QString());
            continue;
        }
        const QString native = QDir::toNativeSeparators(entries_[i]);
        const QString& name = names[i];
        // With "x/m.tie" and "y/m.tie" both listed, each shows its whole path. A path with no file
        // name also shows in full.
        action->setText(Caption(i, names.count(name) > 1 || name.isEmpty() ? native : name));
        action->setStatusTip(native);
        action->setToolTip(native);
        action->setVisible(true);
    }
    separator_->setVisible(!entries_.isEmpty());
}

}  // namespace qmr

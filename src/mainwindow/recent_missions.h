// The missions opened or saved last, newest first, in the "&File" menu just
// above "E&xit"; each opens as File > Open would with that file chosen.
// The list is kept in the program's settings between runs.
#pragma once

#include <QObject>
#include <QStringList>
#include <vector>

class QAction;
class QSettings;

namespace qmr {

class MainWindow;

class RecentMissions : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 8;

    // Reads the list from `settings`, which must outlive this object, and
    // follows the window's opens and saves.
    RecentMissions(MainWindow& window, QSettings& settings);

    QStringList entries() const { return entries_; }
    // The menu entries, newest first (objectNames "recentItem(0)" ...).
    const std::vector<QAction*>& actions() const { return actions_; }

    // Puts `path` first (it leaves its old place) and keeps the newest eight.
    void Add(const QString& path);
    // Opens entry `index`; a file that no longer exists leaves the list
    // after the refusal was shown.
    bool OpenEntry(int index);

private:
    void Remove(const QString& path);
    void Store();
    void ShowEntries();

    MainWindow& window_;
    QSettings& settings_;
    QStringList entries_;
    std::vector<QAction*> actions_;
    QAction* separator_ = nullptr;
};

}  // namespace qmr

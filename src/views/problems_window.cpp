#include "views/problems_window.h"

#include <QAction>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include "editor/mission_editor.h"
#include "editor/qt_text.h"
#include "views/problem_navigation.h"

namespace qmr {

namespace {

constexpr int kPathRole = Qt::UserRole;        // a finding's path
constexpr int kReferenceRole = Qt::UserRole + 1;  // a reference row's index; -1 for a finding

QString Utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString Counted(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

}  // namespace

// ------------------------------------------------------------ reference rows

ReferenceWatch::ReferenceWatch(MissionEditor& editor, QObject* parent) : QObject(parent), editor_(editor) {
    connect(&editor_, &MissionEditor::flightGroupsShifted, this, &ReferenceWatch::OnShifted);
    connect(&editor_, &MissionEditor::missionReplaced, this, [this] {
        rows_.clear();
        emit rowsChanged();
    });
}

void ReferenceWatch::OnShifted(const FlightGroupShift& shift) {
    const QUndoStack& history = editor_.history();
    const int index = history.index();
    const QUndoCommand* step = index > 0 ? history.command(index - 1) : nullptr;
    const auto changed = ChangedReferences(editor_.doc(), editor_.platform(), shift);
    if (changed.empty()) return;
    for (const ChangedReference& c : changed) rows_.push_back(Row{c, step, index, false});
    emit rowsAdded();
    emit rowsChanged();
}

bool ReferenceWatch::Stands(const Row& row) const {
    if (row.kept) return false;
    const QUndoStack& history = editor_.history();
    // The change is undone, or its step is no longer in the history.
    if (history.index() < row.stepIndex || row.stepIndex < 1 || row.stepIndex > history.count() ||
        history.command(row.stepIndex - 1) != row.step)
        return false;
    const FlightGroupReference& ref = row.change.ref;
    if (ReadFlightGroupReference(editor_.doc(), editor_.platform(), ref) != ref.value) return false;
    // A later Insert or Remove moved the owner: the site is another flight
    // group's now.
    if (ref.owner == PlaceOwner::FlightGroup) {
        const auto names = FlightGroupNames(editor_.doc(), editor_.platform());
        if (ref.number >= static_cast<int>(names.size()) ||
            names[static_cast<std::size_t>(ref.number)] != row.change.ownerName)
            return false;
    }
    return true;
}

std::vector<int> ReferenceWatch::standingRows() const {
    std::vector<int> shown;
    for (int i = 0; i < rowCount(); ++i)
        if (Stands(rows_[static_cast<std::size_t>(i)])) shown.push_back(i);
    return shown;
}

namespace {

// The record that holds a reference.
EditedRecord RecordOf(const FlightGroupReference& ref) {
    switch (ref.owner) {
        case PlaceOwner::FlightGroup: return EditedRecord::flightGroup(ref.number);
        case PlaceOwner::Message: return EditedRecord::message(ref.number);
        case PlaceOwner::TieGlobalGoal: return EditedRecord::globalGoal(0, ref.number);
        case PlaceOwner::TeamGlobalGoal: return EditedRecord::globalGoal(ref.number, ref.sub);
        case PlaceOwner::Briefing: return EditedRecord::briefing(ref.number, ref.offset);
        case PlaceOwner::PreQuestion:
        case PlaceOwner::PostQuestion:
        case PlaceOwner::Mission: break;
    }
    return EditedRecord::mission();
}

}  // namespace

bool ReferenceWatch::pointBack(int i) {
    if (i < 0 || i >= rowCount()) return false;
    const Row& row = rows_[static_cast<std::size_t>(i)];
    if (!Stands(row) || row.change.pointBack < 0 || !editor_.isFlightGroup(row.change.pointBack)) return false;
    {
        const auto edit = editor_.edit(RecordOf(row.change.ref));
        if (!WriteFlightGroupReference(editor_.doc(), editor_.platform(), row.change.ref,
                                       row.change.pointBack))
            return false;
    }
    // The parts that show the owner show it again.
    if (row.change.ref.owner == PlaceOwner::FlightGroup) editor_.selectFlightGroup(editor_.currentFlightGroup());
    emit rowsChanged();
    return true;
}

void ReferenceWatch::keep(int i) {
    if (i < 0 || i >= rowCount()) return;
    rows_[static_cast<std::size_t>(i)].kept = true;
    emit rowsChanged();
}

// ------------------------------------------------------------------ window

ProblemsWindow::ProblemsWindow(MissionEditor& editor, ReferenceWatch& watch, QWidget* parent)
    : QWidget(parent, Qt::Window), editor_(editor), watch_(watch) {
    setObjectName(QStringLiteral("frmProblems"));
    setWindowTitle(QStringLiteral("Problems"));
    auto* column = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("IDproblemsSummary"));
    column->addWidget(summary_);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("IDproblems"));
    list_->setColumnCount(4);
    list_->setHeaderLabels({QString(), QStringLiteral("Where"), QStringLiteral("Problem"), QString()});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    list_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    list_->setColumnWidth(1, 300);
    column->addWidget(list_);
    resize(900, 320);

    timer_.setSingleShot(true);
    timer_.setInterval(kRecheckDelayMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (isVisible()) Refresh();
    });
    connect(list_, &QTreeWidget::itemActivated, this, &ProblemsWindow::OnActivated);
    // Undo and redo here too, as in the main window.
    auto* undo = new QAction(this);
    undo->setShortcuts(QKeySequence::Undo);
    connect(undo, &QAction::triggered, &editor_, &MissionEditor::undo);
    auto* redo = new QAction(this);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(redo, &QAction::triggered, &editor_, &MissionEditor::redo);
    addAction(undo);
    addAction(redo);
    connect(&editor_, &MissionEditor::edited, this, &ProblemsWindow::Schedule);
    connect(&editor_, &MissionEditor::documentRestored, this, &ProblemsWindow::Schedule);
    connect(&editor_, &MissionEditor::missionReplaced, this, &ProblemsWindow::Schedule);
    connect(&editor_, &MissionEditor::flightGroupsChanged, this, &ProblemsWindow::Schedule);
    connect(&watch_, &ReferenceWatch::rowsChanged, this, &ProblemsWindow::Schedule);
}

void ProblemsWindow::Schedule() {
    stale_ = true;
    // Only a key's worth of work here: the check waits for a pause.
    timer_.start();
}

void ProblemsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) Refresh();
}

void ProblemsWindow::Refresh() {
    timer_.stop();
    stale_ = false;
    list_->clear();
    const Platform platform = editor_.platform();
    if (!editor_.missionOpen() || (platform != Platform::TieFighter && platform != Platform::Xvt)) {
        summary_->setText(QStringLiteral("No mission is open."));
        return;
    }
    MissionDocument& doc = editor_.doc();
    const std::vector<int> references = watch_.standingRows();
    const std::vector<Finding> findings = checker_.Check(doc, platform);

    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(references.size() + findings.size()));
    for (int r : references) {
        const ReferenceWatch::Row& row = watch_.row(r);
        auto* item = new QTreeWidgetItem;
        item->setText(0, QStringLiteral("Changed"));
        item->setText(1, Utf8(PlaceWords(row.change.ref.Place(), doc, platform)));
        item->setText(2, Utf8(row.change.Text()));
        item->setData(0, kPathRole, Utf8(row.change.ref.Path()));
        item->setData(0, kReferenceRole, r);
        items.push_back(item);
    }
    int errors = 0, warnings = 0;
    for (const Finding& f : findings) ++(f.severity == Severity::Error ? errors : warnings);
    // A mission of random bytes can have thousands of findings; the list
    // shows the first of them and says how many more there are.
    const std::size_t shown = std::min(findings.size(), static_cast<std::size_t>(kListedFindings));
    for (std::size_t k = 0; k < shown; ++k) {
        const Finding& f = findings[k];
        auto* item = new QTreeWidgetItem;
        const bool error = f.severity == Severity::Error;
        item->setText(0, error ? QStringLiteral("Error") : QStringLiteral("Warning"));
        item->setText(1, Utf8(PlaceWords(PlaceOfPath(f.path), doc, platform)));
        item->setText(2, Utf8(f.text));
        item->setToolTip(2, Utf8(f.path));
        item->setData(0, kPathRole, Utf8(f.path));
        item->setData(0, kReferenceRole, -1);
        items.push_back(item);
    }
    if (findings.size() > shown) {
        auto* more = new QTreeWidgetItem;
        more->setText(2, QStringLiteral("and %1 more").arg(findings.size() - shown));
        more->setData(0, kReferenceRole, -1);
        items.push_back(more);
    }
    list_->addTopLevelItems(items);

    // Each changed reference: "Point it back" and "Keep".
    for (std::size_t k = 0; k < references.size(); ++k) {
        const int r = references[k];
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto* back = new QToolButton(box);
        back->setText(QStringLiteral("Point it back"));
        back->setObjectName(QStringLiteral("IDpointBack(%1)").arg(r));
        back->setEnabled(watch_.row(r).change.pointBack >= 0);
        auto* keep = new QToolButton(box);
        keep->setText(QStringLiteral("Keep"));
        keep->setObjectName(QStringLiteral("IDkeep(%1)").arg(r));
        row->addWidget(back);
        row->addWidget(keep);
        // The list is filled again once the click is over (the buttons go
        // with it).
        connect(back, &QToolButton::clicked, this, [this, r] {
            watch_.pointBack(r);
            QMetaObject::invokeMethod(this, &ProblemsWindow::Refresh, Qt::QueuedConnection);
        });
        connect(keep, &QToolButton::clicked, this, [this, r] {
            watch_.keep(r);
            QMetaObject::invokeMethod(this, &ProblemsWindow::Refresh, Qt::QueuedConnection);
        });
        list_->setItemWidget(items[static_cast<qsizetype>(k)], 3, box);
    }

    QString text = Counted(errors, "error", "errors") + QStringLiteral(", ") +
                   Counted(warnings, "warning", "warnings");
    if (!references.empty())
        text += QStringLiteral(", ") +
                Counted(static_cast<int>(references.size()), "changed reference", "changed references");
    summary_->setText(text);
}

void ProblemsWindow::OnActivated(QTreeWidgetItem* item) {
    if (item == nullptr) return;
    const std::string path = item->data(0, kPathRole).toString().toStdString();
    if (path.empty()) return;
    QWidget* owner = parentWidget() != nullptr ? parentWidget() : this;
    OpenPlace(editor_, PlaceOfPath(path), owner);
}

// ------------------------------------------------------------------ command

namespace {

// The command's state, owned by the main window: the session's reference
// rows and the window once made.
class ProblemsCommand : public QObject {
public:
    ProblemsCommand(MissionEditor& editor, QWidget& window)
        : QObject(&window), editor_(editor), window_(window), watch_(editor) {}

    ReferenceWatch& watch() { return watch_; }
    ProblemsWindow* Window() {
        if (problems_.isNull()) problems_ = new ProblemsWindow(editor_, watch_, &window_);
        return problems_.data();
    }

private:
    MissionEditor& editor_;
    QWidget& window_;
    ReferenceWatch watch_;
    QPointer<ProblemsWindow> problems_;
};

}  // namespace

void AddProblemsCommand(QMenu& view, MissionEditor& editor, QWidget& window) {
    auto* command = new ProblemsCommand(editor, window);
    QAction* action = view.addAction(QStringLiteral("&Problems"));
    action->setObjectName(QStringLiteral("mnuProblems"));
    QObject::connect(action, &QAction::triggered, command, [command] {
        ProblemsWindow* w = command->Window();
        w->show();
        w->raise();
        w->activateWindow();
    });
    // A reference that now names another flight group is shown at once,
    // without taking the keyboard from the main window.
    QObject::connect(&command->watch(), &ReferenceWatch::rowsAdded, command, [command] {
        ProblemsWindow* w = command->Window();
        if (w->isVisible()) return;
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->show();
    });
}

}  // namespace qmr

/*
 * Runs the flight group clipboard list of the main window. Row contents come from the session's
 * clipboard through the RosterPad source callbacks, while the pad's pointer callbacks route
 * clicks, hovers and arrow presses back to this object. The selected and hovered entries are kept
 * in session_.clipboardView, and every redraw reads from it. Menu commands call the mission
 * editor, and the list redraws when the editor reports a clipboard change or a replaced mission.
 * The arrows drive the timer shared with the roster.
 */
#include "mainwindow/clipboard_list.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "editor/control_name.h"
#include "editor/core/roster_ops.h"
#include "editor/qt_text.h"
#include "mainwindow/roster_pad.h"
#include "vocabulary/lookup_tables.h"

namespace qmr {

ClipboardList::ClipboardList(MissionEditor& editor, QWidget* area, QTimer& scrollClock)
    : QObject(area), editor_(editor), session_(editor.session()), clock_(scrollClock), area_(area) {
    session_.clipboardView.lastRow = kClipboardLastRow;

    RosterPad::Source source;
    source.count = [this] { return Count(); };
    source.name = [this](int e) { return ClipboardName(session_.clipboard, session_.platform(), e); };
    source.iff = [this](int e) { return ClipboardIff(session_.clipboard, session_.platform(), e); };
    RosterPad::Handlers handlers;
    // The release position is kept only for the duration of SelectClipboardEntry, so a right-click
    // menu opens where the button was let go; other callers fall back to the cursor position.
    handlers.rowReleased = [this](int row, Qt::MouseButton button, QPoint globalPos) {
        pointer_ = globalPos;
        havePointer_ = true;
        SelectClipboardEntry(row, button);
        havePointer_ = false;
    };
    handlers.rowHovered = [this](int row) { HoverRow(row); };
    handlers.arrowPressed = [this](int a) { PressArrow(a); };
    handlers.arrowReleased = [this](int a) { ReleaseArrow(a); };
    // Unlike the roster, the clipboard's name labels take an ampersand as
    // an accelerator mark.
    pad_ = new RosterPad(area, {QStringLiteral("IDcbRoster"), QStringLiteral("IDflightNumberC"),
                                QStringLiteral("IDflightNameC"), 2},
                         session_.clipboardView, std::move(source), true, std::move(handlers));

    menu_ = new QMenu(QStringLiteral("Clip&board Menu"), area);
    menu_->setObjectName(QStringLiteral("IDflightCBmenu"));
    // Entry 2 has no caption because it becomes the separator; only entries 0 and 1 get commands.
    const char* captions[4] = {"Clear &Me", "Clear &All", "", "&Cancel"};
    for (int i = 0; i < 4; ++i) {
        auto* action = new QAction(QString::fromLatin1(captions[i]), menu_);
        action->setObjectName(ControlName(QStringLiteral("IDclipItem"), i));
        action->setSeparator(i == 2);
        menu_->addAction(action);
        clipItem_[static_cast<std::size_t>(i)] = action;
    }
    connect(clipItem_[0], &QAction::triggered, this, [this] { editor_.clearClipboardEntry(); });
    connect(clipItem_[1], &QAction::triggered, this, [this] { editor_.clearClipboard(); });
    // "&Cancel" only closes the menu.

    connect(&clock_, &QTimer::timeout, this, &ClipboardList::ScrollTimerTick);
    connect(&editor_, &MissionEditor::clipboardChanged, this, [this] {
        DrawRosterRows();
        // The clear entries stay enabled only while the clipboard holds at least one entry.
        SetClearEntriesEnabled(Count() > 0);
    });
    connect(&editor_, &MissionEditor::missionReplaced, this, &ClipboardList::OnMissionReplaced);

    // Lets the resize events of the area keep the pad as wide as the area.
    area->installEventFilter(this);
    pad_->setGeometry(0, kClipboardPadTop, area->width());
    ResetRosterList();
    SetClearEntriesEnabled(false);
}

bool ClipboardList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize) {
        pad_->setGeometry(0, kClipboardPadTop, area_->width());
    }
    // Passes every event on, so the area still handles its own resizes.
    return QObject::eventFilter(watched, event);
}

int ClipboardList::Count() const { return ClipboardCount(session_.clipboard, session_.platform()); }

// ---------------------------------------------------------------- list view

void ClipboardList::ResetRosterList() {
    // The clipboard is tagged with the session's current game, the one its names and craft types
    // are read for.
    session_.clipboard.Clear();
    session_.clipboard.platform = session_.platform();
    ResetListView(session_.clipboardView, session_.platform(), kClipboardLastRow);
    pad_->ShowArrowImages();
}

void ClipboardList::DrawRosterRows() { pad_->Draw(); }

void ClipboardList::ClearRosterRows() { pad_->Clear(); }

void ClipboardList::UpdateScrollArrows() { pad_->UpdateArrows(); }

void ClipboardList::HighlightRosterRows() { pad_->Highlight(); }

void ClipboardList::OnMissionReplaced() {
    ResetRosterList();
    // With no mission open the rows are emptied rather than drawn.
    if (session_.missionOpen()) {
        DrawRosterRows();
    } else {
        ClearRosterRows();
    }
    SetClearEntriesEnabled(false);
}

void ClipboardList::ShowHoverCraftType() {
    const Platform p = session_.platform();
    const int entry = session_.clipboardView.hoverIndex;
    editor_.showCraftType(
        ToQString(CraftTypeName(p, ClipboardCraftType(session_.clipboard, p, entry))));
}

void ClipboardList::SetClearEntriesEnabled(bool on) {
    for (int i = 0; i < 2; ++i) clipItem_[static_cast<std::size_t>(i)]->setEnabled(on);
}

// ---------------------------------------------------------------- pointer

void ClipboardList::SelectClipboardEntry(int row, Qt::MouseButton button) {
    if (!session_.missionOpen()) return;
    // A negative entry means the row has no clipboard entry; clicks there change nothing.
    const int entry = pad_->entryOfRow(row);
    if (entry < 0) return;
    session_.clipboardView.currentIndex = static_cast<std::int16_t>(entry);
    // Clearing before drawing moves the highlight to the newly selected entry.
    ClearRosterRows();
    DrawRosterRows();
    if (button == Qt::RightButton) {
        editor_.prompts().popupMenu(menu_, havePointer_ ? pointer_ : QCursor::pos());
    }
}

void ClipboardList::HoverRow(int row) {
    if (!session_.missionOpen()) return;
    const int entry = pad_->entryOfRow(row);
    if (entry < 0) return;
    session_.clipboardView.hoverIndex = static_cast<std::int16_t>(entry);
    ShowHoverCraftType();
    HighlightRosterRows();
}

void ClipboardList::PressArrow(int arrow) {
    // Only arrows 0 (up) and 1 (down) are handled, and only while a mission is open.
    if (!session_.missionOpen() || arrow < 0 || arrow > 1) return;
    session_.state.keepCurrent = false;
    // The one auto-scroll timer belongs to the roster.
    pad_->HoldArrow(arrow, clock_);
}

void ClipboardList::ReleaseArrow(int arrow) {
    // Release does not check for an open mission, so a held arrow always lets go of the timer.
    if (arrow < 0 || arrow > 1) return;
    pad_->LetGoArrow(clock_);
}

void ClipboardList::ScrollTimerTick() { pad_->ScrollTick(); }

}  // namespace qmr

#include "mainwindow/clipboard_list.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>

#include "document/text_encoding.h"
#include "mainwindow/core/roster_ops.h"
#include "mainwindow/general_panel.h"
#include "mainwindow/map_grid.h"
#include "mainwindow/roster_list.h"
#include "vocabulary/lookup_tables.h"
#include "editor/qt_text.h"

namespace qmr {

namespace {


}  // namespace

ClipboardList::ClipboardList(MainWindowParts& parts, QWidget* area)
    : QObject(area), parts_(parts), session_(parts.session), area_(area) {
    parts_.clipboard = this;
    session_.clipboardView.lastRow = kClipboardLastRow;

    RosterPad::Source source;
    source.count = [this] { return Count(); };
    source.name = [this](int e) { return ClipboardName(session_.clipboard, session_.platform(), e); };
    source.iff = [this](int e) { return ClipboardIff(session_.clipboard, session_.platform(), e); };
    RosterPad::Handlers handlers;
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
    const char* captions[4] = {"Clear &Me", "Clear &All", "-", "&Cancel"};
    for (int i = 0; i < 4; ++i) {
        auto* action = new QAction(QString::fromLatin1(captions[i]), menu_);
        action->setObjectName(QStringLiteral("IDclipItem(%1)").arg(i));
        action->setSeparator(i == 2);
        menu_->addAction(action);
        clipItem_[static_cast<std::size_t>(i)] = action;
    }
    connect(clipItem_[0], &QAction::triggered, this, [this] { ClearClipboardEntry(); });
    connect(clipItem_[1], &QAction::triggered, this, [this] { ClearClipboard(); });
    // "&Cancel" only closes the menu.

    area->installEventFilter(this);
    pad_->setGeometry(0, kClipboardPadTop, area->width());
    ResetRosterList();
    SetClearEntriesEnabled(false);
}

bool ClipboardList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize) {
        pad_->setGeometry(0, kClipboardPadTop, area_->width());
    }
    return QObject::eventFilter(watched, event);
}

int ClipboardList::Count() const { return ClipboardCount(session_.clipboard, session_.platform()); }

// ---------------------------------------------------------------- list view

void ClipboardList::ResetRosterList() {
    session_.clipboard.Clear();
    session_.clipboard.platform = session_.platform();
    ResetListView(session_.clipboardView, session_.platform(), kClipboardLastRow);
    pad_->ShowArrowImages();
}

void ClipboardList::DrawRosterRows() { pad_->Draw(); }

void ClipboardList::ClearRosterRows() { pad_->Clear(); }

void ClipboardList::UpdateScrollArrows() { pad_->UpdateArrows(); }

void ClipboardList::HighlightRosterRows() { pad_->Highlight(); }

void ClipboardList::ShowHoverCraftType() { ShowCraftTypeOfEntry(session_.clipboardView.hoverIndex); }

void ClipboardList::ShowCraftTypeOfEntry(int entry) {
    if (!parts_.relayC) return;
    const Platform p = session_.platform();
    parts_.relayC->setText(
        ToQString(CraftTypeName(p, ClipboardCraftType(session_.clipboard, p, entry))));
}

void ClipboardList::SetClearEntriesEnabled(bool on) {
    for (int i = 0; i < 2; ++i) clipItem_[static_cast<std::size_t>(i)]->setEnabled(on);
}

// ---------------------------------------------------------------- pointer

void ClipboardList::SelectClipboardEntry(int row, Qt::MouseButton button) {
    if (!session_.missionOpen()) return;
    const int entry = EntryOfRow(session_.clipboardView, row, Count());
    if (entry < 0) return;
    session_.clipboardView.currentIndex = static_cast<std::int16_t>(entry);
    ClearRosterRows();
    DrawRosterRows();
    if (button == Qt::RightButton) {
        parts_.prompts.popupMenu(menu_, havePointer_ ? pointer_ : QCursor::pos());
    }
}

void ClipboardList::HoverRow(int row) {
    if (!session_.missionOpen()) return;
    const int entry = EntryOfRow(session_.clipboardView, row, Count());
    if (entry < 0) return;
    session_.clipboardView.hoverIndex = static_cast<std::int16_t>(entry);
    ShowHoverCraftType();
    HighlightRosterRows();
}

void ClipboardList::PressArrow(int arrow) {
    if (!session_.missionOpen() || arrow < 0 || arrow > 1) return;
    session_.state.keepCurrent = false;
    session_.clipboardView.heldArrow = static_cast<std::int16_t>(2 + arrow);
    // The one auto-scroll timer belongs to the roster.
    if (parts_.roster) {
        parts_.roster->StartScrollClock();
    } else {
        ScrollTimerTick();
    }
}

void ClipboardList::ReleaseArrow(int arrow) {
    if (arrow < 0 || arrow > 1) return;
    if (parts_.roster) parts_.roster->StopScrollClock();
    ReleaseArrows(session_.clipboardView, Count());
    UpdateScrollArrows();
}

void ClipboardList::ScrollTimerTick() {
    RosterView& view = session_.clipboardView;
    if (view.heldArrow != 2 && view.heldArrow != 3) return;
    const std::int16_t up = view.upArrow, down = view.downArrow;
    if (ScrollStep(view, Count(), 2)) {
        DrawRosterRows();
    } else if (view.upArrow != up || view.downArrow != down) {
        UpdateScrollArrows();
    }
}

// ---------------------------------------------------------------- commands

void ClipboardList::CopyToClipboard() {
    if (!session_.missionOpen()) return;
    const Platform p = session_.platform();
    const CopyResult result = CopyFlightGroupToClipboard(
        session_.doc, p, session_.roster.currentIndex, session_.clipboard, session_.clipboardView);
    if (result == CopyResult::ClipboardFull) {
        parts_.prompts.showMessage(
            area_->window(), QStringLiteral("Flight Duplication Error"),
            QStringLiteral("The Flight Group clipboard can support only 100 objects.  "),
            QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    if (result != CopyResult::Copied) return;
    DrawRosterRows();
    if (parts_.roster) parts_.roster->ShowCraftTypeOf(session_.roster.currentIndex);
    SetClearEntriesEnabled(true);
    if (parts_.roster) parts_.roster->UpdateRosterCommands();
}

void ClipboardList::PasteFromClipboard() {
    if (!session_.missionOpen()) return;
    const Platform p = session_.platform();
    const int target = session_.roster.currentIndex;
    if (!PasteFlightGroupFromClipboard(session_.doc, p, target, session_.clipboard,
                                       session_.clipboardView)) {
        return;
    }
    if (parts_.roster) {
        parts_.roster->DrawRosterRows();
        parts_.roster->ShowCraftTypeOf(target);
        parts_.roster->UpdateRosterCommands();
    }
    if (parts_.panel) parts_.panel->FillGeneralPanel();
    if (parts_.map) parts_.map->PlaceMapIcons();
    parts_.markDirty();
}

void ClipboardList::ClearClipboardEntry() {
    if (!session_.missionOpen()) return;
    const int m = Count();
    if (m == 0) return;
    if (m == 1) {
        ClearClipboard();
        return;
    }
    RemoveClipboardEntry(session_.clipboard, session_.platform(), session_.clipboardView);
    DrawRosterRows();
    if (parts_.roster) parts_.roster->UpdateRosterCommands();
}

void ClipboardList::ClearClipboard() {
    if (!session_.missionOpen()) return;
    ClearClipboardEntries(session_.clipboard, session_.platform(), session_.clipboardView);
    DrawRosterRows();
    if (parts_.relayC) parts_.relayC->clear();
    SetClearEntriesEnabled(false);
    if (parts_.roster) parts_.roster->UpdateRosterCommands();
}

}  // namespace qmr

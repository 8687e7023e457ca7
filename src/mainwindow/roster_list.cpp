/*
 * Builds the main window's flight group roster and keeps it in step with the mission editor. A
 * `RosterPad` draws the rows and arrows. It reads names, IFF codes and the count through callbacks
 * on the session's document and sends pointer events back to the handlers set up here. Four
 * command buttons and the pop-up menu share the same editor commands, and a hidden panel carries
 * the arrow images and the clipboard's two clear buttons. The session's roster view is shared by
 * reference with the pad, so both see the same top, current and hover indices. Redraws happen only
 * in answer to the editor's signals or a mission replacement.
 */
#include "mainwindow/roster_list.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "editor/control_name.h"
#include "editor/core/roster_ops.h"
#include "editor/qt_text.h"

namespace qmr {

namespace {

// The first auto-scroll step comes at once; while the arrow stays held the
// steps repeat at this rate.
constexpr int kScrollRepeatMs = 50;
// The hidden panel lines up its six arrow images at this width, so the clear buttons start at 6 *
// 16 = 96 px.
constexpr int kArrowSize = 16;

}  // namespace

// ---------------------------------------------------------------- RosterList

RosterList::RosterList(MissionEditor& editor, QWidget* area)
    : QObject(area), editor_(editor), session_(editor.session()), area_(area) {
    // Must be set before the pad is built: `RosterPad` creates `lastRow + 1` row label pairs from
    // this value.
    session_.roster.lastRow = kRosterLastRow;

    RosterPad::Source source;
    // The callbacks read the session when they are called, so they always see the current document
    // and platform.
    source.count = [this] { return Count(); };
    source.name = [this](int e) { return FlightGroupName(session_.doc, session_.platform(), e); };
    source.iff = [this](int e) { return FlightGroupIff(session_.doc, session_.platform(), e); };
    RosterPad::Handlers handlers;
    // The release position is stored only for the length of the call. A right-button menu opens
    // where the button was let go, and any other caller of `SelectFlightGroup` falls back to the
    // cursor position.
    handlers.rowReleased = [this](int row, Qt::MouseButton button, QPoint globalPos) {
        pointer_ = globalPos;
        havePointer_ = true;
        SelectFlightGroup(row, button);
        havePointer_ = false;
    };
    handlers.rowHovered = [this](int row) { HoverRow(row); };
    handlers.padHovered = [this] { HoverPad(); };
    handlers.arrowPressed = [this](int a) { PressArrow(a); };
    handlers.arrowReleased = [this](int a) { ReleaseArrow(a); };
    // Arrow index 0 makes this pad's up and down arrows hold the values 0 and 1 in `heldArrow`.
    // Non-mnemonic names show ampersands as typed.
    pad_ = new RosterPad(area, {QStringLiteral("IDrosterPad"), QStringLiteral("IDflightNumber"),
                                QStringLiteral("IDflightName"), 0},
                         session_.roster, std::move(source), false, std::move(handlers));

    // The timer is created stopped; only `HoldArrow` starts it, and `LetGoArrow` stops it.
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("IDrosterClock"));
    clock_->setInterval(kScrollRepeatMs);
    connect(clock_, &QTimer::timeout, this, &RosterList::ScrollTimerTick);

    // IDbutton(0..3) under the pads.
    const char* captions[4] = {"Add / Insert", "Remove", "Copy", "Paste"};
    // Each button starts disabled; `UpdateRosterCommands` at the end of the constructor decides
    // which ones to enable.
    for (int b = 0; b < 4; ++b) {
        auto* button = new QPushButton(QString::fromLatin1(captions[b]), area);
        button->setObjectName(ControlName(QStringLiteral("IDbutton"), b));
        button->setEnabled(false);
        buttons_[static_cast<std::size_t>(b)] = button;
    }

    // The hidden panel IDmainbar(3): the arrow images and the clipboard's
    // "Clear Me" / "Clear All" buttons.
    auto* hiddenPanel = new QFrame(area);
    hiddenPanel->setObjectName(ControlName(QStringLiteral("IDmainbar"), 3));
    // 6 * 16 + 200 = 296 px wide, enough for the six 16 px images plus two 96 px buttons at 100 px
    // spacing.
    hiddenPanel->setGeometry(0, 0, 6 * kArrowSize + 200, 30);
    for (int k = 0; k < 6; ++k) {
        auto* image = new QLabel(hiddenPanel);
        image->setObjectName(ControlName(QStringLiteral("IDad1r"), k));
        // Images 0..2 are the up states and 3..5 the down states, in the same order as
        // `DrawArrowImage`.
        image->setPixmap(DrawArrowImage(k));
        image->setGeometry(k * kArrowSize, 0, kArrowSize, kArrowSize);
    }
    const char* clearCaptions[2] = {"Clear Me", "Clear All"};
    for (int b = 4; b <= 5; ++b) {
        auto* button = new QPushButton(QString::fromLatin1(clearCaptions[b - 4]), hiddenPanel);
        button->setObjectName(ControlName(QStringLiteral("IDbutton"), b));
        // Button 4 sits at x = 96 and button 5 at x = 196, each 96 px wide.
        button->setGeometry(6 * kArrowSize + (b - 4) * 100, 0, 96, 24);
        button->setEnabled(false);
        buttons_[static_cast<std::size_t>(b)] = button;
    }
    hiddenPanel->hide();

    // The pop-up menu "&Roster Menu".
    menu_ = new QMenu(QStringLiteral("&Roster Menu"), area);
    menu_->setObjectName(QStringLiteral("IDrosterMenu"));
    // The Edit entry and its separator are still created, so that `rosterItem_` indices 0..8 match
    // the menu order used below.
    MakeMenuItem(0, QStringLiteral("&Edit"), false)->setVisible(false);
    MakeMenuItem(1, QString(), true)->setVisible(false);
    MakeMenuItem(2, QStringLiteral("&Create"), false);
    MakeMenuItem(3, QStringLiteral("&Remove"), false);
    MakeMenuItem(4, QString(), true);
    MakeMenuItem(5, QStringLiteral("C&opy"), false);
    MakeMenuItem(6, QStringLiteral("&Paste"), false);
    MakeMenuItem(7, QString(), true);
    MakeMenuItem(8, QStringLiteral("C&ancel"), false);
    // "C&ancel" only closes the menu.

    // The commands: a button and its menu entry do the same.
    MissionEditor* e = &editor_;
    // The position in this array is also the button index: button 0 pairs with menu item 2 (add),
    // button 1 with item 3, button 2 with item 5 and button 3 with item 6.
    const std::array<std::pair<int, bool (MissionEditor::*)()>, 4> commands = {{
        {2, &MissionEditor::addFlightGroup},
        {3, &MissionEditor::removeFlightGroup},
        {5, &MissionEditor::copyToClipboard},
        {6, &MissionEditor::pasteFromClipboard},
    }};
    for (std::size_t b = 0; b < commands.size(); ++b) {
        const auto [item, command] = commands[b];
        // The command's boolean result is dropped; the enabled states are refreshed by the
        // editor's signals instead.
        connect(buttons_[b], &QPushButton::clicked, this, [e, command] { (e->*command)(); });
        connect(rosterItem_[static_cast<std::size_t>(item)], &QAction::triggered, this,
                [e, command] { (e->*command)(); });
    }
    // The two clear buttons have no menu entries. Their enabled state is set only in
    // `OnMissionReplaced`.
    connect(buttons_[4], &QPushButton::clicked, this, [e] { e->clearClipboardEntry(); });
    connect(buttons_[5], &QPushButton::clicked, this, [e] { e->clearClipboard(); });

    // What the roster shows follows the editor's announcements.
    auto redraw = [this] {
        // Clearing first also drops every highlight background. `DrawRosterRows` then refreshes
        // text, arrows and highlights before the command states are recomputed.
        ClearRosterRows();
        DrawRosterRows();
        UpdateRosterCommands();
    };
    connect(&editor_, &MissionEditor::currentFlightGroupChanged, this, redraw);
    connect(&editor_, &MissionEditor::flightGroupsChanged, this, redraw);
    // A hover change only moves backgrounds, so the rows are not redrawn.
    connect(&editor_, &MissionEditor::flightGroupHovered, this, [this] { HighlightRosterRows(); });
    connect(&editor_, &MissionEditor::flightGroupNameChanged, this, &RosterList::ShowRowName);
    connect(&editor_, &MissionEditor::flightGroupIffChanged, this, &RosterList::ShowRowColours);
    connect(&editor_, &MissionEditor::clipboardChanged, this, &RosterList::UpdateRosterCommands);
    connect(&editor_, &MissionEditor::missionReplaced, this, &RosterList::OnMissionReplaced);

    // Every resize of the area lays the pad and the buttons out again.
    area->installEventFilter(this);
    LayOutArea();
    // The rows stay empty after construction until a mission replacement or a roster signal draws
    // them.
    ResetRosterList();
    UpdateRosterCommands();
}

// The action is owned by the menu. `index` must be 0..8 to fit `rosterItem_`.
QAction* RosterList::MakeMenuItem(int index, const QString& text, bool separator) {
    auto* action = new QAction(text, menu_);
    action->setObjectName(ControlName(QStringLiteral("rosterItem"), index));
    action->setSeparator(separator);
    menu_->addAction(action);
    rosterItem_[static_cast<std::size_t>(index)] = action;
    return action;
}

bool RosterList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize) LayOutArea();
    // Resize events are never consumed; the area still handles them itself.
    return QObject::eventFilter(watched, event);
}

void RosterList::LayOutArea() {
    const int width = area_->width();
    pad_->setGeometry(0, kRosterPadTop, width);
    const int gap = 6;
    // For width 300, (300 - 18) / 4 = 70, so the buttons sit at x = 0, 76, 152 and 228. Below a
    // width of 258 each button keeps 60 px.
    const int buttonWidth = std::max(60, (width - 3 * gap) / 4);
    for (int b = 0; b < 4; ++b) {
        buttons_[static_cast<std::size_t>(b)]->setGeometry(b * (buttonWidth + gap),
                                                           kRosterButtonsTop, buttonWidth, 26);
    }
}

bool RosterList::Live() const {
    const Platform p = session_.platform();
    // The roster commands are enabled only for an open mission on one of these two platforms.
    return session_.missionOpen() && (p == Platform::TieFighter || p == Platform::Xvt);
}

int RosterList::Count() const { return FlightGroupCount(session_.doc, session_.platform()); }

void RosterList::OnMissionReplaced() {
    ResetRosterList();
    if (session_.missionOpen()) {
        DrawRosterRows();
    } else {
        ClearRosterRows();
    }
    // "Clear Me" and "Clear All" start disabled with every mission.
    const bool clipboardHoldsEntry =
        session_.missionOpen() && ClipboardCount(session_.clipboard, session_.platform()) > 0;
    // Both clear buttons follow whether the clipboard holds an entry at the moment the mission is
    // replaced.
    buttons_[4]->setEnabled(clipboardHoldsEntry);
    buttons_[5]->setEnabled(clipboardHoldsEntry);
    UpdateRosterCommands();
}

// ---------------------------------------------------------------- list view

void RosterList::ResetRosterList() {
    ResetListView(session_.roster, session_.platform(), kRosterLastRow);
    pad_->ShowArrowImages();  // both disabled until the rows are drawn
}

void RosterList::DrawRosterRows() { pad_->Draw(); }

void RosterList::ClearRosterRows() { pad_->Clear(); }

void RosterList::UpdateScrollArrows() { pad_->UpdateArrows(); }

void RosterList::HighlightRosterRows() { pad_->Highlight(); }

void RosterList::ShowRowName(int index, const QString& text) {
    // Example: with `topIndex` 5, flight group 7 maps to row 2. The `EntryOfRow` check drops
    // indices scrolled out of view or past the end of the list.
    const int row = index - session_.roster.topIndex;
    if (EntryOfRow(session_.roster, row, Count()) != index) return;
    pad_->nameLabel(row)->setText(text);
}

void RosterList::ShowRowColours(int index) {
    const int row = index - session_.roster.topIndex;
    if (EntryOfRow(session_.roster, row, Count()) != index) return;
    pad_->ShowRowColours(row, FlightGroupIff(session_.doc, session_.platform(), index),
                         index == session_.roster.currentIndex);
}

void RosterList::HoverRow(int row) {
    if (!session_.missionOpen()) return;
    // Empty rows past the end return -1 and are ignored.
    const int entry = pad_->entryOfRow(row);
    if (entry < 0) return;
    // Any pointer movement over a filled row ends a request from the map to keep the current
    // flight group.
    session_.state.keepCurrent = false;
    // The editor is told only when the hovered entry changes, not on every mouse move.
    if (session_.roster.hoverIndex == entry) return;
    editor_.hoverFlightGroup(entry);
}

void RosterList::HoverPad() {
    if (!session_.missionOpen()) return;
    // Hovering over the empty part of the pad also ends the keep-current request.
    session_.state.keepCurrent = false;
}

// ---------------------------------------------------------------- auto-scroll

void RosterList::PressArrow(int arrow) {
    // Arrow 0 is up and arrow 1 is down.
    if (!session_.missionOpen() || arrow < 0 || arrow > 1) return;
    session_.state.keepCurrent = false;
    pad_->HoldArrow(arrow, *clock_);
}

void RosterList::ReleaseArrow(int arrow) {
    // Unlike a press, a release is handled even when no mission is open, so a held arrow always
    // stops its timer.
    if (arrow < 0 || arrow > 1) return;
    pad_->LetGoArrow(*clock_);
}

void RosterList::ScrollTimerTick() { pad_->ScrollTick(); }

// ---------------------------------------------------------------- selection

void RosterList::SelectFlightGroup(int row, Qt::MouseButton button) {
    if (!session_.missionOpen()) return;
    int entry = session_.roster.currentIndex;
    // While `keepCurrent` is set, any row re-selects the current flight group instead of the one
    // under the pointer.
    if (!session_.state.keepCurrent) {
        entry = EntryOfRow(session_.roster, row, Count());
        if (entry < 0) return;
    }
    editor_.selectFlightGroup(entry);
    if (button == Qt::RightButton) {
        // `pointer_` is valid only inside the pad's `rowReleased` handler.
        const QPoint at = havePointer_ ? pointer_ : QCursor::pos();
        // The chosen entry runs inside the call.
        editor_.prompts().popupMenu(menu_, at);
    }
}

// ---------------------------------------------------------------- commands

void RosterList::UpdateRosterCommands() {
    // Example: with `n == kMaxFlightGroups`, Add is disabled. Remove needs at least two flight
    // groups and a clipboard below capacity, Copy needs only a live mission, and Paste needs at
    // least one clipboard entry.
    const bool live = Live();
    const int n = Count();
    const int m = ClipboardCount(session_.clipboard, session_.platform());
    auto set = [this](int button, int item, bool on) {
        buttons_[static_cast<std::size_t>(button)]->setEnabled(on);
        rosterItem_[static_cast<std::size_t>(item)]->setEnabled(on);
    };
    set(0, 2, live && n < kMaxFlightGroups);
    set(1, 3, live && n > 1 && m < FlightGroupClipboard::kCapacity);
    set(2, 5, live);
    set(3, 6, live && m > 0);
}

}  // namespace qmr

#include "mainwindow/roster_list.h"

#include <QAction>
#include <QCursor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

#include "document/text_encoding.h"
#include "mainwindow/clipboard_list.h"
#include "mainwindow/core/roster_ops.h"
#include "mainwindow/general_panel.h"
#include "mainwindow/map_grid.h"
#include "vocabulary/lookup_tables.h"
#include "editor/qt_text.h"

namespace qmr {

namespace {

constexpr int kRowTop = 8;      // 120 twips
constexpr int kRowStep = 16;    // 240 twips
constexpr int kRowHeight = 16;
constexpr int kNumberLeft = 4;
constexpr int kNumberWidth = 30;
constexpr int kNameLeft = 38;
constexpr int kArrowSize = 16;
constexpr int kArrowMargin = 4;
// The first auto-scroll step comes at once; while the arrow stays held the
// steps repeat at this rate.
constexpr int kScrollRepeatMs = 50;

QString Name(const QString& control, int index) { return QStringLiteral("%1(%2)").arg(control).arg(index); }

QColor ToColour(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}


QFont RowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Lucida Sans"), QStringLiteral("Lucida Sans Unicode"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// A row label: plain text, its background painted only while opaque. In
// mnemonic mode an ampersand marks the next character instead of showing.
class RowLabel : public QLabel {
public:
    RowLabel(QWidget* parent, bool mnemonic) : QLabel(parent), mnemonic_(mnemonic) {
        setTextFormat(Qt::PlainText);
        setFont(RowFont());
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!mnemonic_) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextShowMnemonic,
                         text());
    }

private:
    bool mnemonic_;
};

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void SetOpaque(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

}  // namespace

// ---------------------------------------------------------------- arrow images

QPixmap DrawArrowImage(int state) {
    QPixmap image(kArrowSize, kArrowSize);
    image.fill(QColor(192, 192, 192));
    const bool up = state < 3;
    const int kind = state % 3;  // 0 disabled, 1 enabled, 2 pressed
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A raised button, sunken while pressed.
    const QColor light(255, 255, 255), dark(96, 96, 96);
    painter.setPen(kind == 2 ? dark : light);
    painter.drawLine(0, 0, kArrowSize - 1, 0);
    painter.drawLine(0, 0, 0, kArrowSize - 1);
    painter.setPen(kind == 2 ? light : dark);
    painter.drawLine(kArrowSize - 1, 0, kArrowSize - 1, kArrowSize - 1);
    painter.drawLine(0, kArrowSize - 1, kArrowSize - 1, kArrowSize - 1);
    const double shift = kind == 2 ? 1.0 : 0.0;
    QPainterPath triangle;
    if (up) {
        triangle.moveTo(8 + shift, 4 + shift);
        triangle.lineTo(13 + shift, 11 + shift);
        triangle.lineTo(3 + shift, 11 + shift);
    } else {
        triangle.moveTo(3 + shift, 5 + shift);
        triangle.lineTo(13 + shift, 5 + shift);
        triangle.lineTo(8 + shift, 12 + shift);
    }
    triangle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kind == 0 ? QColor(128, 128, 128) : QColor(0, 0, 96));
    painter.drawPath(triangle);
    return image;
}

// ---------------------------------------------------------------- RosterPad

RosterPad::RosterPad(QWidget* area, const ControlNames& names, RosterView& view, Source source,
                     bool mnemonicNames, Handlers handlers)
    : QObject(area), view_(view), source_(std::move(source)), handlers_(std::move(handlers)) {
    for (int k = 0; k < 6; ++k) images_[static_cast<std::size_t>(k)] = DrawArrowImage(k);

    pad_ = new QWidget(area);
    pad_->setObjectName(names.pad);
    QPalette padPalette = pad_->palette();
    padPalette.setColor(QPalette::Window, QColor(0, 0, 64));
    pad_->setPalette(padPalette);
    pad_->setAutoFillBackground(true);
    pad_->setMouseTracking(true);
    pad_->installEventFilter(this);

    const int rows = view_.lastRow + 1;
    for (int i = 0; i < rows; ++i) {
        auto* number = new RowLabel(pad_, false);
        number->setObjectName(Name(names.number, i));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        numbers_.push_back(number);
        auto* name = new RowLabel(pad_, mnemonicNames);
        name->setObjectName(Name(names.name, i));
        name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        name->setMouseTracking(true);
        name->installEventFilter(this);
        names_.push_back(name);
    }
    for (int a = 0; a < 2; ++a) {
        auto* arrow = new QLabel(pad_);
        arrow->setObjectName(Name(QStringLiteral("IDrosterScroll"), names.firstArrow + a));
        arrow->setFixedSize(kArrowSize, kArrowSize);
        arrow->installEventFilter(this);
        arrows_[static_cast<std::size_t>(a)] = arrow;
    }
    view_.upArrow = kUpDisabled;
    view_.downArrow = kDownDisabled;
    Clear();
    ShowArrowImages();
    setGeometry(0, 0, area->width());
}

int RosterPad::height() const { return kRowTop * 2 + rowCount() * kRowStep; }

void RosterPad::setGeometry(int x, int y, int width) {
    pad_->setGeometry(x, y, std::max(width, kNameLeft + 2 * kArrowSize + 3 * kArrowMargin), height());
    LayOutRows();
}

void RosterPad::LayOutRows() {
    const int w = pad_->width();
    const int nameWidth = w - kNameLeft - kArrowSize - 2 * kArrowMargin;
    for (int i = 0; i < rowCount(); ++i) {
        const int y = kRowTop + i * kRowStep;
        numbers_[static_cast<std::size_t>(i)]->setGeometry(kNumberLeft, y, kNumberWidth, kRowHeight);
        names_[static_cast<std::size_t>(i)]->setGeometry(kNameLeft, y, nameWidth, kRowHeight);
    }
    arrows_[0]->move(w - kArrowSize - kArrowMargin, kArrowMargin);
    arrows_[1]->move(w - kArrowSize - kArrowMargin, pad_->height() - kArrowSize - kArrowMargin);
}

void RosterPad::Draw() {
    const int count = source_.count();
    for (int i = 0; i < rowCount(); ++i) {
        QLabel* number = numbers_[static_cast<std::size_t>(i)];
        QLabel* name = names_[static_cast<std::size_t>(i)];
        const int entry = EntryOfRow(view_, i, count);
        if (entry < 0) {
            // Rows past the end are blank.
            number->clear();
            name->clear();
            continue;
        }
        number->setText(QString::number(entry + 1));
        name->setText(ToQString(source_.name(entry)));
        const QColor colour = ToColour(RowTextColour(view_, source_.iff(entry)));
        SetTextColour(number, colour);
        SetTextColour(name, colour);
    }
    UpdateArrows();
    Highlight();
}

void RosterPad::Clear() {
    for (int i = 0; i < rowCount(); ++i) {
        numbers_[static_cast<std::size_t>(i)]->clear();
        names_[static_cast<std::size_t>(i)]->clear();
        names_[static_cast<std::size_t>(i)]->setAutoFillBackground(false);
    }
}

void RosterPad::UpdateArrows() {
    UpdateArrowStates(view_, source_.count());
    ShowArrowImages();
}

void RosterPad::ShowArrowImages() {
    const int states[2] = {view_.upArrow, view_.downArrow};
    for (int a = 0; a < 2; ++a) {
        const int state = std::clamp(states[a], 0, 5);
        arrows_[static_cast<std::size_t>(a)]->setPixmap(images_[static_cast<std::size_t>(state)]);
        arrows_[static_cast<std::size_t>(a)]->setProperty("imageIndex", state);
    }
}

void RosterPad::Highlight() {
    const int count = source_.count();
    for (QLabel* name : names_) name->setAutoFillBackground(false);
    for (int i = 0; i < rowCount(); ++i) {
        const int entry = EntryOfRow(view_, i, count);
        if (entry < 0) continue;
        QLabel* name = names_[static_cast<std::size_t>(i)];
        if (entry == view_.hoverIndex) SetOpaque(name, ToColour(kHoverRowColour));
        if (entry == view_.currentIndex) {
            SetOpaque(name, ToColour(RowCurrentColour(view_, source_.iff(entry))));
        }
    }
}

bool RosterPad::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == pad_) {
        if (type == QEvent::MouseMove && handlers_.padHovered) handlers_.padHovered();
        return false;
    }
    for (int a = 0; a < 2; ++a) {
        if (watched != arrows_[static_cast<std::size_t>(a)]) continue;
        // Any mouse button holds an arrow down.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
        const auto& handler =
            type == QEvent::MouseButtonPress ? handlers_.arrowPressed : handlers_.arrowReleased;
        if (handler) handler(a);
        return true;
    }
    for (int i = 0; i < rowCount(); ++i) {
        if (watched != names_[static_cast<std::size_t>(i)]) continue;
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // Taken, so that the release comes back to this label.
                return true;
            case QEvent::MouseButtonRelease: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (handlers_.rowReleased) {
                    handlers_.rowReleased(i, mouse->button(), mouse->globalPosition().toPoint());
                }
                return true;
            }
            case QEvent::MouseMove:
                if (handlers_.rowHovered) handlers_.rowHovered(i);
                return true;
            default:
                return false;
        }
    }
    return false;
}

// ---------------------------------------------------------------- RosterList

RosterList::RosterList(MainWindowParts& parts, QWidget* area)
    : QObject(area), parts_(parts), session_(parts.session), area_(area) {
    parts_.roster = this;
    session_.roster.lastRow = kRosterLastRow;

    RosterPad::Source source;
    source.count = [this] { return Count(); };
    source.name = [this](int e) { return FlightGroupName(session_.doc, session_.platform(), e); };
    source.iff = [this](int e) { return FlightGroupIff(session_.doc, session_.platform(), e); };
    RosterPad::Handlers handlers;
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
    pad_ = new RosterPad(area, {QStringLiteral("IDrosterPad"), QStringLiteral("IDflightNumber"),
                                QStringLiteral("IDflightName"), 0},
                         session_.roster, std::move(source), false, std::move(handlers));

    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("IDrosterClock"));
    clock_->setInterval(kScrollRepeatMs);
    connect(clock_, &QTimer::timeout, this, &RosterList::ScrollTimerTick);

    // IDbutton(0..3) under the pads.
    const char* captions[4] = {"Add / Insert", "Remove", "Copy", "Paste"};
    for (int b = 0; b < 4; ++b) {
        auto* button = new QPushButton(QString::fromLatin1(captions[b]), area);
        button->setObjectName(Name(QStringLiteral("IDbutton"), b));
        button->setEnabled(false);
        parts_.buttons[static_cast<std::size_t>(b)] = button;
    }
    connect(parts_.buttons[0], &QPushButton::clicked, this, [this] { AddFlightGroup(); });
    connect(parts_.buttons[1], &QPushButton::clicked, this, [this] { RemoveFlightGroup(); });
    connect(parts_.buttons[2], &QPushButton::clicked, this, [this] {
        if (parts_.clipboard) parts_.clipboard->CopyToClipboard();
    });
    connect(parts_.buttons[3], &QPushButton::clicked, this, [this] {
        if (parts_.clipboard) parts_.clipboard->PasteFromClipboard();
    });

    // The hidden panel IDmainbar(3): the arrow images and the clipboard's
    // "Clear Me" / "Clear All" buttons.
    hiddenPanel_ = new QFrame(area);
    hiddenPanel_->setObjectName(Name(QStringLiteral("IDmainbar"), 3));
    hiddenPanel_->setGeometry(0, 0, 6 * kArrowSize + 200, 30);
    for (int k = 0; k < 6; ++k) {
        auto* image = new QLabel(hiddenPanel_);
        image->setObjectName(Name(QStringLiteral("IDad1r"), k));
        image->setPixmap(DrawArrowImage(k));
        image->setGeometry(k * kArrowSize, 0, kArrowSize, kArrowSize);
    }
    const char* clearCaptions[2] = {"Clear Me", "Clear All"};
    for (int b = 4; b <= 5; ++b) {
        auto* button = new QPushButton(QString::fromLatin1(clearCaptions[b - 4]), hiddenPanel_);
        button->setObjectName(Name(QStringLiteral("IDbutton"), b));
        button->setGeometry(6 * kArrowSize + (b - 4) * 100, 0, 96, 24);
        button->setEnabled(false);
        parts_.buttons[static_cast<std::size_t>(b)] = button;
    }
    connect(parts_.buttons[4], &QPushButton::clicked, this, [this] {
        if (parts_.clipboard) parts_.clipboard->ClearClipboardEntry();
    });
    connect(parts_.buttons[5], &QPushButton::clicked, this, [this] {
        if (parts_.clipboard) parts_.clipboard->ClearClipboard();
    });
    hiddenPanel_->hide();

    // The pop-up menu "&Roster Menu".
    menu_ = new QMenu(QStringLiteral("&Roster Menu"), area);
    menu_->setObjectName(QStringLiteral("IDrosterMenu"));
    MakeMenuItem(0, QStringLiteral("&Edit"), false)->setVisible(false);
    MakeMenuItem(1, QStringLiteral("-"), true)->setVisible(false);
    MakeMenuItem(2, QStringLiteral("&Create"), false);
    MakeMenuItem(3, QStringLiteral("&Remove"), false);
    MakeMenuItem(4, QStringLiteral("-"), true);
    MakeMenuItem(5, QStringLiteral("C&opy"), false);
    MakeMenuItem(6, QStringLiteral("&Paste"), false);
    MakeMenuItem(7, QStringLiteral("-"), true);
    MakeMenuItem(8, QStringLiteral("C&ancel"), false);
    connect(rosterItem_[2], &QAction::triggered, this, [this] { AddFlightGroup(); });
    connect(rosterItem_[3], &QAction::triggered, this, [this] { RemoveFlightGroup(); });
    connect(rosterItem_[5], &QAction::triggered, this, [this] {
        if (parts_.clipboard) parts_.clipboard->CopyToClipboard();
    });
    connect(rosterItem_[6], &QAction::triggered, this, [this] {
        if (parts_.clipboard) parts_.clipboard->PasteFromClipboard();
    });
    // "C&ancel" only closes the menu.

    area->installEventFilter(this);
    LayOutArea();
    ResetRosterList();
    UpdateRosterCommands();
}

QAction* RosterList::MakeMenuItem(int index, const QString& text, bool separator) {
    auto* action = new QAction(text, menu_);
    action->setObjectName(Name(QStringLiteral("rosterItem"), index));
    action->setSeparator(separator);
    menu_->addAction(action);
    rosterItem_[static_cast<std::size_t>(index)] = action;
    return action;
}

bool RosterList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize) LayOutArea();
    return QObject::eventFilter(watched, event);
}

void RosterList::LayOutArea() {
    const int width = area_->width();
    pad_->setGeometry(0, kRosterPadTop, width);
    const int gap = 6;
    const int buttonWidth = std::max(60, (width - 3 * gap) / 4);
    for (int b = 0; b < 4; ++b) {
        parts_.buttons[static_cast<std::size_t>(b)]->setGeometry(b * (buttonWidth + gap),
                                                                 kRosterButtonsTop, buttonWidth, 26);
    }
}

bool RosterList::Live() const {
    const Platform p = session_.platform();
    return session_.missionOpen() && (p == Platform::TieFighter || p == Platform::Xvt);
}

int RosterList::Count() const { return FlightGroupCount(session_.doc, session_.platform()); }

// ---------------------------------------------------------------- list view

void RosterList::ResetRosterList() {
    ResetListView(session_.roster, session_.platform(), kRosterLastRow);
    pad_->ShowArrowImages();  // both disabled until the rows are drawn
}

void RosterList::DrawRosterRows() { pad_->Draw(); }

void RosterList::ClearRosterRows() { pad_->Clear(); }

void RosterList::UpdateScrollArrows() { pad_->UpdateArrows(); }

void RosterList::HighlightRosterRows() { pad_->Highlight(); }

void RosterList::ShowHoverCraftType() { ShowCraftTypeOf(session_.roster.hoverIndex); }

void RosterList::ShowCraftTypeOf(int index) {
    if (!parts_.relayC) return;
    const Platform p = session_.platform();
    parts_.relayC->setText(ToQString(CraftTypeName(p, FlightGroupCraftType(session_.doc, p, index))));
}

void RosterList::ShowRowName(int index, const QString& text) {
    const int row = index - session_.roster.topIndex;
    if (EntryOfRow(session_.roster, row, Count()) != index) return;
    pad_->nameLabel(row)->setText(text);
}

void RosterList::ShowRowColours(int index, int iff) {
    const int row = index - session_.roster.topIndex;
    if (EntryOfRow(session_.roster, row, Count()) != index) return;
    const QColor text = ToColour(RowTextColour(session_.roster, iff));
    SetTextColour(pad_->numberLabel(row), text);
    SetTextColour(pad_->nameLabel(row), text);
    SetOpaque(pad_->nameLabel(row), ToColour(RowCurrentColour(session_.roster, iff)));
}

void RosterList::HoverRow(int row) {
    if (!session_.missionOpen()) return;
    const int entry = EntryOfRow(session_.roster, row, Count());
    if (entry < 0) return;
    session_.state.keepCurrent = false;
    if (session_.roster.hoverIndex == entry) return;
    session_.roster.hoverIndex = static_cast<std::int16_t>(entry);
    ShowHoverCraftType();
    HighlightRosterRows();
    if (parts_.map) parts_.map->ColourMapIcons();
}

void RosterList::HoverPad() {
    if (!session_.missionOpen()) return;
    session_.state.keepCurrent = false;
}

// ---------------------------------------------------------------- auto-scroll

void RosterList::PressArrow(int arrow) {
    if (!session_.missionOpen() || arrow < 0 || arrow > 1) return;
    session_.state.keepCurrent = false;
    session_.roster.heldArrow = static_cast<std::int16_t>(arrow);
    StartScrollClock();
}

void RosterList::ReleaseArrow(int arrow) {
    if (arrow < 0 || arrow > 1) return;
    StopScrollClock();
    ReleaseArrows(session_.roster, Count());
    UpdateScrollArrows();
}

void RosterList::StartScrollClock() {
    ScrollTimerTick();
    clock_->start();
}

void RosterList::StopScrollClock() { clock_->stop(); }

void RosterList::ScrollTimerTick() {
    RosterView& roster = session_.roster;
    if (roster.heldArrow == 0 || roster.heldArrow == 1) {
        const std::int16_t up = roster.upArrow, down = roster.downArrow;
        if (ScrollStep(roster, Count(), 0)) {
            DrawRosterRows();
        } else if (roster.upArrow != up || roster.downArrow != down) {
            UpdateScrollArrows();  // the pressed image from the first step on
        }
    }
    if (parts_.clipboard) parts_.clipboard->ScrollTimerTick();
}

// ---------------------------------------------------------------- selection

void RosterList::SelectFlightGroup(int row, Qt::MouseButton button) {
    if (!session_.missionOpen()) return;
    RosterView& roster = session_.roster;
    if (!session_.state.keepCurrent) {
        const int entry = EntryOfRow(roster, row, Count());
        if (entry < 0) return;
        roster.currentIndex = static_cast<std::int16_t>(entry);
    }
    ClearRosterRows();
    DrawRosterRows();
    if (button == Qt::RightButton) {
        UpdateRosterCommands();
        const QPoint at = havePointer_ ? pointer_ : QCursor::pos();
        // The chosen entry runs inside the call.
        parts_.prompts.popupMenu(menu_, at);
    }
    if (session_.platform() == Platform::None) return;
    if (parts_.panel) parts_.panel->FillGeneralPanel();
    if (parts_.map) parts_.map->ColourMapIcons();
    UpdateRosterCommands();
}

void RosterList::StepCurrent(int delta) {
    if (!Live()) return;
    session_.state.keepCurrent = true;
    StepCurrentEntry(session_.roster, Count(), delta);
    SelectFlightGroup(0, Qt::LeftButton);
    UpdateRosterCommands();
    session_.state.keepCurrent = false;
}

void RosterList::NextFlightGroup() { StepCurrent(+1); }

void RosterList::PreviousFlightGroup() { StepCurrent(-1); }

// ---------------------------------------------------------------- commands

void RosterList::UpdateRosterCommands() {
    const bool live = Live();
    const int n = Count();
    const int m = ClipboardCount(session_.clipboard, session_.platform());
    const int c = session_.roster.currentIndex;
    auto set = [this](int button, int item, bool on) {
        if (QPushButton* b = parts_.buttons[static_cast<std::size_t>(button)]) b->setEnabled(on);
        rosterItem_[static_cast<std::size_t>(item)]->setEnabled(on);
    };
    set(0, 2, live && n < kMaxFlightGroups);
    set(1, 3, live && n > 1 && m < FlightGroupClipboard::kCapacity);
    set(2, 5, live);
    set(3, 6, live && m > 0);
    if (QPushButton* next = parts_.nextPrevious[0]) next->setEnabled(live && c != n - 1);
    if (QPushButton* previous = parts_.nextPrevious[1]) previous->setEnabled(live && c != 0);
}

void RosterList::FinishSetChange() {
    // The set of flight groups changed: commands, the current flight group's
    // panel and the map follow it.
    UpdateRosterCommands();
    session_.state.keepCurrent = true;
    SelectFlightGroup(0, Qt::LeftButton);
    session_.state.keepCurrent = false;
    if (parts_.map) parts_.map->PlaceMapIcons();
    parts_.markDirty();
}

void RosterList::AddFlightGroup() {
    if (!Live()) return;
    if (Count() >= kMaxFlightGroups) {
        parts_.prompts.showMessage(area_->window(), QStringLiteral("Create Flight Group"),
                                   QStringLiteral("Quillmar can support only 100 Flight Groups.  "),
                                   QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    if (!AddRosterEntry(session_.doc, session_.platform(), session_.roster)) return;
    DrawRosterRows();
    ShowCraftTypeOf(session_.roster.currentIndex);
    FinishSetChange();
}

void RosterList::RemoveFlightGroup() {
    if (!Live()) return;
    const Platform p = session_.platform();
    const int n = Count();
    if (n <= 1) {
        parts_.prompts.showMessage(area_->window(), QStringLiteral("Delete Flight Group"),
                                   QStringLiteral("You must have at least 1 Flight Group!  "),
                                   QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    const int c = session_.roster.currentIndex;
    if (c < 0 || c >= n) return;

    // Removing is a cut: the flight group goes to the clipboard first.
    const int before = ClipboardCount(session_.clipboard, p);
    if (parts_.clipboard) {
        parts_.clipboard->CopyToClipboard();
    } else if (CopyFlightGroupToClipboard(session_.doc, p, c, session_.clipboard,
                                          session_.clipboardView) == CopyResult::ClipboardFull) {
        parts_.prompts.showMessage(
            area_->window(), QStringLiteral("Flight Duplication Error"),
            QStringLiteral("The Flight Group clipboard can support only 100 objects.  "),
            QMessageBox::Warning, QMessageBox::Ok);
    }
    if (ClipboardCount(session_.clipboard, p) <= before) {
        parts_.prompts.showMessage(
            area_->window(), QStringLiteral("Delete Flight Group"),
            QStringLiteral("The Flight Group clipboard is presently full.  If you choose to "
                           "continue with this operation, the last flight group on the clipboard "
                           "will be overwritten.  Do you wish to continue?  "),
            QMessageBox::Warning, QMessageBox::Ok);
        return;
    }

    if (!RemoveRosterEntry(session_.doc, p, session_.roster)) return;
    DrawRosterRows();
    ShowCraftTypeOf(session_.roster.currentIndex);
    if (parts_.clipboard) parts_.clipboard->SetClearEntriesEnabled(true);
    FinishSetChange();
}

}  // namespace qmr

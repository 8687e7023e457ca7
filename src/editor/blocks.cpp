#include "editor/blocks.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStringListModel>
#include <QAbstractItemView>
#include <algorithm>
#include <array>
#include <vector>

#include "editor/core/box_rules.h"
#include "editor/qt_text.h"
#include "editor/text_guard.h"

namespace qmr {

namespace {

// Keys that only move the cursor or the focus: they never store.
bool MovesOnly(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Left: case Qt::Key_Right:
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Home: case Qt::Key_End:
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool AltChord(Qt::KeyboardModifiers m) {
    return m.testFlag(Qt::AltModifier) && !m.testFlag(Qt::ControlModifier);
}

// ---------------------------------------------------------------- EditBox

EditBox::EditBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (keyHeld_ || refuseMouseEdit()) return;
        ReportIfChanged(nullptr);
    });
}

void EditBox::showText(const QString& text) {
    setText(text);
    // What the box holds: a text longer than the box takes is cut.
    lastText_ = this->text();
}

void EditBox::ReportIfChanged(const QKeyEvent* released) {
    if (text() == lastText_) return;
    changed(released);
    lastText_ = text();
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    if (AltChord(event->modifiers())) {
        event->ignore();
        return;
    }
    keyHeld_ = true;
    QLineEdit::keyPressEvent(event);
}

void EditBox::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    keyHeld_ = false;
    if (!MovesOnly(event)) ReportIfChanged(event);
}

QStringList ToQStringList(const std::vector<std::string>& lines) {
    // A dialog fills many lists from the same few tables (each trigger row
    // its own list of flight groups, say): the last lists crossed are kept,
    // and a list the same as one of them shares its strings.
    struct Crossed {
        std::vector<std::string> from;
        QStringList to;
    };
    static std::array<Crossed, 4> kept;
    static std::size_t next = 0;
    for (const Crossed& c : kept)
        if (!c.to.isEmpty() && c.from == lines) return c.to;
    QStringList out;
    out.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) out << ToQString(line);
    if (!out.isEmpty()) {
        kept[next] = Crossed{lines, out};
        next = (next + 1) % kept.size();
    }
    return out;
}

int WidestLineWidth(const QFontMetrics& fm, const QStringList& lines) {
    // The same tables fill many lists: remember what each measured.
    static QHash<size_t, int> measured;
    const size_t key = qHashMulti(0, qHashRange(lines.begin(), lines.end()), fm.height(),
                                  fm.averageCharWidth(), lines.size());
    if (const auto it = measured.constFind(key); it != measured.constEnd()) return *it;
    // Proportional text is about as wide as it is long: measure the eight
    // longest lines only.
    constexpr qsizetype kMeasured = 8;
    std::vector<const QString*> longest;
    longest.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) longest.push_back(&line);
    const auto cut = longest.begin() + std::min<qsizetype>(kMeasured, lines.size());
    std::partial_sort(longest.begin(), cut, longest.end(),
                      [](const QString* a, const QString* b) { return a->size() > b->size(); });
    int width = 0;
    for (auto it = longest.begin(); it != cut; ++it)
        width = std::max(width, fm.horizontalAdvance(**it));
    if (measured.size() > 512) measured.clear();
    measured.insert(key, width);
    return width;
}

namespace {
QStringList LinesOf(const QComboBox* list) {
    QStringList lines;
    lines.reserve(list->count());
    for (int i = 0; i < list->count(); ++i) lines << list->itemText(i);
    return lines;
}
}  // namespace

FittedList::FittedList(const QString& name, QWidget* parent) : QComboBox(parent) {
    setObjectName(name);
    setEditable(false);
    setMaxVisibleItems(16);
    // Clicks and Tab give the focus; the wheel does not.
    setFocusPolicy(Qt::StrongFocus);
}

void FittedList::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void FittedList::setLines(const QStringList& lines) {
    // A few lines go into the list's own items; a long list of plain text
    // is held far more cheaply by a string list than by one item object a
    // line, which pays for replacing the list's model once.
    constexpr qsizetype kItemLines = 32;
    if (!lines_ && lines.size() > kItemLines) {
        lines_ = new QStringListModel(this);
        setModel(lines_);
    }
    if (lines_) {
        lines_->setStringList(lines);
    } else {
        clear();
        addItems(lines);
    }
    setCurrentIndex(-1);
}

int FittedList::widthForText(int textWidth) const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option,
                           QSize(textWidth, fontMetrics().height()), this)
        .width();
}

QSize FittedList::sizeHint() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QFontMetrics& fm = fontMetrics();
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                     QSize(fm.horizontalAdvance(QLatin1Char('x')) * 6, fm.height()),
                                     this);
}

QSize FittedList::minimumSizeHint() const { return sizeHint(); }

void FittedList::showPopup() {
    view()->setMinimumWidth(
        std::max(width(), widthForText(WidestLineWidth(fontMetrics(), LinesOf(this)))));
    if (!popupViewport_) {
        // Watched before the drop-down's own handling of its clicks.
        popupViewport_ = view()->viewport();
        popupViewport_->installEventFilter(this);
    }
    openedByClick_ = pressing_;
    openedAt_ = pressTime_;
    dropRelease_ = false;
    QComboBox::showPopup();
}

void FittedList::mousePressEvent(QMouseEvent* event) {
    pressing_ = true;
    pressTime_ = event->timestamp();
    QComboBox::mousePressEvent(event);
    pressing_ = false;
}

bool FittedList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == popupViewport_) {
        switch (event->type()) {
            case QEvent::MouseButtonDblClick:
                // Its press was the second within the interval: the drop-down
                // was opened by the first, or a line would have been picked.
                dropRelease_ = true;
                return true;
            case QEvent::MouseButtonPress: {
                const auto interval = static_cast<unsigned long>(
                    std::max(0, QApplication::styleHints()->mouseDoubleClickInterval()));
                const unsigned long at = static_cast<const QMouseEvent*>(event)->timestamp();
                dropRelease_ = openedByClick_ && at >= openedAt_ && at - openedAt_ < interval;
                if (dropRelease_) return true;
                break;
            }
            case QEvent::MouseButtonRelease:
                if (dropRelease_) {
                    dropRelease_ = false;
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void FitListToLines(QComboBox* list) {
    const int text = WidestLineWidth(list->fontMetrics(), LinesOf(list));
    int needed = 0;
    if (auto* fitted = qobject_cast<FittedList*>(list)) {
        needed = fitted->widthForText(text);
    } else {
        QStyleOptionComboBox option;
        option.initFrom(list);
        needed = list->style()
                     ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                        QSize(text, list->fontMetrics().height()), list)
                     .width();
    }
    list->setMinimumWidth(std::max(list->minimumWidth(), needed));
}

void TakeDigitsOnly(QLineEdit* box) {
    static const QRegularExpression kDigits(QStringLiteral("[0-9]*"));
    box->setValidator(new QRegularExpressionValidator(kDigits, box));
}

// ---------------------------------------------------------------- OverflowList

namespace {

// Keys with which a closed list steps to another line.
bool StepsThroughLines(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
        case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Left: case Qt::Key_Right:
            // Alt+Down and Alt+Up open and close the drop-down.
            return !event->modifiers().testFlag(Qt::AltModifier);
        default:
            return false;
    }
}

// A key whose text a closed list would look up among its lines. Space
// opens the drop-down; Enter and Escape belong to the dialog.
bool SearchesLines(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
        case Qt::Key_Tab: case Qt::Key_Backtab:
            return false;
        default:
            return !event->text().isEmpty();
    }
}

}  // namespace

OverflowList::OverflowList(const QString& listName, const QString& overflowName, QWidget* parent)
    : FittedList(listName, parent), overflowName_(overflowName) {
    connect(this, &QComboBox::activated, this, [this](int line) {
        const int stored = StoreChoice(choices_, line);
        if (stored < 0) return;
        hideOverflow();
        emit chosen(line, static_cast<std::uint8_t>(stored));
    });
}

QLineEdit* OverflowList::overflowBox() {
    if (!overflow_) {
        overflow_ = new QLineEdit(this);
        overflow_->setObjectName(overflowName_);
        overflow_->setMaxLength(3);
        overflow_->hide();
        overflow_->installEventFilter(this);
        ApplyOverflowMode();
        PlaceOverflow();
    }
    return overflow_;
}

void OverflowList::setOverflowEditable(bool on) {
    editable_ = on;
    if (overflow_) ApplyOverflowMode();
}

void OverflowList::ApplyOverflowMode() {
    overflow_->setReadOnly(!editable_);
    if (editable_ && !overflow_->validator()) TakeDigitsOnly(overflow_);
    overflow_->setFocusPolicy(editable_ ? Qt::StrongFocus : Qt::NoFocus);
    // A click on a box that only shows a number reaches the list under it.
    overflow_->setAttribute(Qt::WA_TransparentForMouseEvents, !editable_);
    if (!editable_ && overflow_->hasFocus()) setFocus(Qt::OtherFocusReason);
}

void OverflowList::setChoices(ChoiceList choices) {
    choices_ = std::move(choices);
    setLines(ToQStringList(choices_.lines));
}

void OverflowList::setPlainLines(const std::vector<std::string>& lines) {
    setChoices(PlainChoiceList(lines));
}

void OverflowList::showStored(std::uint8_t stored) {
    const ShownChoice shown = ShowStoredChoice(choices_, stored);
    setCurrentIndex(shown.line);
    if (shown.overflow) {
        showOverflowNumber(stored);
    } else {
        hideOverflow();
    }
}

void OverflowList::showOverflowNumber(int number) {
    setCurrentIndex(-1);
    QLineEdit* box = overflowBox();
    // Shown again with the same number (a list filled anew on each key),
    // the box is left as it is: no repaint.
    const QString text = QString::number(number);
    if (box->text() != text) box->setText(text);
    PlaceOverflow();
    box->show();
}

void OverflowList::selectLine(int line) {
    setCurrentIndex(line >= 0 && line < count() ? line : -1);
    hideOverflow();
}

void OverflowList::hideOverflow() {
    if (!overflow_) return;
    if (overflow_->hasFocus()) setFocus(Qt::OtherFocusReason);
    overflow_->hide();
}

void OverflowList::resizeEvent(QResizeEvent* event) {
    FittedList::resizeEvent(event);
    PlaceOverflow();
}

void OverflowList::PlaceOverflow() {
    if (!overflow_) return;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                          QStyle::SC_ComboBoxEditField, this);
    if (field.width() < 8) field = rect().adjusted(0, 0, -20, 0);
    overflow_->setGeometry(0, 0, field.right() + 1, height());
}

bool OverflowList::eventFilter(QObject* watched, QEvent* event) {
    // A box hidden while it has the focus (a pick, or a typed number that
    // now has a line) leaves the focus on its list rather than on the next
    // control.
    if (watched == overflow_ && event->type() == QEvent::Hide && overflow_->hasFocus())
        setFocus(Qt::OtherFocusReason);
    return FittedList::eventFilter(watched, event);
}

void OverflowList::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the list from its box or while the box shows step to
    // no line: the stored byte stays until a line is picked.
    if (overflowShown() && (StepsThroughLines(event) || SearchesLines(event))) {
        event->accept();
        return;
    }
    FittedList::keyPressEvent(event);
}

void OverflowList::wheelEvent(QWheelEvent* event) {
    if (overflowShown()) {
        event->ignore();
        return;
    }
    FittedList::wheelEvent(event);
}

// ---------------------------------------------------------------- NumberBox

NumberBox::NumberBox(const QString& name, QWidget* parent, Kind kind)
    : EditBox(name, parent), kind_(kind) {
    setMaxLength(kind == Kind::Points ? 5 : 3);
    // Wide enough for one more character than the box takes.
    setFixedWidth(fontMetrics().horizontalAdvance(
                      QString(kind == Kind::Points ? 6 : 4, QLatin1Char('0'))) + 14);
}

void NumberBox::showStored(std::uint8_t stored) {
    const int shown = kind_ == Kind::Points ? ShownPoints(stored) : stored;
    showText(QString::number(shown));
}

void NumberBox::changed(const QKeyEvent*) {
    const std::string typedText = text().toStdString();
    const BoxReading r = kind_ == Kind::Points ? ReadPointBox(typedText) : ReadByteBox(typedText);
    if (r.replacement) showText(QString::fromStdString(*r.replacement));
    emit typed(r.value);
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (kind_ == Kind::Points) emit left();
}

// ---------------------------------------------------------------- TimeLists

TimeLists::TimeLists(const QString& minutesName, const QString& secondsName, QWidget* parent)
    : QObject(parent),
      minutes_(new FittedList(minutesName, parent)),
      seconds_(new FittedList(secondsName, parent)) {
    for (QComboBox* list : {minutes_, seconds_}) list->setMaxVisibleItems(12);
    // A choice beyond 21 minutes 15 seconds is stored as 255: both lists
    // show at once what the stored byte means.
    for (QComboBox* list : {minutes_, seconds_})
        connect(list, &QComboBox::activated, this, [this](int) {
            const std::uint8_t units = chosenUnits();
            showStored(units);
            emit chosen(units);
        });
}

void TimeLists::fill() {
    minutes_->clear();
    seconds_->clear();
    for (int m = 0; m < kTimeMinuteLines; ++m)
        minutes_->addItem(QString::number(m) + (m == 1 ? " minute" : " minutes"));
    for (int i = 0; i < kTimeSecondLines; ++i)
        seconds_->addItem(QString::number(5 * i) + " seconds");
    FitListToLines(minutes_);
    FitListToLines(seconds_);
}

void TimeLists::showStored(std::uint8_t stored) {
    const TimeLines lines = ShowTimeUnits(stored);
    minutes_->setCurrentIndex(lines.minutes);
    seconds_->setCurrentIndex(lines.seconds);
}

std::uint8_t TimeLists::chosenUnits() const {
    return StoreTimeUnits(minutes_->currentIndex(), seconds_->currentIndex());
}

// ---------------------------------------------------------------- FixedTextBox

TextBox::TextBox(const QString& name, QWidget* parent) : EditBox(name, parent) {
    KeepToFileText(this);
}

FixedTextBox::FixedTextBox(const QString& name, int maxLength, QWidget* parent)
    : TextBox(name, parent) {
    setMaxLength(maxLength);
}

void FixedTextBox::showField(std::span<const std::uint8_t> field) {
    showText(ToQString(EditedFixedText(field)));
}

void FixedTextBox::storeInto(std::span<std::uint8_t> field) const {
    StoreFixedText(field, FromQString(text()));
}

// ---------------------------------------------------------------- button

QPushButton* MakeFinishedButton(QDialog* dialog, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Finished / Close Me"), parent);
    button->setObjectName(QStringLiteral("IDbutton(0)"));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::close);
    return button;
}

void PlainLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(option.rect.adjusted(3, 0, -3, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
}

BoundedTextBox::BoundedTextBox(const QString& name, QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(name);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!keyHeld_ && !showing_) ReportIfChanged();
    });
}

void BoundedTextBox::ShowRawText(const QString& text) {
    showing_ = true;
    setPlainText(text);
    showing_ = false;
    shown_ = document()->toRawText();
}

QString BoundedTextBox::TypedBy(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    QString typed;
    for (QChar ch : event->text())
        if (ch.isPrint() || ch == QLatin1Char('\t')) typed += ch;
    return typed;
}

void BoundedTextBox::keyPressEvent(QKeyEvent* event) {
    if (AltChord(event->modifiers())) {
        event->ignore();  // a menu or button key
        return;
    }
    const QString typed = TypedBy(event);
    const bool focusKey = typed == QStringLiteral("\t") && tabChangesFocus();
    if (!typed.isEmpty() && !focusKey && !Takes(typed)) {
        QApplication::beep();
        event->accept();  // the box is full, or the file cannot hold it: nothing is typed
        return;
    }
    keyHeld_ = true;
    QPlainTextEdit::keyPressEvent(event);
}

void BoundedTextBox::keyReleaseEvent(QKeyEvent* event) {
    QPlainTextEdit::keyReleaseEvent(event);
    keyHeld_ = false;
    ReportIfChanged();
}

void BoundedTextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() && !Takes(event->commitString())) {
        QApplication::beep();
        QInputMethodEvent dropped(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&dropped);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool BoundedTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() && QPlainTextEdit::canInsertFromMimeData(source);
}

void BoundedTextBox::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    if (!Takes(source->text())) {
        QApplication::beep();  // a paste or drop that does not fit whole is refused
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

bool BoundedTextBox::Takes(const QString& inserted) const {
    for (QChar ch : inserted)
        if (!InCp1252(ch) && ch != QChar::ParagraphSeparator && ch != QChar::LineSeparator)
            return false;
    return Fits(inserted);
}

void BoundedTextBox::ReportIfChanged() {
    const QString now = document()->toRawText();
    if (now == shown_) return;
    shown_ = now;
    emit typed();
}

}  // namespace qmr

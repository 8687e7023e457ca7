// The building blocks the dialogs share: a drop-down list with its overflow
// box, a number box (bytes or points), a minutes/seconds pair of lists, a
// fixed-width text box and the "Finished / Close Me" button. Each shows
// what it is given and reports what the designer did; the dialog decides
// where it is stored.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

#include "editor/core/trigger_rules.h"

class QDialog;
class QStringListModel;

namespace qmr {

// Lines for a list, crossed from the document's texts.
QStringList ToQStringList(const std::vector<std::string>& lines);

// The width of the widest of `lines` in `fm`. Only the few lines with the
// most characters are measured, so long lists cost little to fit.
int WidestLineWidth(const QFontMetrics& fm, const QStringList& lines);

// A list-only drop-down list that is cheap to fill however many lines it
// holds: its size hint does not measure the lines (the owner sets its
// width, see FitListToLines) and its drop-down is made wide enough for the
// longest line only when it opens.
class FittedList : public QComboBox {
    Q_OBJECT
public:
    explicit FittedList(const QString& name, QWidget* parent);
    // Replaces the lines; nothing selected.
    void setLines(const QStringList& lines);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;
    // The width a closed list needs to show text `textWidth` pixels wide.
    int widthForText(int textWidth) const;

protected:
    // A wheel turn changes the list only while it has the keyboard focus;
    // otherwise it is left to whatever holds the list (a scrolling area
    // scrolls, anything else ignores it). The wheel never gives the focus.
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The drop-down opens with a line under the pointer: a click on it
    // within the double-click interval of the click that opened it (the
    // second click of a double-click) picks nothing, so a double-click
    // stores no more than a single click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringListModel* lines_ = nullptr;
    QObject* popupViewport_ = nullptr;  // watched once the drop-down first opens
    bool pressing_ = false;             // within mousePressEvent
    unsigned long pressTime_ = 0;       // the time stamp of that press
    bool openedByClick_ = false;        // the drop-down opened on a press at openedAt_
    unsigned long openedAt_ = 0;
    bool dropRelease_ = false;          // the next release in the drop-down picks nothing
};

// Makes the closed list wide enough for its longest line (a FittedList's
// drop-down fits itself when it opens).
void FitListToLines(QComboBox* list);

// Lets a box that stores the number typed into it take digits only, so that
// it never shows a letter or a sign the stored byte does not hold.
void TakeDigitsOnly(QLineEdit* box);

// A list-only drop-down list with its overflow box: a text box of three
// characters, hidden until the list is asked to show a byte no line stands
// for, laid over the list's text part so that its drop-down button stays
// visible and usable. The box is made the first time a byte needs it.
//
// The box shows a number only: it takes no focus and no key, and a click on
// it opens the list. (Where typing into it stores a byte, the owner makes it
// editable; it then takes digits only.) While the box shows, no key and no
// wheel turn changes the list: a line replaces the stored byte only when the
// designer picks it with the mouse or in the opened drop-down. Hiding the
// box never sends the focus on to another control.
class OverflowList : public FittedList {
    Q_OBJECT
public:
    // `listName` and `overflowName` are the objectNames of the two controls.
    OverflowList(const QString& listName, const QString& overflowName, QWidget* parent);

    // The overflow box (made now when no byte needed it yet).
    QLineEdit* overflowBox();
    const QString& overflowName() const { return overflowName_; }
    // Lets the designer focus the box and type into it; its owner stores
    // what is typed.
    void setOverflowEditable(bool on);

    // Replaces the lines and the bytes they stand for; nothing selected.
    void setChoices(ChoiceList choices);
    // Lines that stand for their own line number.
    void setPlainLines(const std::vector<std::string>& lines);
    const ChoiceList& choices() const { return choices_; }

    // Selects the line that stands for `stored`, or shows it in the overflow
    // box and leaves the list unselected.
    void showStored(std::uint8_t stored);
    // Shows `number` in the overflow box and leaves the list unselected.
    void showOverflowNumber(int number);
    // Selects line `line` (none when it is outside the list) and hides the box.
    void selectLine(int line);
    void hideOverflow();
    bool overflowShown() const { return overflow_ && !overflow_->isHidden(); }

signals:
    // The designer picked a line; `stored` is the byte it stands for. The
    // overflow box is hidden first.
    void chosen(int line, std::uint8_t stored);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void PlaceOverflow();
    void ApplyOverflowMode();

    QString overflowName_;
    QLineEdit* overflow_ = nullptr;
    bool editable_ = false;
    ChoiceList choices_;
};

// Alt with a character key is a menu or button key: it types nothing into
// a box. (Ctrl+Alt stands for AltGr and types.)
bool AltChord(Qt::KeyboardModifiers modifiers);

// A one-line box that reports an edit only when the designer changed its
// text: on the release of a key that changed it, or at once for an edit
// made with the mouse (a paste or cut from the box's menu). A key that
// leaves the text as it was (an arrow, Tab, Alt+G) reports nothing, and
// Alt with a character types nothing.
class EditBox : public QLineEdit {
    Q_OBJECT
public:
    EditBox(const QString& name, QWidget* parent);
    // Shows a text without reporting it (cut to the box's maximum length).
    void showText(const QString& text);

protected:
    // The text changed; `released` is the key whose release ended the edit,
    // or null for an edit made with the mouse.
    virtual void changed(const QKeyEvent* released) = 0;
    // A mouse edit the box refuses (and undoes) before it is reported.
    virtual bool refuseMouseEdit() { return false; }
    // The text last shown or reported.
    const QString& lastText() const { return lastText_; }
    // Reports the box's text when it differs from the one last shown or
    // reported; a box that corrects the text first calls this afterwards.
    void ReportIfChanged(const QKeyEvent* released);

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QString lastText_;
    bool keyHeld_ = false;
};

// A number box of one byte, or a point box (a signed byte times 50). On each
// key release that changed the text it reports the byte to store, after
// putting a limited value back into the box.
class NumberBox : public EditBox {
    Q_OBJECT
public:
    enum class Kind { Byte, Points };
    NumberBox(const QString& name, QWidget* parent, Kind kind = Kind::Byte);

    Kind kind() const { return kind_; }
    // Shows a stored byte (as a number, or as points).
    void showStored(std::uint8_t stored);

signals:
    void typed(std::uint8_t stored);
    // A point box lost the focus: the owner shows the byte as stored.
    void left();

protected:
    void changed(const QKeyEvent* released) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Kind kind_;
};

// A time of 5-second units as two lists: minutes (0 .. 21) and seconds
// (0 .. 55 in steps of 5). A choice in either reports 12 * minutes +
// seconds, limited to 255, and the two lists then show that value (a
// choice beyond 21 minutes 15 seconds shows as 21 minutes 15 seconds).
class TimeLists : public QObject {
    Q_OBJECT
public:
    // `minutesName` and `secondsName` are the objectNames of the two lists.
    TimeLists(const QString& minutesName, const QString& secondsName, QWidget* parent);
    // Fills the two lists ("0 minutes", "1 minute", ...; "0 seconds", ...).
    void fill();
    void showStored(std::uint8_t stored);
    QComboBox* minutes() const { return minutes_; }
    QComboBox* seconds() const { return seconds_; }
    std::uint8_t chosenUnits() const;

signals:
    void chosen(std::uint8_t units);

private:
    QComboBox* minutes_;
    QComboBox* seconds_;
};

// A one-line box of a mission text: it takes only what the file can hold
// (KeepToFileText) and reports like any EditBox. Every dialog box that
// edits a text is one (the general panel keeps its plain boxes to the
// file's text with KeepToFileText itself).
class TextBox : public EditBox {
    Q_OBJECT
public:
    TextBox(const QString& name, QWidget* parent);
};

// A text box for a fixed-width text field. It shows the field up to its
// first NUL without the trailing blanks that any edit drops (so a field
// filled with blanks leaves room to type) and, on each key release that
// changed the text, stores the text by the fixed-text rule into the field
// it is bound to.
class FixedTextBox : public TextBox {
    Q_OBJECT
public:
    FixedTextBox(const QString& name, int maxLength, QWidget* parent);
    void showField(std::span<const std::uint8_t> field);
    // Stores the box's text into `field`.
    void storeInto(std::span<std::uint8_t> field) const;

signals:
    void typed();

protected:
    void changed(const QKeyEvent*) override { emit typed(); }
};

// "Finished / Close Me": closes its dialog.
QPushButton* MakeFinishedButton(QDialog* dialog, QWidget* parent);

// Paints a line of a list as one line of plain text, cut at the list's
// edge: cheaper than the general item painting, which lays out and elides
// every line's text anew (long lists of messages or briefing texts).
class PlainLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// A box of several lines whose text never grows beyond what the field it
// edits holds: a key, a paste, a drop or an input-method text that would
// make it longer, or that holds a character the file cannot hold (one with
// no Windows-1252 code), is refused whole (with a beep), and Alt with a
// character types nothing. It reports typed() when the designer changed its text: on
// the release of a key that changed it, at once for an edit made with the
// mouse. Showing a text reports nothing.
class BoundedTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    BoundedTextBox(const QString& name, QWidget* parent);

signals:
    void typed();

protected:
    // Whether `inserted` fits in place of the selection.
    virtual bool Fits(const QString& inserted) const = 0;
    // Shows `text` as the box's own; it is taken as unchanged.
    void ShowRawText(const QString& text);
    // The characters a key press types (what the box inserts for it).
    static QString TypedBy(const QKeyEvent* event);

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Whether the box takes `inserted` in place of the selection.
    bool Takes(const QString& inserted) const;
    void ReportIfChanged();

    QString shown_;  // the text last shown or reported, as the box holds it
    bool keyHeld_ = false;
    bool showing_ = false;
};

}  // namespace qmr

/*
 * Shows the XvT mission description in a bounded multi-line box, writes each typed change back
 * into the document's description field, and keeps a caption of the room left in step with the
 * box. ToBoxForm turns the box's raw text into the stored form; the size check, the room count and
 * the store all go through it, so what is counted is what gets written. Showing runs under
 * SuppressEvents, and the typing handler returns while suppressed, so putting text into the box
 * never writes it back.
 */
#include "mission/description_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "editor/blocks.h"
#include "editor/qt_text.h"
#include "editor/suppress_events.h"
#include "mission/core/description_rules.h"

namespace qmr {

namespace {

// A text of the editor's document with every paragraph or line separator
// as "\n", in the document's code page.
std::string ToBoxForm(QString text) {
    // Qt's raw text marks a paragraph break with U+2029 and a soft break with U+2028; both become
    // a single "\n" byte, so each break counts as one byte against the limit.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // Dropping CR keeps a pasted CR LF from counting as two bytes.
    text.remove(QLatin1Char('\r'));
    return FromQString(text);
}

}  // namespace

// ---------------------------------------------------------------- box

DescriptionBox::DescriptionBox(const QString& name, QWidget* parent) : BoundedTextBox(name, parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

std::string DescriptionBox::boxText() const { return ToBoxForm(document()->toRawText()); }

void DescriptionBox::showText(const std::string& text) { ShowRawText(ToQString(text)); }

// Fits measures the text as it would be after the edit: the selected text is what the insertion
// replaces.
bool DescriptionBox::Fits(const QString& inserted) const {
    const std::string now = boxText();
    const std::string replaced = ToBoxForm(textCursor().selectedText());
    const std::string added = ToBoxForm(inserted);
    // Size after the edit is now - replaced + added, and std::min keeps the unsigned subtraction
    // from wrapping. For example, with 1020 bytes, 2 selected and 5 inserted, 1020 - 2 + 5 = 1023
    // fits a 1023 limit, while 6 inserted gives 1024 and is refused.
    const std::size_t size = now.size() - std::min(now.size(), replaced.size()) + added.size();
    return size <= static_cast<std::size_t>(kDescriptionTextLimit);
}

// ---------------------------------------------------------------- dialog

DescriptionDialog::DescriptionDialog(MissionEditor& editor, QWidget* parent)
    : EditorDialog(editor, QStringLiteral("IDxvtBMDes"), QStringLiteral("Mission Description"),
                   parent) {
    auto* column = new QVBoxLayout(this);
    box_ = new DescriptionBox(QStringLiteral("IDunknown"), this);
    const QFontMetrics fm = box_->fontMetrics();
    // Room for 64 average characters by 16 lines, plus margins for the frame and the scroll bar.
    box_->setFixedSize(fm.averageCharWidth() * 64 + 24, fm.lineSpacing() * 16 + 12);
    column->addWidget(box_);

    room_ = new QLabel(this);
    room_->setObjectName(QStringLiteral("IDroomLeft"));
    // Sized for the caption at its largest count, so the label does not widen as the count
    // changes.
    room_->setMinimumWidth(fm.horizontalAdvance(QString::fromStdString(RoomLeftCaption(1023))) + 8);
    column->addWidget(room_);
    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(box_, &QPlainTextEdit::textChanged, this, [this] { ShowRoomLeft(); });
    connect(box_, &DescriptionBox::typed, this, [this] { OnDescriptionTyped(); });

    SuppressEvents suppress(editor_.session());
    ShowDescription();
}

void DescriptionDialog::ShowDescription() {
    SuppressEvents suppress(editor_.session());
    box_->showText(ShownDescription(editor_.doc().xvt.description));
    ShowRoomLeft();
}

void DescriptionDialog::ShowRoomLeft() {
    room_->setText(QString::fromStdString(RoomLeftCaption(DescriptionRoomLeft(box_->boxText()))));
}

void DescriptionDialog::OnDescriptionTyped() {
    // TIE Fighter missions have no description field, so typing there stores nothing.
    if (editor_.suppressed() || tie() || !editor_.missionOpen()) return;
    // The edit stays alive until the store below has written the field.
    const MissionEditor::Edit edit = editor_.typing(EditedRecord::mission(), box_);
    StoreDescription(editor_.doc().xvt.description, box_->boxText());
}

void DescriptionDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    ShowDescription();
}

}  // namespace qmr

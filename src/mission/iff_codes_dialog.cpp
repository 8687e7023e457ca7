/*
 * Edits the names of the four neutral IFF codes kept in the TIE Fighter mission header, one
 * fixed-width text box per name. The constructor builds a right-aligned label and a box for each
 * name and connects each box's typed signal to OnNameTyped with that box's index. ShowIffNames
 * copies every header field into its box while events are suppressed, so showing writes nothing.
 * OnNameTyped opens a typing edit on the mission record and stores the box text back into the same
 * header field. Reload only shows the names again.
 */
#include "mission/iff_codes_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "document/records.h"
#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/suppress_events.h"

namespace qmr {

namespace {

// Each name takes this many header bytes; its box accepts one character fewer, so with a width of
// 12 at most 11 characters can be typed.
constexpr int kNameWidth = TieHeader::kIffNameWidth;

// The header bytes of neutral IFF name i.
std::span<std::uint8_t> NameField(TieHeader& header, int i) {
    return header.element(TieHeader::iffNames, i, kNameWidth);
}

}  // namespace

IffCodesDialog::IffCodesDialog(MissionEditor& editor, QWidget* parent)
    : EditorDialog(editor, QStringLiteral("IDiffCodes"), QStringLiteral("IFF Codes Editor"),
                   parent) {
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    for (int i = 0; i < kNames; ++i) {
        auto* box = new FixedTextBox(ControlName(QStringLiteral("IDunknown"), i), kNameWidth - 1, this);
        // Room for the longest name and a little more.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(kNameWidth, QLatin1Char('W'))));
        boxes_[static_cast<std::size_t>(i)] = box;
        auto* label = new QLabel(QStringLiteral("Neutral %1:").arg(i + 1), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        connect(box, &FixedTextBox::typed, this, [this, i] { OnNameTyped(i); });
    }
    column->addLayout(grid);
    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Held across ShowIffNames so that any typed signal raised while the boxes are filled finds
    // the editor suppressed and is dropped by OnNameTyped.
    SuppressEvents suppress(editor_.session());
    ShowIffNames();
}

void IffCodesDialog::ShowIffNames() {
    SuppressEvents suppress(editor_.session());
    TieHeader& header = editor_.doc().tie.header;
    for (int i = 0; i < kNames; ++i) nameBox(i)->showField(NameField(header, i));
}

void IffCodesDialog::OnNameTyped(int i) {
    // Writes only for real typing on a loaded TIE Fighter mission; on XvT the header fields this
    // reaches are not shown.
    if (editor_.suppressed() || !tie() || !editor_.missionOpen()) return;
    // Kept in a named local so the edit stays open until the function returns, around the store on
    // the next line; the box is passed so the edit knows where the typing happened.
    const MissionEditor::Edit edit = editor_.typing(EditedRecord::mission(), nameBox(i));
    nameBox(i)->storeInto(NameField(editor_.doc().tie.header, i));
}

void IffCodesDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    ShowIffNames();
}

}  // namespace qmr

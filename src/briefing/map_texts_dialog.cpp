#include "briefing/map_texts_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/control_name.h"
#include "editor/qt_text.h"
#include "editor/suppress_events.h"

namespace qmr {

namespace {

// Lines the list boxes show at once, and their widths in average
// characters (a text is a sentence, a tag a few words).
constexpr int kVisibleLines = 12;
constexpr int kTextListChars = 46;
constexpr int kTagListChars = 30;

// The briefings of one game the form edits: how many "Briefing Set:"
// offers, and whether the designer may choose one (TIE Fighter has only
// the one briefing).
struct BriefingSets {
    int count;
    bool choosable;
};

constexpr BriefingSets kTieBriefingSets = {1, false};
constexpr BriefingSets kXvtBriefingSets = {kXvtBriefingCount, true};

const BriefingSets& BriefingSetsOf(Platform platform) {
    return platform == Platform::TieFighter ? kTieBriefingSets : kXvtBriefingSets;
}

}  // namespace

// ---------------------------------------------------------------- box

MapStringBox::MapStringBox(const QString& name, QWidget* parent) : TextBox(name, parent) {
    setMaxLength(kMapStringChars);
}

void MapStringBox::showString(const std::string& stored) {
    const QString text = ToQString(stored);
    // The box would cut a longer text to its maximum length: a string
    // loaded longer than the box takes is shown whole and may shrink.
    setMaxLength(std::max<int>(kMapStringChars, static_cast<int>(text.size())));
    showText(text);
    setCursorPosition(0);
}

// ---------------------------------------------------------------- dialog

MapTextsDialog::MapTextsDialog(MissionEditor& editor, QWidget* parent)
    : EditorDialog(editor, QStringLiteral("IDbse"), QStringLiteral("Briefing Map Texts"), parent) {
    SuppressEvents suppress(editor_.session());
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);

    // The briefing set.
    auto* setRow = new QHBoxLayout;
    panels_[0] = new QLabel(QStringLiteral("Briefing Set:"), this);
    panels_[0]->setObjectName(ControlName("IDmainPanel", 0));
    briefingSet_ = new FittedList(QStringLiteral("IDcondition"), this);
    setRow->addWidget(panels_[0]);
    setRow->addWidget(briefingSet_);
    setRow->addStretch(1);
    outer->addLayout(setRow);

    // The texts on the left, the tags on the right; each box under its list.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    const struct {
        MapStringSet set;
        int panel;
        int panelIndex;
        QString caption;
        int chars;
    } columns[] = {
        {MapStringSet::Texts, 1, 8, QStringLiteral("Map text:"), kTextListChars},
        {MapStringSet::Tags, 2, 1, QStringLiteral("Map tag:"), kTagListChars},
    };
    for (const auto& c : columns) {
        const int k = static_cast<int>(c.set);
        auto* lines = new QListWidget(this);
        lines->setObjectName(ControlName("IDgeneral", k));
        lines->setUniformItemSizes(true);
        lines->setItemDelegate(new PlainLineDelegate(lines));
        lines->setSelectionMode(QAbstractItemView::SingleSelection);
        const QFontMetrics fm = lines->fontMetrics();
        lines->setFixedWidth(fm.averageCharWidth() * c.chars + 24);
        lists_[static_cast<std::size_t>(k)] = lines;

        auto* caption = new QLabel(c.caption, this);
        caption->setObjectName(ControlName("IDmainPanel", c.panelIndex));
        panels_[static_cast<std::size_t>(c.panel)] = caption;
        auto* text = new MapStringBox(ControlName("Text1", k), this);
        boxes_[static_cast<std::size_t>(k)] = text;

        auto* boxRow = new QHBoxLayout;
        boxRow->setSpacing(4);
        boxRow->addWidget(caption);
        boxRow->addWidget(text, 1);
        grid->addWidget(lines, 0, k);
        grid->addLayout(boxRow, 1, k);
    }
    outer->addLayout(grid);
    outer->addSpacing(4);
    outer->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(briefingSet_, &QComboBox::activated, this, [this] { OnBriefingChosen(); });
    for (MapStringSet set : {MapStringSet::Texts, MapStringSet::Tags}) {
        connect(list(set), &QListWidget::currentRowChanged, this, [this, set] { OnLineSelected(set); });
        connect(box(set), &MapStringBox::typed, this, [this, set] { OnStringTyped(set); });
    }

    // The briefing set: one entry per briefing of the game.
    const BriefingSets& game = BriefingSetsOf(platform());
    QStringList sets;
    for (int b = 1; b <= game.count; ++b) sets << QStringLiteral("Briefing #%1").arg(b);
    briefingSet_->setLines(sets);
    FitListToLines(briefingSet_);
    briefingSet_->setEnabled(game.choosable);
    briefingSet_->setCurrentIndex(0);
    LoadBriefing();
    // Whole lines only: the lists' height is a number of their rows.
    for (QListWidget* lines : lists_)
        lines->setFixedHeight(lines->sizeHintForRow(0) * kVisibleLines + 2 * lines->frameWidth());
    FixFormSize();
}

int MapTextsDialog::briefingIndex() const {
    const int chosen = briefingSet_->currentIndex();
    return chosen < 0 ? 0 : chosen;
}

Briefing* MapTextsDialog::briefing() {
    const Platform p = platform();
    if (p != Platform::TieFighter && p != Platform::Xvt) return nullptr;
    const int b = BriefingSetsOf(p).choosable ? briefingIndex() : 0;
    if (b < 0 || b >= kXvtBriefingCount) return nullptr;
    return &editor_.doc().briefings[static_cast<std::size_t>(b)];
}

void MapTextsDialog::LoadBriefing(int textLine, int tagLine) {
    SuppressEvents suppress(editor_.session());
    const Briefing* b = briefing();
    for (MapStringSet set : {MapStringSet::Texts, MapStringSet::Tags}) {
        QListWidget* lines = list(set);
        lines->clear();
        QStringList shown;
        for (int line = 0; line < kMapStringLines; ++line) {
            const int index = MapStringIndex(set, line);
            shown << (b ? ToQString(b->strings[static_cast<std::size_t>(index)]) : QString());
        }
        lines->addItems(shown);
        const int keep = set == MapStringSet::Texts ? textLine : tagLine;
        lines->setCurrentRow(keep >= 0 && keep < kMapStringLines ? keep : 0);
        ShowSelectedString(set);
    }
}

void MapTextsDialog::ShowSelectedString(MapStringSet set) {
    const Briefing* b = briefing();
    const int index = MapStringIndex(set, list(set)->currentRow());
    SuppressEvents suppress(editor_.session());
    box(set)->showString(b && index >= 0 ? b->strings[static_cast<std::size_t>(index)]
                                         : std::string());
}

void MapTextsDialog::Reload() {
    LoadBriefing(list(MapStringSet::Texts)->currentRow(), list(MapStringSet::Tags)->currentRow());
}

void MapTextsDialog::OnBriefingChosen() {
    if (editor_.suppressed()) return;
    LoadBriefing();
}

void MapTextsDialog::OnLineSelected(MapStringSet set) {
    if (editor_.suppressed()) return;
    ShowSelectedString(set);
}

void MapTextsDialog::OnStringTyped(MapStringSet set) {
    if (editor_.suppressed()) return;
    Briefing* b = briefing();
    const int line = list(set)->currentRow();
    const int shown = BriefingSetsOf(platform()).choosable ? briefingIndex() : 0;
    // Keys fold into one step only for the same text of the same briefing.
    const MissionEditor::Edit edit = editor_.typing(
        EditedRecord::briefing(shown, MapStringIndex(set, line)), box(set));
    if (!b || !StoreMapString(*b, MapStringIndex(set, line), FromQString(box(set)->text()))) return;
    {
        // The line shows the text as typed, trailing spaces and all.
        SuppressEvents suppress(editor_.session());
        list(set)->item(line)->setText(box(set)->text());
    }
}

}  // namespace qmr

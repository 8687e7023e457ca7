/*
 * Builds the completion-message forms and keeps their boxes tied to bytes of the loaded mission.
 * Both forms share the captioned boxes laid out by AddTextFrames. Each derived form maps box i to
 * a Field slice, either in the TIE header or in the chosen XvT team record, and fills the boxes
 * from those bytes under SuppressEvents. A box's text is written back only from its typed handler,
 * and only after mayWrite passes. The XvT form also keeps team_, which is both the list line and
 * the record index that field() uses and that Reload restores.
 */
#include "mission/completion_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "document/mission_document.h"
#include "document/records.h"
#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/suppress_events.h"

namespace qmr {

namespace {

constexpr int kWidth = CompletionDialog::kTextWidth;

// Text i of a field holding several texts of `width` characters.
constexpr Field Slice(const Field& texts, int i, int width) {
    // The slice starts i widths into the field, so with offset 24 and width 64, text 3 covers
    // bytes 216 to 279.
    return Field{texts.name, static_cast<std::uint16_t>(texts.offset + i * width),
                 static_cast<std::uint16_t>(width), texts.kind};
}

// IDconAir(k) -> the field it edits: in the TIE Fighter header, and in the
// chosen XvT team record (box 6 is the team's name).
constexpr std::array<Field, CompletionDialog::kTexts> kTieBoxFields{
    Slice(TieHeader::endMessages, 0, kWidth), Slice(TieHeader::endMessages, 1, kWidth),
    Slice(TieHeader::endMessages, 2, kWidth), Slice(TieHeader::endMessages, 3, kWidth),
    Slice(TieHeader::endMessages, 4, kWidth), Slice(TieHeader::endMessages, 5, kWidth),
};
constexpr std::array<Field, CompletionDialog::kTexts + 1> kXvtBoxFields{
    Slice(XvtTeam::endMessages, 0, kWidth), Slice(XvtTeam::endMessages, 1, kWidth),
    Slice(XvtTeam::endMessages, 2, kWidth), Slice(XvtTeam::endMessages, 3, kWidth),
    Slice(XvtTeam::endMessages, 4, kWidth), Slice(XvtTeam::endMessages, 5, kWidth),
    XvtTeam::name,
};

// These checks pin the slices to the record layouts at compile time: the six TIE slices end
// exactly where endMessages ends, and the XvT name slice covers bytes 2 to 17.
static_assert(kTieBoxFields[0].offset == 24 && kTieBoxFields[5].end() == 24 + 6 * 64);
static_assert(kTieBoxFields[5].end() == TieHeader::endMessages.end());
static_assert(kXvtBoxFields[0].offset == 36 && kXvtBoxFields[5].end() == XvtTeam::endMessages.end());
static_assert(kXvtBoxFields[6].offset == 2 && kXvtBoxFields[6].width == 16);

// The caption of box i; each frame holds one pair.
constexpr std::array<const char*, CompletionDialog::kTexts> kCaptions{
    "Successful 1:", "Successful 2:", "Failure 1:", "Failure 2:", "Secondary 1:", "Secondary 2:"};

// A box shows a field up to its first NUL, at most one character less than
// the field's width.
void ShowField(FixedTextBox* box, std::span<const std::uint8_t> field) {
    // The last byte of the field is left out, so a 64-byte text field reaches the box as 63 bytes;
    // an empty span, as field() returns when no team is chosen, is passed on with length 0.
    box->showField(field.first(field.empty() ? 0 : field.size() - 1));
}

FixedTextBox* MakeTextBox(int k, int width, QWidget* parent) {
    // The box's limit is one less than the field width (63 for a text, 15 for the 16-byte team
    // name), which matches the bytes ShowField hands it.
    auto* box = new FixedTextBox(ControlName(QStringLiteral("IDconAir"), k), width - 1, parent);
    // Room for a full text of average characters.
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * (width + 1) + 12);
    return box;
}

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

// ---------------------------------------------------------------- shared

CompletionDialog::CompletionDialog(MissionEditor& editor, const QString& formName, QWidget* parent)
    : EditorDialog(editor, formName, QStringLiteral("Completion Messages Editor"), parent) {}

void CompletionDialog::AddTextFrames(QVBoxLayout* column) {
    // The captions share one width, so the boxes of all frames line up.
    int captionWidth = 0;
    for (const char* c : kCaptions)
        captionWidth = std::max(captionWidth,
                                fontMetrics().horizontalAdvance(QString::fromLatin1(c)) + 4);
    // kTexts / 2 gives three frames, and box i = 2 * pair + row, so row 0 of frame 1 holds box 2,
    // "Failure 1:".
    for (int pair = 0; pair < kTexts / 2; ++pair) {
        auto* frame = new QGroupBox(this);
        auto* grid = new QGridLayout(frame);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        for (int row = 0; row < 2; ++row) {
            const int i = 2 * pair + row;
            auto* caption = Caption(QString::fromLatin1(kCaptions[static_cast<std::size_t>(i)]), frame);
            caption->setMinimumWidth(captionWidth);
            auto* box = MakeTextBox(i, kTextWidth, frame);
            boxes_[static_cast<std::size_t>(i)] = box;
            grid->addWidget(caption, row, 0);
            grid->addWidget(box, row, 1);
            connect(box, &FixedTextBox::typed, this, [this, i] { OnTextTyped(i); });
        }
        column->addWidget(frame);
    }
    column->addSpacing(4);
    column->addWidget(MakeFinishedButton(this, this), 0, Qt::AlignHCenter);
    // With a fixed size constraint the form takes its layout's size hint and cannot be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

bool CompletionDialog::mayWrite(Platform formPlatform) const {
    // All three conditions must hold: no SuppressEvents fill is running, a mission is open, and
    // the loaded game matches the form's. A form left open after another game is loaded therefore
    // writes nothing.
    return !editor_.suppressed() && editor_.missionOpen() && platform() == formPlatform;
}

// ---------------------------------------------------------------- TIE Fighter

TieCompletionDialog::TieCompletionDialog(MissionEditor& editor, QWidget* parent)
    : CompletionDialog(editor, QStringLiteral("IDconButTIE"), parent) {
    // Events stay suppressed while the boxes are built and filled, so any typed signal raised
    // during the fill is turned away at mayWrite.
    SuppressEvents suppress(editor_.session());
    AddTextFrames(new QVBoxLayout(this));
    ShowTieEndMessages();
    FixFormSize();
}

void TieCompletionDialog::ShowTieEndMessages() {
    SuppressEvents suppress(editor_.session());
    const TieHeader& header = editor_.doc().tie.header;
    for (int i = 0; i < kTexts; ++i)
        ShowField(textBox(i), header.span(kTieBoxFields[static_cast<std::size_t>(i)]));
}

void TieCompletionDialog::OnTextTyped(int i) {
    if (!mayWrite(Platform::TieFighter) || i < 0 || i >= kTexts) return;
    // The edit is reported as completion text i of team 0, and then the box's text is stored into
    // text i of the header.
    const MissionEditor::Edit edit = editor_.typing(EditedRecord::completion(0, i), textBox(i));
    textBox(i)->storeInto(editor_.doc().tie.header.span(kTieBoxFields[static_cast<std::size_t>(i)]));
}

// ---------------------------------------------------------------- XvT

XvtCompletionDialog::XvtCompletionDialog(MissionEditor& editor, QWidget* parent)
    : CompletionDialog(editor, QStringLiteral("IDconButXvT"), parent) {
    SuppressEvents suppress(editor_.session());
    auto* column = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(8);
    top->setVerticalSpacing(6);
    teams_ = new FittedList(QStringLiteral("IDconditionB"), this);
    // activated fires only when the user chooses a line, not on the setCurrentIndex calls made
    // while the list is filled.
    connect(teams_, &QComboBox::activated, this, &XvtCompletionDialog::OnTeamClicked);
    const int nameWidth = static_cast<int>(XvtTeam::name.width);
    name_ = MakeTextBox(kNameBox, nameWidth, this);
    connect(name_, &FixedTextBox::typed, this, &XvtCompletionDialog::OnNameTyped);
    top->addWidget(Caption(QStringLiteral("Team Messages:"), this), 0, 0);
    top->addWidget(teams_, 0, 1, Qt::AlignLeft);
    top->addWidget(Caption(QStringLiteral("Team Name:"), this), 1, 0);
    top->addWidget(name_, 1, 1, Qt::AlignLeft);
    top->setColumnStretch(2, 1);
    column->addLayout(top);
    AddTextFrames(column);

    // The list is filled before the boxes are shown, because filling sets team_, which field()
    // reads.
    FillTeamList();
    ShowTeamEndMessages();
    FixFormSize();
}

QComboBox* XvtCompletionDialog::teamList() const { return teams_; }

void XvtCompletionDialog::FillTeamList() {
    SuppressEvents suppress(editor_.session());
    QStringList lines = ToQStringList(editor_.tables().xvtTeams);
    // Line t chooses team record t: no line without a record.
    while (lines.size() > kTeamCount) lines.removeLast();
    teams_->setLines(lines);
    FitListToLines(teams_);
    // An empty list selects no line and sets team_ to -1, so field() returns empty spans;
    // otherwise the first team is chosen.
    teams_->setCurrentIndex(lines.isEmpty() ? -1 : 0);
    team_ = lines.isEmpty() ? -1 : 0;
}

std::span<std::uint8_t> XvtCompletionDialog::field(int k) {
    // An out-of-range team or box index yields an empty span, which the handlers treat as nothing
    // to write.
    if (team_ < 0 || team_ >= kTeamCount || k < 0 || k > kNameBox) return {};
    return editor_.doc().xvt.teams[static_cast<std::size_t>(team_)].span(
        kXvtBoxFields[static_cast<std::size_t>(k)]);
}

void XvtCompletionDialog::ShowTeamEndMessages() {
    // Showing a team fills its boxes only: nothing is stored, nothing marked
    // changed, whatever the record holds.
    SuppressEvents suppress(editor_.session());
    ShowField(name_, field(kNameBox));
    for (int i = 0; i < kTexts; ++i) ShowField(textBox(i), field(i));
}

void XvtCompletionDialog::OnTeamClicked(int line) {
    if (editor_.suppressed()) return;
    // A line outside the team records sets team_ to -1, which empties the boxes instead of showing
    // another team.
    team_ = line >= 0 && line < kTeamCount ? line : -1;
    ShowTeamEndMessages();
}

void XvtCompletionDialog::OnTextTyped(int i) {
    if (!mayWrite(Platform::Xvt) || i < 0 || i >= kTexts) return;
    const std::span<std::uint8_t> f = field(i);
    if (f.empty()) return;
    const MissionEditor::Edit edit = editor_.typing(EditedRecord::completion(team_, i), textBox(i));
    textBox(i)->storeInto(f);
}

void XvtCompletionDialog::OnNameTyped() {
    if (!mayWrite(Platform::Xvt)) return;
    const std::span<std::uint8_t> f = field(kNameBox);
    if (f.empty()) return;
    const MissionEditor::Edit edit = editor_.typing(EditedRecord::completion(team_, kNameBox), name_);
    name_->storeInto(f);
}

// ---------------------------------------------------------------- factory

std::unique_ptr<QDialog> MakeCompletionMessagesDialog(MissionEditor& editor, QWidget* parent) {
    // Returns null when no mission is open, or when the platform is neither of the two games.
    if (!editor.missionOpen()) return nullptr;
    switch (editor.platform()) {
        case Platform::TieFighter: return std::make_unique<TieCompletionDialog>(editor, parent);
        case Platform::Xvt: return std::make_unique<XvtCompletionDialog>(editor, parent);
        default: return nullptr;
    }
}

void TieCompletionDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    ShowTieEndMessages();
}

void XvtCompletionDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    // FillTeamList resets the choice to the first line, so the shown team is saved first and
    // restored if it still has a line. For example, team 3 with a list of only 2 lines falls back
    // to team 0.
    const int shown = team_;
    FillTeamList();
    if (shown >= 0 && shown < teams_->count()) {
        team_ = shown;
        teams_->setCurrentIndex(shown);
    }
    ShowTeamEndMessages();
}

}  // namespace qmr

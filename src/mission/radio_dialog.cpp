/*
 * Edits the mission's radio messages: the list of messages with Insert and Delete, and for the
 * selected one its text, short ID, initial delay, receiving teams and trigger pairs. The byte
 * offset of every field comes from layout_, the MessageLayout of the loaded game, and every read
 * or write goes through messageField, which slices the selected message's record and gives an
 * empty span when a field falls outside it. Filling and showing run under SuppressEvents, so
 * handlers, which check mayWrite or suppressed(), drop the signals that filling raises; each
 * handler writes its field inside an edit of the selected message. On TIE Fighter the set panel,
 * the second pair and the team row are hidden. Insert and Delete change the message count, report
 * the move to the editor, rebuild the list and select the resulting line.
 */
#include "mission/radio_dialog.h"

#include <algorithm>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/records.h"
#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/core/box_rules.h"
#include "editor/qt_text.h"
#include "editor/suppress_events.h"
#include "editor/trigger_pair.h"

namespace qmr {

namespace {

// kRowFirst is built with kPairStride while BuildPairFrame places pair bases with
// kMessagePairStride; the assertion keeps the two index schemes the same.
static_assert(kMessagePairStride == kPairStride, "a message's trigger pairs are trigger pairs");
// The first control index of trigger rows A, B, C, D.
constexpr int kRowFirst[4] = {kPairTriggerFirst, kPairTriggerSecond, kPairStride + kPairTriggerFirst,
                              kPairStride + kPairTriggerSecond};
// Text box limit; ShowMessage cuts the shown text to this many characters.
constexpr int kMessageChars = 63;
constexpr int kShortIdChars = 15;
// The form's height on TIE Fighter, in twips.
constexpr int kTieFormHeight = 4740;

// Shown by OnInsert when the count has reached kMaxMessages.
const QString kFullTitle = QStringLiteral("Create Radio Message");
const QString kFullText = QStringLiteral("Quillmar can support only 100 Radio Messages.  ");

// Whether the set logic list joins two pairs (else it is hidden and the
// layout's set logic byte is the one pair's own).
bool JoinsPairs(const MessageLayout& layout) { return layout.pairs > 1; }

// A list line is the message text as ShownFixedText renders the field.
QString MessageLine(std::span<const std::uint8_t> field) {
    return ToQString(ShownFixedText(field));
}

}  // namespace

// layout_ is set in the initialiser list from the platform, so every messageField call made in the
// body already uses the loaded game's offsets.
RadioDialog::RadioDialog(MissionEditor& editor, QWidget* parent)
    : EditorDialog(editor, QStringLiteral("IDradio"), QStringLiteral("Radio Messages Editor"),
                   parent),
      layout_(MessageLayoutOf(editor.platform())) {
    // Spans the whole construction, so setCurrentRow(0) below reaches OnMessageSelected while
    // suppressed and is dropped; the constructor then fills targets and shows the message itself.
    SuppressEvents suppress(editor_.session());
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(4);

    // The message list, with the note on the game's limit under it, and the
    // buttons beside it.
    auto* top = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    listColumn->setSpacing(2);
    radioList_ = new QListWidget(this);
    radioList_->setObjectName(QStringLiteral("IDradioList"));
    // At least four lines of text high.
    radioList_->setMinimumHeight(4 * radioList_->fontMetrics().height());
    radioList_->setUniformItemSizes(true);
    radioList_->setItemDelegate(new PlainLineDelegate(radioList_));
    listColumn->addWidget(radioList_, 1);
    // Hidden until ShowGameLimit finds more messages than the game reads.
    gameLimit_ = new QLabel(
        QStringLiteral("The game reads only the first %1 messages").arg(kTieGameMessages), this);
    gameLimit_->setObjectName(QStringLiteral("IDgameLimit"));
    gameLimit_->hide();
    listColumn->addWidget(gameLimit_);
    top->addLayout(listColumn, 1);
    auto* buttonColumn = new QVBoxLayout;
    const QString captions[3] = {QStringLiteral("Insert"), QStringLiteral("Delete"),
                                 QStringLiteral("Done")};
    for (int b = 0; b < 3; ++b) {
        auto* button = new QPushButton(captions[b], this);
        // IDbutton(0..2) are Insert, Delete, Done; handlers rely on index 0 for Insert and 1 for
        // Delete when enabling them.
        button->setObjectName(ControlName("IDbutton", b));
        // Without auto-default, pressing Enter in a text box does not press Insert.
        button->setAutoDefault(false);
        buttons_[static_cast<std::size_t>(b)] = button;
        buttonColumn->addWidget(button);
    }
    buttonColumn->addStretch(1);
    top->addLayout(buttonColumn);
    outer->addLayout(top, 1);

    // Text, short identifier, delay and (XvT) the receiving teams.
    auto* messagePanel = new QFrame(this);
    messagePanel->setObjectName(QStringLiteral("SSPanel3(0)"));
    auto* grid = new QGridLayout(messagePanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    panels_[0] = new QLabel(QStringLiteral("Message:"), messagePanel);
    panels_[1] = new QLabel(QStringLiteral("Short ID:"), messagePanel);
    panels_[2] = new QLabel(QStringLiteral("Initial Delay:"), messagePanel);
    text_ = new FixedTextBox(ControlName("IDunknown", 0), kMessageChars, messagePanel);
    shortId_ = new FixedTextBox(ControlName("IDunknown", 1), kShortIdChars, messagePanel);
    // Half the advance of sixteen M's plus 60 pixels: with an M 10 pixels wide, 16 * 10 / 2 + 60 =
    // 140.
    shortId_->setMinimumWidth(shortId_->fontMetrics().horizontalAdvance(QString(16, 'M')) / 2 + 60);
    // Two lists for minutes and seconds; the delay is stored as one byte, converted both ways by
    // qmr::ShowDelay and qmr::StoreDelay.
    delay_ = new TimeLists(ControlName("IDinitDelay", 0), ControlName("IDinitDelay", 1),
                           messagePanel);
    grid->addWidget(panels_[0], 0, 0);
    grid->addWidget(text_, 0, 1, 1, 2);
    grid->addWidget(panels_[1], 1, 0);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(shortId_);
    idRow->addSpacing(16);
    idRow->addWidget(panels_[2]);
    idRow->addSpacing(4);
    idRow->addWidget(delay_->minutes());
    idRow->addWidget(delay_->seconds());
    idRow->addStretch(1);
    grid->addLayout(idRow, 1, 1);
    teamPanel_ = new QFrame(messagePanel);
    teamPanel_->setObjectName(QStringLiteral("XvTonlyPanel"));
    auto* teamRow = new QHBoxLayout(teamPanel_);
    teamRow->setContentsMargins(0, 0, 0, 0);
    // Check box t is named IDseeMe(t) and mirrors byte t of the message's sent-to-team field.
    for (int t = 0; t < kTeamCount; ++t) {
        auto* box = new QCheckBox(QStringLiteral("T%1").arg(t + 1), teamPanel_);
        box->setObjectName(ControlName("IDseeMe", t));
        teams_[static_cast<std::size_t>(t)] = box;
        teamRow->addWidget(box);
    }
    teamRow->addStretch(1);
    grid->addWidget(teamPanel_, 2, 1);
    grid->setColumnStretch(1, 1);
    outer->addWidget(messagePanel);

    // The triggers: pair A,B; the set logic and the plain numbers; pair C,D.
    auto* triggerPanel = new QFrame(this);
    triggerPanel->setObjectName(QStringLiteral("SSPanel3(1)"));
    triggerPanel_ = triggerPanel;
    auto* triggerColumn = new QVBoxLayout(triggerPanel);
    triggerColumn->setContentsMargins(0, 0, 0, 0);
    triggerColumn->setSpacing(4);
    // Pair 0 holds rows A and B, pair 1 rows C and D; both are always built, but fill and show
    // loops reach only the first layout_.pairs of them.
    firstPair_ = BuildPairFrame(0, triggerPanel);
    triggerColumn->addWidget(firstPair_);

    auto* setPanel = new QFrame(triggerPanel);
    setPanel->setObjectName(QStringLiteral("SSPanel1"));
    setPanel_ = setPanel;
    auto* setRow = new QHBoxLayout(setPanel);
    setRow->setContentsMargins(0, 0, 0, 0);
    // The overflow box IDoverflow(22) shows a stored value that has no line.
    setLogic_ =
        new OverflowList(QStringLiteral("IDconLogic"), ControlName("IDoverflow", 22), setPanel);
    setRow->addWidget(setLogic_);
    setRow->addSpacing(16);
    panels_[3] = new QLabel(QStringLiteral("4 Unknowns:"), setPanel);
    setRow->addWidget(panels_[3]);
    // numbers_ is indexed by trigger control index; ShowMessage reaches these boxes through base +
    // kPairFirstNumber and the index after it without a null check.
    for (int k : {8, 9, 19, 20}) {
        auto* box = new NumberBox(ControlName("IDunknown", k), setPanel);
        numbers_[static_cast<std::size_t>(k)] = box;
        setRow->addWidget(box);
    }
    // The first of the four takes any number of characters.
    numbers_[8]->setMaxLength(32767);
    setRow->addStretch(1);
    triggerColumn->addWidget(setPanel);

    secondPair_ = BuildPairFrame(1, triggerPanel);
    triggerColumn->addWidget(secondPair_);
    outer->addWidget(triggerPanel);

    // Labels 0..3 become IDmainPanel(0..3); labels 4..7 are the row captions BuildPairFrame names
    // IDmainPanel(4..7).
    for (std::size_t n = 0; n < 4; ++n)
        panels_[n]->setObjectName(ControlName("IDmainPanel", static_cast<int>(n)));

    // Handlers.
    connect(radioList_, &QListWidget::currentRowChanged, this, &RadioDialog::OnMessageSelected);
    connect(buttons_[0], &QPushButton::clicked, this, &RadioDialog::OnInsert);
    connect(buttons_[1], &QPushButton::clicked, this, &RadioDialog::OnDelete);
    connect(buttons_[2], &QPushButton::clicked, this, &QDialog::close);
    connect(text_, &FixedTextBox::typed, this, [this] { OnTextTyped(); });
    connect(shortId_, &FixedTextBox::typed, this, [this] { OnShortIdTyped(); });
    connect(delay_, &TimeLists::chosen, this, [this](std::uint8_t) { StoreDelay(); });
    connect(setLogic_, &OverflowList::chosen, this,
            [this](int line, std::uint8_t) { OnSetLogicChosen(line); });
    // Only indices that hold a control get a connection: the pair logic lists set by
    // BuildPairFrame and the four number boxes.
    for (int k = 0; k < kMessageTriggerControls; ++k) {
        if (OverflowList* list = logic_[static_cast<std::size_t>(k)])
            connect(list, &OverflowList::chosen, this,
                    [this, k](int, std::uint8_t stored) { OnLogicChosen(k, stored); });
        if (NumberBox* box = numbers_[static_cast<std::size_t>(k)])
            connect(box, &NumberBox::typed, this,
                    [this, k, box](std::uint8_t value) { OnNumberTyped(k, value, box); });
    }
    for (int t = 0; t < kTeamCount; ++t)
        connect(teams_[static_cast<std::size_t>(t)], &QCheckBox::clicked, this,
                [this, t](bool checked) { OnTeamClicked(t, checked); });

    // The form's load.
    EnableMessageControls();
    if (tie()) ApplyTieFighterLayout();
    FillMessageList();
    // With no messages nothing is selected and ShowMessage clears the controls.
    if (radioList_->count() > 0) radioList_->setCurrentRow(0);
    FillTriggerLists();
    FillTargetLists();
    ShowMessage();
    ShowGameLimit();
    FixFormSize(kTieFormHeight);
}

// One trigger pair (its plain numbers are in the set panel).
QWidget* RadioDialog::BuildPairFrame(int p, QWidget* parent) {
    auto* frame = new QFrame(parent);
    // Frame names differ by pair: IDmainFrame(0) for A,B and SSPanel2(1) for C,D.
    frame->setObjectName(p == 0 ? QStringLiteral("IDmainFrame(0)") : QStringLiteral("SSPanel2(1)"));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    TriggerPair::Options options;
    options.owner = TriggerEditor::RadioMessages;
    // Control index of the pair's first control; pair 1 starts one stride later.
    options.base = kMessagePairStride * p;
    for (int i = 0; i < 2; ++i) {
        const int r = 2 * p + i;
        options.captionName[static_cast<std::size_t>(i)] = ControlName("IDmainPanel", 4 + r);
        // Row r = 2p + i: for p = 1, i = 0 the caption is "Condition C:" named IDmainPanel(6).
        options.caption[static_cast<std::size_t>(i)] = QStringLiteral("Condition %1:").arg(QChar('A' + r));
    }
    options.trigger = [this](int first) {
        // A trigger is the four bytes starting at the offset the layout keeps for its first
        // control index, in the selected message.
        return messageField(layout_.trigger[static_cast<std::size_t>(first)], 4);
    };
    options.record = [this] { return EditedRecord::message(selectedMessage()); };
    // The pair builds no number boxes; the set panel holds them.
    options.numbers = false;
    auto* pair = new TriggerPair(editor_, options, frame, column);
    for (int i = 0; i < 2; ++i) {
        const std::size_t r = static_cast<std::size_t>(2 * p + i);
        rows_[r] = pair->row(i);
        panels_[4 + r] = pair->row(i)->caption();
    }
    // Each pair's logic list is stored at base + kPairLogic so handlers can map it to its layout
    // offset.
    logic_[static_cast<std::size_t>(options.base + kPairLogic)] = pair->logic();
    pairs_[static_cast<std::size_t>(p)] = pair;
    return frame;
}

// ---------------------------------------------------------------- access

int RadioDialog::selectedMessage() const {
    // A row beyond the document's count gives -1, so a list out of step with the document never
    // selects a record.
    const int row = radioList_->currentRow();
    return row >= 0 && row < MessageCount(editor_.doc(), platform()) ? row : -1;
}

std::span<std::uint8_t> RadioDialog::messageField(int offset, int length) {
    const std::span<std::uint8_t> record =
        MessageBytes(editor_.doc(), platform(), selectedMessage());
    // A negative offset or length, or a field running past the record, gives an empty span: with a
    // 100-byte record, offset 98 and length 4 ask for 102 bytes and get nothing. The negatives are
    // checked before the size_t casts so they cannot wrap.
    if (offset < 0 || length < 0 ||
        static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > record.size())
        return {};
    return record.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

// Writing needs real user input and a selected message.
bool RadioDialog::mayWrite() const { return !editor_.suppressed() && selectedMessage() >= 0; }

void RadioDialog::storeByte(int offset, std::uint8_t value, const QObject* typedInto) {
    const std::span<std::uint8_t> b = messageField(offset, 1);
    // A missing field returns before any edit is opened.
    if (b.empty()) return;
    const MissionEditor::Edit edit =
        editor_.typing(EditedRecord::message(selectedMessage()), typedInto);
    b[0] = value;
}

// ---------------------------------------------------------------- operations

void RadioDialog::FillMessageList() {
    SuppressEvents suppress(editor_.session());
    const int count = MessageCount(editor_.doc(), platform());
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const std::span<const std::uint8_t> record = MessageBytes(editor_.doc(), platform(), i);
        lines << MessageLine(record.subspan(static_cast<std::size_t>(layout_.text),
                                            static_cast<std::size_t>(layout_.textWidth)));
    }
    // Clearing fires currentRowChanged, which the suppression above drops; callers select a line
    // afterwards.
    radioList_->clear();
    radioList_->addItems(lines);
}

void RadioDialog::FillTriggerLists() {
    SuppressEvents suppress(editor_.session());
    // The set logic list is filled only when two pairs are joined; on TIE Fighter it stays empty
    // and hidden.
    const NameTable& logic = LogicTable(editor_.tables(), platform());
    for (int p = 0; p < layout_.pairs; ++p) pairs_[static_cast<std::size_t>(p)]->fillLists(logic);
    if (JoinsPairs(layout_)) {
        setLogic_->setPlainLines(SetLogicLines(logic, "A & B -=", "=- C & D"));
        FitListToLines(setLogic_);
    }
    delay_->fill();
}

void RadioDialog::FillTargetLists() {
    for (int p = 0; p < layout_.pairs; ++p) pairs_[static_cast<std::size_t>(p)]->fillTargetLists();
}

void RadioDialog::FillTargetList(int first) {
    // Refills the row whose first control index equals first; with kRowFirst, first = kPairStride
    // + kPairTriggerFirst refills row C. A value matching no row does nothing.
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (kRowFirst[r] == first) rows_[r]->fillTargetList();
}

void RadioDialog::ShowMessage() {
    SuppressEvents suppress(editor_.session());
    // No selection shows nothing rather than stale values.
    if (selectedMessage() < 0) {
        ClearMessageControls();
        return;
    }
    for (int p = 0; p < layout_.pairs; ++p) pairs_[static_cast<std::size_t>(p)]->showTriggers();
    for (int p = 0; p < layout_.pairs; ++p) {
        const int base = kMessagePairStride * p;
        // Offset of this pair's logic byte within the message record.
        const int logicAt = layout_.trigger[static_cast<std::size_t>(base + kPairLogic)];
        if (const std::span<std::uint8_t> b = messageField(logicAt, 1); !b.empty())
            logic_[static_cast<std::size_t>(base + kPairLogic)]->showStored(b[0]);
        // A game whose pairs have no plain numbers keeps no offset for them.
        for (int k : {base + kPairFirstNumber, base + kPairFirstNumber + 1}) {
            const int at = layout_.trigger[static_cast<std::size_t>(k)];
            if (const std::span<std::uint8_t> b = messageField(at, 1); !b.empty())
                numbers_[static_cast<std::size_t>(k)]->showStored(b[0]);
        }
    }
    if (JoinsPairs(layout_)) {
        // The list has a line for And and Or only; any other value shows in
        // the overflow box and stays stored until a line is picked.
        if (const std::span<std::uint8_t> b = messageField(layout_.setLogic, 1); !b.empty())
            setLogic_->showStored(b[0]);
    }
    // Both texts are cut to their boxes' limits when shown.
    text_->showField(
        ShownTextPart(messageField(layout_.text, layout_.textWidth), kMessageChars));
    shortId_->showField(
        ShownTextPart(messageField(layout_.shortId, layout_.shortIdWidth), kShortIdChars));
    ShowDelay();
    // When the layout has no team field the span is empty and the check boxes keep their state.
    if (const std::span<std::uint8_t> sent = messageField(layout_.sentToTeam, kTeamCount);
        !sent.empty()) {
        for (int t = 0; t < kTeamCount; ++t)
            teams_[static_cast<std::size_t>(t)]->setChecked(sent[static_cast<std::size_t>(t)] != 0);
    }
}

// With no message the controls show nothing (they are disabled then).
void RadioDialog::ClearMessageControls() {
    // Each row's target list is refilled, then all four of its lists lose their line.
    for (TriggerRow* row : rows_) {
        row->fillTargetList();
        for (int k = 0; k < 4; ++k) row->list(k)->selectLine(-1);
    }
    for (OverflowList* list : logic_)
        if (list) list->selectLine(-1);
    for (NumberBox* box : numbers_)
        if (box) box->clear();
    setLogic_->selectLine(-1);
    text_->showField({});
    shortId_->showField({});
    // -1 leaves both delay lists with no line.
    delay_->minutes()->setCurrentIndex(-1);
    delay_->seconds()->setCurrentIndex(-1);
    for (QCheckBox* box : teams_) box->setChecked(false);
}

void RadioDialog::ApplyTieFighterLayout() {
    setPanel_->hide();
    secondPair_->hide();
    teamPanel_->hide();
}

void RadioDialog::EnableMessageControls() {
    // Every message control is enabled exactly when the document has at least one message; Insert
    // is not touched here.
    const bool e = MessageCount(editor_.doc(), platform()) > 0;
    delay_->minutes()->setEnabled(e);
    delay_->seconds()->setEnabled(e);
    for (TriggerRow* row : rows_)
        for (int k = 0; k < 4; ++k) row->list(k)->setEnabled(e);  // with its overflow box
    for (OverflowList* list : logic_)
        if (list) list->setEnabled(e);
    for (NumberBox* box : numbers_)
        if (box) box->setEnabled(e);
    text_->setEnabled(e);
    shortId_->setEnabled(e);
    setLogic_->setEnabled(e);
    for (QLabel* label : panels_) label->setEnabled(e);
    for (QCheckBox* box : teams_) box->setEnabled(e);
    buttons_[1]->setEnabled(e);
}

// The qmr:: qualifier is needed because this member's own name would hide the free function.
void RadioDialog::ShowDelay() {
    const std::span<std::uint8_t> b = messageField(layout_.delay, 1);
    if (b.empty()) return;
    SuppressEvents suppress(editor_.session());
    // Converts the stored byte into a minutes line and a seconds line.
    const DelayLines lines = qmr::ShowDelay(b[0]);
    delay_->minutes()->setCurrentIndex(lines.minutes);
    delay_->seconds()->setCurrentIndex(lines.seconds);
}

void RadioDialog::StoreDelay() {
    if (!mayWrite()) return;
    // Both lists' current lines are combined into the one delay byte.
    storeByte(layout_.delay, qmr::StoreDelay(delay_->minutes()->currentIndex(),
                                             delay_->seconds()->currentIndex()));
}

// Selects a line and shows its message.
void RadioDialog::SelectMessage(int line) {
    {
        // Suppression covers only the row change, so OnMessageSelected drops it; the target refill
        // and show below then run once, here. A line of -1 clears the selection and ShowMessage
        // clears the controls.
        SuppressEvents suppress(editor_.session());
        radioList_->setCurrentRow(line);
    }
    FillTargetLists();
    ShowMessage();
}

// TIE Fighter reads no more than 16 messages of a mission; the editor keeps
// up to 100 and says so beside the list.
void RadioDialog::ShowGameLimit() {
    // Hidden on XvT whatever the count.
    gameLimit_->setVisible(tie() && MessageCount(editor_.doc(), platform()) > kTieGameMessages);
}

// ---------------------------------------------------------------- handlers

void RadioDialog::OnMessageSelected() {
    if (editor_.suppressed()) return;
    FillTargetLists();
    ShowMessage();
}

void RadioDialog::OnInsert() {
    // With no game loaded there is no layout to insert into.
    if (editor_.suppressed() || platform() == Platform::None) return;
    if (MessageCount(editor_.doc(), platform()) >= kMaxMessages) {
        editor_.prompts().showMessage(this, kFullTitle, kFullText, QMessageBox::Warning,
                                      QMessageBox::Ok);
        return;
    }
    int line = -1;
    {
        // The new message goes in at the current row, which may be -1; InsertMessage returns the
        // new line, or a negative value when nothing was inserted.
        const MissionEditor::Edit edit = editor_.edit(EditedRecord::message(radioList_->currentRow()));
        line = qmr::InsertMessage(editor_.doc(), platform(), radioList_->currentRow());
    }
    if (line < 0) return;
    // Called after the edit has closed, telling the editor that messages from this line moved.
    editor_.messagesMoved(line, true);
    FillMessageList();
    SelectMessage(line);
    buttons_[1]->setEnabled(true);
    // Insert is switched off at the limit and switched back on by OnDelete.
    if (MessageCount(editor_.doc(), platform()) >= kMaxMessages) buttons_[0]->setEnabled(false);
    EnableMessageControls();
    ShowGameLimit();
}

void RadioDialog::OnDelete() {
    if (editor_.suppressed()) return;
    const int selected = selectedMessage();
    if (selected < 0) return;
    // The count before deletion shows afterwards whether a message really went.
    const int count = MessageCount(editor_.doc(), platform());
    int line = -1;
    {
        const MissionEditor::Edit edit = editor_.edit(EditedRecord::message(selected));
        line = qmr::DeleteMessage(editor_.doc(), platform(), selected);
    }
    if (MessageCount(editor_.doc(), platform()) < count) editor_.messagesMoved(selected, false);
    // Controls are disabled only when the last message is gone; otherwise they stay enabled.
    if (MessageCount(editor_.doc(), platform()) == 0) EnableMessageControls();
    FillMessageList();
    // DeleteMessage's returned line is selected; a negative line leaves no selection.
    SelectMessage(line);
    buttons_[0]->setEnabled(true);
    ShowGameLimit();
}

void RadioDialog::OnTextTyped() {
    if (!mayWrite()) return;
    const std::span<std::uint8_t> field = messageField(layout_.text, layout_.textWidth);
    if (field.empty()) return;
    const MissionEditor::Edit edit =
        editor_.typing(EditedRecord::message(selectedMessage()), text_);
    text_->storeInto(field);
    // Only the selected list line is updated, instead of refilling the whole list on every
    // keystroke.
    if (QListWidgetItem* line = radioList_->item(selectedMessage())) line->setText(text_->text());
}

void RadioDialog::OnShortIdTyped() {
    if (!mayWrite()) return;
    const std::span<std::uint8_t> field = messageField(layout_.shortId, layout_.shortIdWidth);
    if (field.empty()) return;
    const MissionEditor::Edit edit =
        editor_.typing(EditedRecord::message(selectedMessage()), shortId_);
    shortId_->storeInto(field);
}

void RadioDialog::OnNumberTyped(int k, std::uint8_t value, const QObject* box) {
    if (!mayWrite()) return;
    storeByte(layout_.trigger[static_cast<std::size_t>(k)], value, box);
}

void RadioDialog::OnLogicChosen(int k, std::uint8_t stored) {
    if (!mayWrite()) return;
    storeByte(layout_.trigger[static_cast<std::size_t>(k)], stored);
    // After a line is picked the stored value matches a line, so the overflow box is hidden.
    logic_[static_cast<std::size_t>(k)]->hideOverflow();
}

void RadioDialog::OnSetLogicChosen(int line) {
    if (!mayWrite() || line < 0 || line > 255) return;
    storeByte(layout_.setLogic, static_cast<std::uint8_t>(line));
}

void RadioDialog::OnTeamClicked(int t, bool checked) {
    if (!mayWrite() || layout_.sentToTeam == kMessageNoField) return;
    // Team t's byte is sentToTeam + t, set to 1 when checked and 0 when not.
    storeByte(layout_.sentToTeam + t, checked ? 1 : 0);
}

void RadioDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    // The message shown stays selected; when an undo took it away, the last
    // message is.
    const int shown = radioList_->currentRow();
    EnableMessageControls();
    FillMessageList();
    const int count = radioList_->count();
    // The old row is clamped into the new list: shown = 5 with 3 messages selects row 2, shown =
    // -1 selects row 0; with no messages nothing is selected and ShowMessage clears.
    if (count > 0) radioList_->setCurrentRow(std::clamp(shown, 0, count - 1));
    FillTriggerLists();
    FillTargetLists();
    ShowMessage();
    ShowGameLimit();
}

}  // namespace qmr

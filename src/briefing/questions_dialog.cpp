/*
 * Edits the briefing question pages: the session, officer and question options pick one page of
 * the pre- or post-mission set, and its text is shown in a box that writes every typed change
 * straight into the document. In the debriefing session a Flag menu also sets the page's goal-type
 * and condition bytes. The Question menu imports a text file into the page or exports the page to
 * one. The chosen session, officer and question live in session_, officer_ and question_ and are
 * mirrored into both question sets. Display is refreshed under SuppressEvents so that the
 * handlers, which check editor_.suppressed() through mayWrite, do not write while the dialog fills
 * its own widgets.
 */
#include "briefing/questions_dialog.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>
#include <span>

#include "briefing/core/question_rules.h"
#include "document/file_io.h"
#include "document/mission_document.h"
#include "editor/blocks.h"
#include "editor/control_name.h"
#include "editor/qt_text.h"
#include "editor/start_folder.h"
#include "editor/suppress_events.h"

namespace qmr {

namespace {

// Pairs of a caption and a pattern, separated by '|'.
const QString kFileFilter = QStringLiteral("Text files (*.txt)...|*.txt|All formats...|*.*");
const QString kImportTitle = QStringLiteral("Import Text");
const QString kExportTitle = QStringLiteral("Export Text");

// The classic option values of the two file dialogs: the file (on import)
// and its folder must exist, the read-only box is hidden, a write-protected
// folder is refused; on export an existing file is overwritten only when
// confirmed.
constexpr int kImportFlags = file_dialog_flags::kFileMustExist | file_dialog_flags::kPathMustExist |
                             file_dialog_flags::kHideReadOnly |
                             file_dialog_flags::kNoReadOnlyReturn;
// Differs from the import flags by prompting before overwriting instead of requiring the file to
// exist.
constexpr int kExportFlags = file_dialog_flags::kOverwritePrompt |
                             file_dialog_flags::kPathMustExist | file_dialog_flags::kHideReadOnly |
                             file_dialog_flags::kNoReadOnlyReturn;

// Edit menu entries: sessions, officers, questions.
constexpr int kEditSessionFirst = 0;
// Indexes into editItems_: entries 2 and 5 are separators, so officers start at 3 and questions at
// 6.
constexpr int kEditOfficerFirst = 3;
constexpr int kEditQuestionFirst = 6;
// Positions in pageItems_: Import, Export and a separator come first, then the Flag submenu at 3,
// a separator and Close at 5.
constexpr int kFlagMenu = 3;
constexpr int kCloseItem = 5;

// Lines of the text box: the page's line breaks are CR LF, the box's are
// paragraph separators ("\n" once read as plain text).
bool IsBoxLineBreak(QChar ch) {
    // All four are accepted so that both the document's raw text and text being inserted are
    // recognised, whichever break character they carry.
    return ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator ||
           ch == QLatin1Char('\n') || ch == QLatin1Char('\r');
}

// Characters `text` takes in a page, a line break counting two (CR LF).
std::size_t PageCount(const QString& text) {
    // Example: "a\r\nb\nc" counts 1 + 2 + 1 + 2 + 1 = 7.
    std::size_t n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsBoxLineBreak(text[i])) {
            // CR LF is one break, not two, so it counts two and not four.
            if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            n += 2;
        } else {
            ++n;
        }
    }
    return n;
}

// The file name in the local 8-bit encoding used for file names, as the byte path the file
// functions take.
std::string PathOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Each byte of an imported file is at least one character of the page, so a
// file longer than the box has its fault among its first kQuestionBoxChars
// + 1 bytes; one many times that long is no page at all.
constexpr ReadLimit kImportLimit{64 * kQuestionBoxChars, "Far larger than any question page can be"};

// Whether the page box takes `ch` (not a line break) as typed.
bool TakesCharacter(QChar ch) {
    // The code treats a '?' made from any character other than '?' itself as a character with no
    // single-byte code, as it does a result of more than one byte.
    const std::string code = FromQString(QString(ch));
    if (code.size() != 1 || (code[0] == '?' && ch != QLatin1Char('?'))) return false;  // no code
    return QuestionCharacterTyped(static_cast<std::uint8_t>(code[0]));
}

// The message that refuses a file: the file, the first character at fault
// and where it stands.
QString ImportFaultText(const QString& file, const QuestionImportFault& fault) {
    // A single byte viewed as a character, for converting to the display text.
    const char ch = static_cast<char>(fault.byte);
    // Line breaks are named as such. A printable byte is shown with its code, for example the
    // character "é" (code 233). Anything else is named as a control code by its number.
    const QString what =
        fault.byte == '\r' || fault.byte == '\n'
            ? QStringLiteral("a line break")
        : fault.byte >= 0x20 && fault.byte != 0x7F && ToQString(std::string_view(&ch, 1))[0].isPrint()
            ? QStringLiteral("the character \"%1\" (code %2)")
                  .arg(ToQString(std::string_view(&ch, 1)))
                  .arg(fault.byte)
            : QStringLiteral("the control code %1").arg(fault.byte);
    const QString where = QStringLiteral("%1 at position %2 (line %3, column %4)")
                              .arg(what)
                              .arg(fault.position)
                              .arg(fault.line)
                              .arg(fault.column);
    // The TooLong message states the box's limit; the Character message says only that the
    // character cannot be held.
    const QString reason =
        fault.kind == QuestionImportFault::Kind::TooLong
            ? QStringLiteral("is too long for a question page: a page holds at most %1 characters, "
                             "a line break counting two, and %2 goes beyond them.")
                  .arg(kQuestionBoxChars)
                  .arg(where)
            : QStringLiteral("cannot be imported: %1 is not a character a question page can hold.")
                  .arg(where);
    // Both values are substituted in one call, so a '%' followed by digits in the file name is not
    // itself replaced.
    return QStringLiteral("The file\n%1\n%2\n\nThe page has not been changed.").arg(file, reason);
}

}  // namespace

// ---------------------------------------------------------------- text box

QuestionTextBox::QuestionTextBox(const QString& name, QWidget* parent) : BoundedTextBox(name, parent) {
    // No wrapping, so each page line is one line of the box and long lines scroll sideways.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Both scroll bars always shown, so the visible area never changes as the text grows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// The box's raw text turned back into the page form: every break character becomes CR LF, then
// FromQString gives one byte per character.
std::string QuestionTextBox::pageText() const {
    const QString raw = document()->toRawText();
    QString text;
    text.reserve(raw.size() + raw.size() / 16);
    for (QChar ch : raw) {
        if (IsBoxLineBreak(ch))
            text += QStringLiteral("\r\n");
        else
            text += ch;
    }
    return FromQString(text);
}

// Counted on the raw text, so this equals the size pageText would produce.
std::size_t QuestionTextBox::pageLength() const { return PageCount(document()->toRawText()); }

// Only CR LF pairs become single breaks; a lone CR or LF in a stored text goes to the box
// unchanged.
void QuestionTextBox::showPageText(const std::string& text) {
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ShowRawText(shown);
}

// Whether inserting `inserted` in place of the current selection keeps the page acceptable.
bool QuestionTextBox::Fits(const QString& inserted) const {
    // Only characters the page keeps as typed: the file encoding gives some
    // codes a meaning of their own.
    for (QChar ch : inserted)
        if (!IsBoxLineBreak(ch) && !TakesCharacter(ch)) return false;
    // The subtraction is clamped so that a selection counted larger than the page cannot wrap the
    // unsigned value.
    const std::size_t now = pageLength();
    const std::size_t replaced = PageCount(textCursor().selectedText());
    // Example: with 32767 characters, replacing a 10-character selection by 5 gives 32762 and
    // fits. With 40000 imported characters, adding one without a selection gives 40001 and is
    // refused, while replacing 3 by 1 gives 39998 and is taken.
    const std::size_t after = now - std::min(now, replaced) + PageCount(inserted);
    // A page imported beyond the box's size may still shrink.
    return after <= kQuestionBoxChars || after <= now;
}

// ---------------------------------------------------------------- dialog

QuestionsDialog::QuestionsDialog(MissionEditor& editor, QWidget* parent)
    : EditorDialog(editor, QStringLiteral("IDbriefQA"), QStringLiteral("Direct Mission Inquiry"),
                   parent) {
    // Keeps the setup below, including the first OnSession, from writing into the document.
    SuppressEvents suppress(editor_.session());
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    auto* bar = new QMenuBar(this);
    outer->setMenuBar(bar);
    BuildMenus(bar);

    panel_ = new QLabel(QStringLiteral("Briefing Questions"), this);
    panel_->setObjectName(ControlName(QStringLiteral("IDbriefQApanel"), 1));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setAlignment(Qt::AlignCenter);
    QFont panelFont = panel_->font();
    panelFont.setBold(true);
    panel_->setFont(panelFont);
    // Eight pixels above the font's height, so the sunken frame does not crowd the bold caption.
    panel_->setMinimumHeight(panel_->fontMetrics().height() + 8);
    outer->addWidget(panel_);

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    auto* optionColumn = new QVBoxLayout;
    optionColumn->setSpacing(6);
    // Each group of options in a frame of its own, so that each group
    // holds one choice.
    auto optionFrame = [&](const QString& name) {
        auto* frame = new QFrame(this);
        frame->setObjectName(name);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(8, 4, 8, 4);
        column->setSpacing(2);
        optionColumn->addWidget(frame);
        return std::pair{frame, column};
    };
    auto addOption = [](std::pair<QFrame*, QVBoxLayout*> frame, const QString& name,
                        const QString& caption) {
        auto* option = new QRadioButton(caption, frame.first);
        option->setObjectName(name);
        frame.second->addWidget(option);
        return option;
    };

    // Each frame's column holds its options, so each group keeps its own single checked option.
    const auto modeFrame = optionFrame(QStringLiteral("IDbriefModeFrame"));
    const QString modeCaptions[2] = {QStringLiteral("Briefing Session"),
                                     QStringLiteral("Debriefing Session")};
    for (int s = 0; s < 2; ++s)
        modes_[static_cast<std::size_t>(s)] =
            addOption(modeFrame, ControlName(QStringLiteral("IDbriefMode"), s), modeCaptions[s]);

    const auto officerFrame = optionFrame(QStringLiteral("IDbriefOptionFrame"));
    const QString officerCaptions[2] = {QStringLiteral("Flight Officer Questions"),
                                        QStringLiteral("Secret Order Questions")};
    for (int o = 0; o < 2; ++o)
        officers_[static_cast<std::size_t>(o)] = addOption(
            officerFrame, ControlName(QStringLiteral("IDbriefOption"), o), officerCaptions[o]);

    const auto questionFrame = optionFrame(QStringLiteral("IDbriefQuestionFrame"));
    for (int q = 0; q < kQuestionsPerOfficer; ++q)
        questions_[static_cast<std::size_t>(q)] =
            addOption(questionFrame, ControlName(QStringLiteral("IDbriefQuestion"), q),
                      QStringLiteral("Briefing Question %1").arg(q + 1));
    // Room for the longer captions of the debriefing session.
    const int optionWidth =
        questions_[0]->fontMetrics().horizontalAdvance(QStringLiteral("Debriefing Question 5")) +
        questions_[0]->sizeHint().width() -
        questions_[0]->fontMetrics().horizontalAdvance(questions_[0]->text());
    // With this minimum width, the dialog need not resize when OnSession swaps the captions.
    for (QRadioButton* option : questions_) option->setMinimumWidth(optionWidth);
    optionColumn->addStretch(1);
    body->addLayout(optionColumn);

    text_ = new QuestionTextBox(QStringLiteral("IDbriefText"), this);
    const QFontMetrics fm = text_->fontMetrics();
    // Sized for about 56 average characters by 18 lines, plus room for frame and scroll bars.
    text_->setFixedSize(fm.averageCharWidth() * 56 + 32, fm.lineSpacing() * 18 + 28);
    body->addWidget(text_, 1);
    outer->addLayout(body);

    // Connected to clicked, which setChecked does not emit, so choosing an option from code has to
    // call the handler itself (as Select* and Reload do).
    for (int s = 0; s < 2; ++s)
        connect(modes_[static_cast<std::size_t>(s)], &QRadioButton::clicked, this,
                [this, s] { OnSession(s); });
    for (int o = 0; o < 2; ++o)
        connect(officers_[static_cast<std::size_t>(o)], &QRadioButton::clicked, this,
                [this, o] { OnOfficer(o); });
    for (int q = 0; q < kQuestionsPerOfficer; ++q)
        connect(questions_[static_cast<std::size_t>(q)], &QRadioButton::clicked, this,
                [this, q] { OnQuestion(q); });
    // The box reports typed changes; writing them is OnTextTyped's job.
    connect(text_, &QuestionTextBox::typed, this, [this] { OnTextTyped(); });

    // Opening: the briefing session, the flight officer, question 1 (the
    // three options selected, the page shown once).
    session_ = officer_ = question_ = 0;
    modes_[0]->setChecked(true);
    officers_[0]->setChecked(true);
    questions_[0]->setChecked(true);
    // Shows page 0 of the pre-mission set, captions, flag menu state and check marks in one pass.
    OnSession(kBriefingSession);
    // Called after the layout is complete, so the fixed size covers every widget.
    FixFormSize();
}

// Builds the Question and Edit menus. Every entry, including a separator, is stored and named, so
// an entry's index in pageItems_, flagItems_ or editItems_ is its position in its menu.
void QuestionsDialog::BuildMenus(QMenuBar* bar) {
    auto addMenu = [](QMenu* menu, const QString& name) {
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        return menu;
    };
    auto addItem = [](QMenu* menu, const QString& caption, const QString& name) {
        // A "-" caption makes a separator instead of an item.
        QAction* action = caption == QStringLiteral("-") ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };

    // &Question
    QMenu* pageMenu = addMenu(bar->addMenu(QStringLiteral("&Question")), QStringLiteral("mnuQuestion"));
    pageItems_[0] = addItem(pageMenu, QStringLiteral("&Import Text"), ControlName("pageItem", 0));
    pageItems_[1] = addItem(pageMenu, QStringLiteral("&Export Text"), ControlName("pageItem", 1));
    pageItems_[2] = addItem(pageMenu, QStringLiteral("-"), ControlName("pageItem", 2));
    QMenu* flag = addMenu(pageMenu->addMenu(QStringLiteral("&Flag")), ControlName("pageItem", kFlagMenu));
    // The Flag submenu's own action sits at kFlagMenu, so OnSession can enable or disable the
    // whole submenu.
    pageItems_[kFlagMenu] = flag->menuAction();
    QMenu* goalMenu = addMenu(flag->addMenu(QStringLiteral("Goal &Type")), ControlName("flagItem", 0));
    flagItems_[0] = goalMenu->menuAction();
    const char* const goalCaptions[kGoalTypeCount] = {"&Void Goal", "&Primary", "&Secondary",
                                                      "S&ecret", "&Bonus"};
    for (int g = 0; g < kGoalTypeCount; ++g) {
        QAction* item = addItem(goalMenu, QString::fromLatin1(goalCaptions[g]), ControlName("goalItem", g));
        // Triggering a checkable item flips its own check; ShowFlagMarks afterwards sets every
        // check from the stored byte.
        item->setCheckable(true);
        goalItems_[static_cast<std::size_t>(g)] = item;
        // The entry's index g is the goal value stored.
        connect(item, &QAction::triggered, this, [this, g] { OnGoalChosen(g); });
    }
    QMenu* conditionMenu =
        addMenu(flag->addMenu(QStringLiteral("C&ondition")), ControlName("flagItem", 1));
    flagItems_[1] = conditionMenu->menuAction();
    const char* const conditionCaptions[kConditionCount] = {
        "&Void Condition", "Unknown 0&1", "Unknown 0&2", "Unknown 0&3", "&Successful", "&Unsuccessful"};
    for (int c = 0; c < kConditionCount; ++c) {
        QAction* item = addItem(conditionMenu, QString::fromLatin1(conditionCaptions[c]),
                                ControlName("conditionItem", c));
        item->setCheckable(true);
        conditionItems_[static_cast<std::size_t>(c)] = item;
        // The entry's index c is the condition value stored.
        connect(item, &QAction::triggered, this, [this, c] { OnConditionChosen(c); });
    }
    pageItems_[4] = addItem(pageMenu, QStringLiteral("-"), ControlName("pageItem", 4));
    pageItems_[kCloseItem] = addItem(pageMenu, QStringLiteral("&Close"), ControlName("pageItem", kCloseItem));
    connect(pageItems_[0], &QAction::triggered, this, [this] { ImportText(); });
    connect(pageItems_[1], &QAction::triggered, this, [this] { ExportText(); });
    // Close only closes the dialog; typed text has already been written.
    connect(pageItems_[kCloseItem], &QAction::triggered, this, &QDialog::close);

    // &Edit
    QMenu* editMenu = addMenu(bar->addMenu(QStringLiteral("&Edit")), QStringLiteral("mnuEdit"));
    const char* const editCaptions[11] = {"&Briefing Session",
                                          "&Debriefing Session",
                                          "-",
                                          "&Flight Officer Questions",
                                          "&Secret Order Questions",
                                          "-",
                                          "Briefing Question &1",
                                          "Briefing Question &2",
                                          "Briefing Question &3",
                                          "Briefing Question &4",
                                          "Briefing Question &5"};
    for (int i = 0; i < 11; ++i) {
        QAction* item = addItem(editMenu, QString::fromLatin1(editCaptions[i]), ControlName("editItem", i));
        editItems_[static_cast<std::size_t>(i)] = item;
        // Separators get neither a check nor a handler.
        if (item->isSeparator()) continue;
        item->setCheckable(true);
        // The flipped check mark is corrected by ShowQuestionPage through the Select* handlers or
        // OnEditItem's last branch.
        connect(item, &QAction::triggered, this, [this, i] { OnEditItem(i); });
    }
}

// ---------------------------------------------------------------- state

int QuestionsDialog::page() const { return QuestionPage(officer_, question_); }

// The set of the current session: pre-mission for 0, post-mission for 1.
QuestionSet& QuestionsDialog::currentSet() { return SessionQuestions(editor_.doc().tie, session_); }

// All of these must hold for any handler to change the document.
bool QuestionsDialog::mayWrite() const {
    return !editor_.suppressed() && editor_.missionOpen() && tie();
}

void QuestionsDialog::StoreViewState() {
    // Both sets get the same view, whichever session is shown.
    for (QuestionSet* set : {&editor_.doc().tie.preMissionQuestions, &editor_.doc().tie.postMissionQuestions}) {
        set->session = session_;
        set->officer = officer_;
        set->question = question_;
    }
}

void QuestionsDialog::Report(const QString& title, const QString& text) {
    // A warning with only an OK button, shown through the editor's prompts.
    editor_.prompts().showMessage(this, title, text, QMessageBox::Warning, QMessageBox::Ok);
}

// ---------------------------------------------------------------- options

void QuestionsDialog::SelectSession(int session) {
    // Only sessions 0 and 1 are taken. The option is checked from code, which does not emit
    // clicked, so the handler is called directly.
    if (session < 0 || session > 1) return;
    modes_[static_cast<std::size_t>(session)]->setChecked(true);
    OnSession(session);
}

void QuestionsDialog::SelectOfficer(int officer) {
    if (officer < 0 || officer >= kOfficerCount) return;
    officers_[static_cast<std::size_t>(officer)]->setChecked(true);
    OnOfficer(officer);
}

void QuestionsDialog::SelectQuestion(int question) {
    if (question < 0 || question >= kQuestionsPerOfficer) return;
    questions_[static_cast<std::size_t>(question)]->setChecked(true);
    OnQuestion(question);
}

// Every change of option stores the view and then redraws the page.
void QuestionsDialog::OnSession(int session) {
    session_ = session;
    StoreViewState();
    const bool debriefing = session == kDebriefingSession;
    panel_->setText(debriefing ? QStringLiteral("Debriefing Questions")
                               : QStringLiteral("Briefing Questions"));
    // Only the debriefing session's pages have goal and condition bytes.
    pageItems_[kFlagMenu]->setEnabled(debriefing);
    const QString word = debriefing ? QStringLiteral("Debriefing") : QStringLiteral("Briefing");
    for (int q = 0; q < kQuestionsPerOfficer; ++q) {
        // The option captions and the matching Edit menu entries are renamed together, keeping the
        // '&' accelerator on the number in the menu.
        questions_[static_cast<std::size_t>(q)]->setText(QStringLiteral("%1 Question %2").arg(word).arg(q + 1));
        editItems_[static_cast<std::size_t>(kEditQuestionFirst + q)]->setText(
            QStringLiteral("%1 Question &%2").arg(word).arg(q + 1));
    }
    // Also refreshes the check marks, and the flag marks in the debriefing session.
    ShowQuestionPage();
}

void QuestionsDialog::OnOfficer(int officer) {
    officer_ = officer;
    StoreViewState();
    ShowQuestionPage();
}

void QuestionsDialog::OnQuestion(int question) {
    question_ = question;
    StoreViewState();
    ShowQuestionPage();
}

void QuestionsDialog::OnEditItem(int item) {
    // Example: entry 7 is question index 1 (the second question); entry 4 is officer 1.
    if (item >= kEditSessionFirst && item < kEditSessionFirst + 2)
        SelectSession(item - kEditSessionFirst);
    else if (item >= kEditOfficerFirst && item < kEditOfficerFirst + kOfficerCount)
        SelectOfficer(item - kEditOfficerFirst);
    else if (item >= kEditQuestionFirst && item < kEditQuestionFirst + kQuestionsPerOfficer)
        SelectQuestion(item - kEditQuestionFirst);
    else
        ShowQuestionPage();  // the entry's own check mark is put right
}

// ---------------------------------------------------------------- showing

void QuestionsDialog::ShowQuestionPage() {
    {
        // Suppression covers only filling the box, so the typed signal from showing the text is
        // not taken as an edit.
        SuppressEvents suppress(editor_.session());
        const int p = page();
        // An invalid page shows an empty box.
        text_->showPageText(p >= 0 ? currentSet().texts[static_cast<std::size_t>(p)] : std::string());
    }
    for (int i = 0; i < static_cast<int>(editItems_.size()); ++i) {
        QAction* item = editItems_[static_cast<std::size_t>(i)];
        if (item->isCheckable())
            item->setChecked(i == kEditSessionFirst + session_ || i == kEditOfficerFirst + officer_ ||
                             i == kEditQuestionFirst + question_);
    }
    // Flag marks are drawn only where the Flag menu is enabled.
    if (session_ == kDebriefingSession) ShowFlagMarks();
}

// A flag byte beyond the menu's entries checks none of them.
void QuestionsDialog::ShowFlagMarks() {
    const int p = page();
    // Read from the post-mission set regardless of session_; callers reach it only in the
    // debriefing session or to undo a refused choice.
    const QuestionSet& post = editor_.doc().tie.postMissionQuestions;
    // -1 matches no entry, so an invalid page checks nothing.
    const int goal = p >= 0 ? post.goals[static_cast<std::size_t>(p)] : -1;
    const int condition = p >= 0 ? post.conditions[static_cast<std::size_t>(p)] : -1;
    for (int g = 0; g < kGoalTypeCount; ++g) goalItems_[static_cast<std::size_t>(g)]->setChecked(g == goal);
    for (int c = 0; c < kConditionCount; ++c)
        conditionItems_[static_cast<std::size_t>(c)]->setChecked(c == condition);
}

// Redraws everything from the stored view after the document changes. It runs under suppression,
// so OnSession shows without writing.
void QuestionsDialog::Reload() {
    SuppressEvents suppress(editor_.session());
    StoreViewState();
    // Checked from code, which does not emit clicked, so only OnSession below does the redrawing.
    modes_[static_cast<std::size_t>(session_)]->setChecked(true);
    officers_[static_cast<std::size_t>(officer_)]->setChecked(true);
    questions_[static_cast<std::size_t>(question_)]->setChecked(true);
    OnSession(session_);
}

// ---------------------------------------------------------------- edits

void QuestionsDialog::OnTextTyped() {
    if (!mayWrite() || page() < 0) return;
    // The handle lives to the end of the function, so the text is stored while it exists. Keys
    // typed into the same page of the same session share one record.
    const MissionEditor::Edit edit = editor_.typing(EditedRecord::question(session_, page()), text_);
    // The whole box text replaces the page, with its length recomputed.
    StoreQuestionText(currentSet(), page(), text_->pageText());
}

void QuestionsDialog::OnGoalChosen(int goal) {
    if (!mayWrite() || session_ != kDebriefingSession || page() < 0) {
        // Nothing written; redrawing takes back the check the trigger toggled.
        ShowFlagMarks();
        return;
    }
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::question(session_, page()));
    // The menu index is written as the page's goal byte.
    editor_.doc().tie.postMissionQuestions.goals[static_cast<std::size_t>(page())] =
        static_cast<std::uint8_t>(goal);
    // Redraws the checks, so the chosen entry is the only one checked.
    ShowFlagMarks();
}

void QuestionsDialog::OnConditionChosen(int condition) {
    if (!mayWrite() || session_ != kDebriefingSession || page() < 0) {
        ShowFlagMarks();
        return;
    }
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::question(session_, page()));
    // The menu index is written as the page's condition byte.
    editor_.doc().tie.postMissionQuestions.conditions[static_cast<std::size_t>(page())] =
        static_cast<std::uint8_t>(condition);
    ShowFlagMarks();
}

// ---------------------------------------------------------------- files

void QuestionsDialog::ImportText() {
    if (!mayWrite() || page() < 0) return;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.title = QStringLiteral("Select a Text File to Import");
    request.filter = kFileFilter;
    request.defaultExtension = QStringLiteral("txt");
    request.initialFileName = QStringLiteral("untitled");
    request.flags = kImportFlags;
    const std::optional<QString> chosen =
        ChooseFileFromStartFolder(editor_.session(), editor_.prompts(), this, request);
    // A cancelled or empty choice does nothing.
    if (!chosen || chosen->isEmpty()) return;

    // Only a regular file is read, and not one far larger than a page: a
    // file longer than the box takes is refused below, naming where it goes
    // beyond the box.
    Bytes data;
    std::string error;
    // The read refuses files larger than kImportLimit, 64 times the box's size.
    if (!ReadWholeFile(PathOf(*chosen), data, error, kImportLimit)) {
        Report(kImportTitle, QStringLiteral("The file\n%1\ncould not be read: %2\n\n"
                                            "The page has not been changed.")
                                 .arg(*chosen, QString::fromLocal8Bit(error.c_str())));
        return;
    }
    const std::span<const std::uint8_t> bytes(data.data(), data.size());
    // Checked before any edit is opened, so a refused file leaves the page as it was.
    if (const std::optional<QuestionImportFault> fault = FindQuestionImportFault(bytes)) {
        Report(kImportTitle, ImportFaultText(*chosen, *fault));
        return;
    }
    // Converted only after the check has passed, so every byte is a character the box takes.
    std::string text = ImportedQuestionText(bytes);
    // Opened only now, just before the page changes.
    const MissionEditor::Edit edit = editor_.edit(EditedRecord::question(session_, page()));
    StoreQuestionText(currentSet(), page(), std::move(text));
    // Shows the imported text in the box.
    ShowQuestionPage();
}

void QuestionsDialog::ExportText() {
    // Export needs the same conditions as writing, although it changes only the file.
    if (!mayWrite() || page() < 0) return;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = QStringLiteral("Save As text...");
    request.filter = kFileFilter;
    request.defaultExtension = QStringLiteral("txt");
    request.initialFileName = QStringLiteral("untitled");
    request.flags = kExportFlags;
    const std::optional<QString> chosen =
        ChooseFileFromStartFolder(editor_.session(), editor_.prompts(), this, request);
    if (!chosen || chosen->isEmpty()) return;

    // The page's text, one byte a character, no terminator; the old file is
    // replaced only once the new one is written whole.
    const std::string& text = currentSet().texts[static_cast<std::size_t>(page())];
    // The string's characters viewed as unsigned bytes, without copying.
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(text.data()),
                                             text.size());
    std::string error;
    // On failure the message names the file and the reason; the page is not touched either way.
    if (!WriteFileAtomically(PathOf(*chosen), data, error)) {
        Report(kExportTitle, QStringLiteral("The page could not be exported to\n%1\n\n%2\n\n"
                                            "The file on disk has not been changed.")
                                 .arg(*chosen, QString::fromLocal8Bit(error.c_str())));
        return;
    }
}

}  // namespace qmr

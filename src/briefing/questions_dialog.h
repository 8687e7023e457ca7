// "Direct Mission Inquiry" (TIE Fighter): the officers' answers to the
// pilot's questions before and after the mission, page by page, with the
// debriefing pages' flags, and import and export of a page as a text file.
#pragma once

#include <QPlainTextEdit>
#include <array>
#include <string>

#include "editor/blocks.h"
#include "editor/editor_dialog.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QRadioButton;

namespace qmr {

struct QuestionSet;

// The page's text box: several lines, both scroll bars. Typing never makes
// its text longer than a page's box holds (a line break counting two
// characters, as in the page); a key, a paste or a drop that would is
// refused whole. It reports typed() whenever the designer changed its text.
class QuestionTextBox : public BoundedTextBox {
    Q_OBJECT
public:
    QuestionTextBox(const QString& name, QWidget* parent);

    // The box's text as a page holds it: Windows-1252, CR LF line breaks.
    std::string pageText() const;
    // Shows a page's text; it is taken as unchanged.
    void showPageText(const std::string& text);
    // Characters of the box's text as a page counts them.
    std::size_t pageLength() const;

protected:
    // Whether `inserted` may replace the selection.
    bool Fits(const QString& inserted) const override;
};

class QuestionsDialog : public EditorDialog {
    Q_OBJECT
public:
    QuestionsDialog(MissionEditor& editor, QWidget* parent = nullptr);

    QuestionTextBox* textBox() const { return text_; }
    int session() const { return session_; }
    int officer() const { return officer_; }
    int question() const { return question_; }

    // Shows the current page in the text box and refreshes the check marks.
    void ShowQuestionPage();

    // Select an option as a click does, running its handler.
    void SelectSession(int session);
    void SelectOfficer(int officer);
    void SelectQuestion(int question);

    // "&Import Text" and "&Export Text".
    void ImportText();
    void ExportText();

protected:
    void Reload() override;

private:
    void BuildMenus(QMenuBar* bar);
    void OnSession(int session);
    void OnOfficer(int officer);
    void OnQuestion(int question);
    void OnEditItem(int item);
    void OnGoalChosen(int goal);
    void OnConditionChosen(int condition);
    void OnTextTyped();
    void ShowFlagMarks();
    // Writes the session, officer and question into both sets.
    void StoreViewState();
    int page() const;
    QuestionSet& currentSet();
    bool mayWrite() const;
    void Report(const QString& title, const QString& text);

    int session_ = 0;
    int officer_ = 0;
    int question_ = 0;

    QLabel* panel_ = nullptr;
    std::array<QRadioButton*, 2> modes_{};
    std::array<QRadioButton*, 2> officers_{};
    std::array<QRadioButton*, 5> questions_{};
    QuestionTextBox* text_ = nullptr;

    std::array<QAction*, 6> pageItems_{};
    std::array<QAction*, 2> flagItems_{};
    std::array<QAction*, 5> goalItems_{};
    std::array<QAction*, 6> conditionItems_{};
    std::array<QAction*, 11> editItems_{};
};

}  // namespace qmr

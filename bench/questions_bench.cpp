// The briefing questions editor on a TIE Fighter mission with 100 flight
// groups: opening it to its first paint on a long page, a key typed into
// the page (stored and repainted), and a step from one page to the next.
// Offscreen platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>
#include <string>

#include "key_press.h"
#include "briefing/core/question_rules.h"
#include "briefing/questions_dialog.h"
#include "editor/mission_editor.h"
#include "dialog_bench_support.h"

namespace {

struct Open : qmr::bench::EditorOnShowcase {
    // `pageChars`: the length of every page, in lines of 40 characters.
    explicit Open(std::size_t pageChars) : EditorOnShowcase(qmr::Platform::TieFighter) {
        std::string page;
        while (page.size() + 42 <= pageChars) page += std::string(40, 'a') + "\r\n";
        for (qmr::QuestionSet* set : {&session->doc.tie.preMissionQuestions,
                                      &session->doc.tie.postMissionQuestions})
            for (int k = 0; k < qmr::kQuestionCount; ++k) qmr::StoreQuestionText(*set, k, page);
    }
};

// Argument: characters of each page.
void BM_OpenQuestions(benchmark::State& state) {
    Open open(static_cast<std::size_t>(state.range(0)));
    qmr::bench::OpenToFirstPaint(state,
                                 [&] { return std::make_unique<qmr::QuestionsDialog>(open.editor); });
}
BENCHMARK(BM_OpenQuestions)->ArgName("chars")->Arg(600)->Arg(32000)->Unit(benchmark::kMillisecond);

// A key typed at the end of the page: the text and its length stored, the
// box repainted. Argument: characters of the page.
void BM_TypeQuestionText(benchmark::State& state) {
    Open open(static_cast<std::size_t>(state.range(0)));
    qmr::QuestionsDialog dialog(open.editor);
    dialog.show();
    QCoreApplication::processEvents();
    qmr::QuestionTextBox* box = dialog.textBox();
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    bool add = true;
    for (auto _ : state) {
        const int key = add ? Qt::Key_X : Qt::Key_Backspace;
        const QString typed = add ? QStringLiteral("x") : QString();
        qmr::bench::SendKey(box, key, typed);
        QCoreApplication::processEvents();
        add = !add;
    }
}
BENCHMARK(BM_TypeQuestionText)->ArgName("chars")->Arg(600)->Arg(32000)->Unit(benchmark::kMillisecond);

// A question option chosen: the page shown and the check marks refreshed.
void BM_StepQuestion(benchmark::State& state) {
    Open open(static_cast<std::size_t>(state.range(0)));
    qmr::QuestionsDialog dialog(open.editor);
    dialog.show();
    dialog.SelectSession(1);
    QCoreApplication::processEvents();
    int q = 0;
    for (auto _ : state) {
        q = (q + 1) % 5;
        dialog.SelectQuestion(q);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_StepQuestion)->ArgName("chars")->Arg(600)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace

// What every dialog shares: a box that loses the focus while its form is
// taken down reaches no handler of the form, whose own parts are gone by
// then.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "editor/blocks.h"
#include "editor/editor_dialog.h"
#include "support/fake_prompts.h"

namespace qmr {
namespace {

class ProbeDialog : public EditorDialog {
public:
    ProbeDialog(MissionEditor& editor, bool* formGone, int* lateCalls)
        : EditorDialog(editor, QStringLiteral("IDprobe"), QStringLiteral("Probe"), nullptr),
          formGone_(formGone) {
        box = new NumberBox(QStringLiteral("IDunknown(8)"), this, NumberBox::Kind::Points);
        connect(box, &NumberBox::left, this, [formGone, lateCalls] {
            if (*formGone) ++*lateCalls;
        });
    }
    ~ProbeDialog() override { *formGone_ = true; }
    NumberBox* box = nullptr;

private:
    bool* formGone_;
};

TEST(EditorDialog, ABoxLosingTheFocusWhileTheFormGoesReachesNoHandler) {
    Session session;
    testing::FakePrompts prompts;
    MissionEditor editor(session, prompts);
    bool formGone = false;
    int lateCalls = 0;
    auto dialog = std::make_unique<ProbeDialog>(editor, &formGone, &lateCalls);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    dialog->box->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialog->box->hasFocus());
    dialog.reset();
    EXPECT_TRUE(formGone);
    EXPECT_EQ(lateCalls, 0);
}

}  // namespace
}  // namespace qmr

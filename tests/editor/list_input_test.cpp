// In every form that holds lists: a list showing a stored value in its
// overflow box keeps it whatever key reaches the list or its box, and the
// focus stays where it was; a wheel turn over a list without the focus
// changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "briefing/briefing_editors.h"
#include "document/mission_file.h"
#include "editor/blocks.h"
#include "flightgroup/detail_editors.h"
#include "mission/mission_editors.h"
#include "support/form_helpers.h"
#include "support/loaded_mission.h"

namespace qmr {
namespace {

using Opener = std::function<std::unique_ptr<QDialog>(MissionEditor&)>;

Opener Detail(int k) {
    return [k](MissionEditor& e) { return MakeDetailEditor(e, k, nullptr); };
}
Opener Mission(int item) {
    return [item](MissionEditor& e) { return MakeMissionEditor(e, item, nullptr); };
}
Opener Briefing(int item) {
    return [item](MissionEditor& e) { return MakeBriefingEditor(e, item, nullptr); };
}

struct FormCase {
    const char* form;
    bool xvt;
    Opener open;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.form << (c.xvt ? " XvT" : " TIE"); }

std::vector<std::uint8_t> Saved(testing::LoadedMission& m) {
    const SaveResult saved = BuildMissionFile(m.session->doc, m.session->state);
    EXPECT_TRUE(saved.ok) << saved.error;
    return {saved.bytes.begin(), saved.bytes.end()};
}

void Turn(QWidget* w) {
    const QPointF at(4, 4);
    QWheelEvent wheel(at, w->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

class ListInput : public ::testing::TestWithParam<FormCase> {
protected:
    void Open() {
        const FormCase& c = GetParam();
        m = std::make_unique<testing::LoadedMission>(c.xvt, 3, 7, 3);
        m->editor.missionReplacedNow();
        dialog = c.open(m->editor);
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QCoreApplication::processEvents();
        before = Saved(*m);
    }
    std::unique_ptr<testing::LoadedMission> m;
    std::unique_ptr<QDialog> dialog;
    std::vector<std::uint8_t> before;
};

TEST_P(ListInput, NoKeyStoresThroughAnOverflowBoxAndTheFocusStays) {
    Open();
    int tried = 0;
    for (OverflowList* list : dialog->findChildren<OverflowList*>()) {
        if (!list->isVisibleTo(dialog.get()) || !list->isEnabled() || list->count() == 0) continue;
        // A value no line stands for, as a stored byte beyond the list shows.
        if (!list->overflowShown()) list->showStored(255);
        if (!list->overflowShown()) continue;
        ++tried;
        QLineEdit* box = list->overflowBox();
        list->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), list) << list->objectName().toStdString();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End,
                            Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_A}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_EQ(QApplication::focusWidget(), list) << list->objectName().toStdString();
        }
        // Typing into the box itself is refused.
        const QString shown = box->text();
        QTest::keyClicks(box, "12");
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->text(), shown) << box->objectName().toStdString();
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_TRUE(list->overflowShown()) << list->objectName().toStdString();
        EXPECT_EQ(Saved(*m), before) << list->objectName().toStdString();
    }
    EXPECT_GT(tried, 0);
    EXPECT_EQ(m->session->state.dirty, 0);
    EXPECT_EQ(m->editor.history().count(), 0);
}

TEST_P(ListInput, AWheelTurnOverAListWithoutTheFocusChangesNothing) {
    Open();
    const QList<QComboBox*> lists = dialog->findChildren<QComboBox*>();
    ASSERT_FALSE(lists.isEmpty());
    QComboBox* turned = nullptr;
    for (QComboBox* list : lists) {
        if (!list->isVisibleTo(dialog.get()) || !list->isEnabled()) continue;
        dialog->setFocus();
        const int line = list->currentIndex();
        Turn(list);
        EXPECT_EQ(list->currentIndex(), line) << list->objectName().toStdString();
        EXPECT_FALSE(list->hasFocus()) << list->objectName().toStdString();
        EXPECT_EQ(Saved(*m), before) << list->objectName().toStdString();
        auto* overflow = qobject_cast<OverflowList*>(list);
        if (!turned && list->count() > 2 && line >= 0 && line + 1 < list->count() &&
            !(overflow && overflow->overflowShown()))
            turned = list;
    }
    EXPECT_EQ(m->session->state.dirty, 0);
    // The same turn over a focused list picks the next line.
    if (!turned) return;  // no list here has a line after its selection
    const int line = turned->currentIndex();
    turned->setFocus();
    Turn(turned);
    EXPECT_EQ(turned->currentIndex(), line + 1) << turned->objectName().toStdString();
}

const FormCase kForms[] = {
    {"arrival", false, Detail(6)},      {"arrival", true, Detail(6)},
    {"departure", false, Detail(7)},    {"departure", true, Detail(7)},
    {"orders", false, Detail(9)},       {"orders", true, Detail(9)},
    {"radio", false, Mission(4)},       {"radio", true, Mission(4)},
    {"global goals", false, Mission(7)}, {"global goals", true, Mission(7)},
    {"briefing animation", false, Briefing(2)}, {"briefing animation", true, Briefing(2)},
};

INSTANTIATE_TEST_SUITE_P(Forms, ListInput, ::testing::ValuesIn(kForms));

}  // namespace
}  // namespace qmr

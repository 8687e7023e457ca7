/*
 * Tests DepartureDialog on missions loaded by ConditionsFixture. The dialog holds one frame per
 * game. IDmainFrame(1) carries four IDconditionB lists and two IDunknownB boxes for the TIE
 * Fighter trigger. IDmainFrame(0) carries two triggers of IDconditionA lists, two IDunknownA boxes
 * and an IDlogicAA list for XvT. Only the loaded game's frame is shown and filled. Each test sets
 * record bytes through At or SetTrigger before building the dialog, then drives its widgets and
 * checks the record bytes, the dirty flag and the bytes the saved file holds.
 */
#include "flightgroup/departure_dialog.h"

#include <QGroupBox>
#include <memory>

#include "flightgroup/conditions_fixture.h"

namespace qmr {
namespace {

// Record offsets of the departure trigger; each trigger takes four bytes (condition, kind, target,
// amount), and XvT's trigger B follows at kXvtBlock + 4.
constexpr int kTieBlock = 86;
constexpr int kXvtBlock = 136;

class DepartureDialogTest : public testing::ConditionsFixture {
protected:
    // A fresh dialog for each call, so it reads whatever bytes the test set just before.
    std::unique_ptr<DepartureDialog> Dialog(int fg = 0) {
        return std::make_unique<DepartureDialog>(*editor, fg);
    }
    // Widget names follow "family(k)", so List(d, "IDconditionA", 5) finds "IDconditionA(5)".
    QComboBox* List(const QWidget* d, const char* family, int k) {
        return W<QComboBox>(d, QStringLiteral("%1(%2)").arg(QLatin1String(family)).arg(k));
    }
    // Overflow boxes are found through testing::OverflowBox rather than by a plain child lookup.
    QLineEdit* Line(const QWidget* d, const char* family, int k) {
        const QString name = QStringLiteral("%1(%2)").arg(QLatin1String(family)).arg(k);
        if (name.startsWith(QLatin1String("IDoverflow"))) return testing::OverflowBox(d, name);
        return W<QLineEdit>(d, name);
    }
    QString Caption(const QWidget* d, int n) {
        return W<QLabel>(d, QStringLiteral("IDmainPanel(%1)").arg(n))->text();
    }
};

// With trigger (3, 1, 2, 5) and bytes 90 and 91 at 12 and 250, each list shows its byte as the
// current line and each box shows its byte as text. The height check works out to 196 pixels.
TEST_F(DepartureDialogTest, TieFighterShowsOnlyItsFrame) {
    Open(Platform::TieFighter, 4);
    SetTrigger(kTieBlock, 3, 1, 2, 5);
    At(90) = 12;
    At(91) = 250;
    auto d = Dialog();
    EXPECT_EQ(d->objectName(), "IDdepartFa");
    EXPECT_EQ(d->windowTitle(), "Flight Group Departure Conditions");
    EXPECT_EQ(d->height(), 2940 / 15);
    auto* tieFrame = W<QGroupBox>(d.get(), "IDmainFrame(1)");
    EXPECT_TRUE(tieFrame->isVisibleTo(d.get()));
    EXPECT_EQ(tieFrame->title(), "Departure Condition");
    EXPECT_FALSE(W<QWidget>(d.get(), "IDmainFrame(0)")->isVisibleTo(d.get()));
    EXPECT_TRUE(W<QWidget>(d.get(), "IDbutton(0)")->isVisibleTo(d.get()));
    EXPECT_EQ(tieFrame->findChildren<QComboBox*>().size(), 4);
    EXPECT_EQ(Caption(d.get(), 8), "Condition A:");
    EXPECT_EQ(Caption(d.get(), 2), "Unknown:");
    EXPECT_EQ(Caption(d.get(), 3), "Unknown:");
    d->show();
    QCoreApplication::processEvents();
    // Checked after show() and processEvents() so that layout has run; 1680 / 15 is 112.
    EXPECT_EQ(W<QWidget>(d.get(), "IDmainFrame(2)")->y(), 1680 / 15);
    ExpectNothingClipped(d.get());

    const LookupTables& t = session->tables;
    EXPECT_EQ(Items(List(d.get(), "IDconditionB", 0)), Rows(t.tieConditions));
    EXPECT_EQ(Items(List(d.get(), "IDconditionB", 1)), Rows(t.tieTargetKinds));
    EXPECT_EQ(Items(List(d.get(), "IDconditionB", 3)), Rows(t.tieAmounts));
    EXPECT_EQ(List(d.get(), "IDconditionB", 0)->currentIndex(), 3);
    EXPECT_EQ(List(d.get(), "IDconditionB", 2)->count(), 4);
    EXPECT_EQ(List(d.get(), "IDconditionB", 2)->currentIndex(), 2);
    EXPECT_EQ(List(d.get(), "IDconditionB", 3)->currentIndex(), 5);
    EXPECT_EQ(Line(d.get(), "IDunknownB", 0)->text(), "12");
    EXPECT_EQ(Line(d.get(), "IDunknownB", 1)->text(), "250");
    // The XvT frame's lists stay empty.
    EXPECT_EQ(List(d.get(), "IDconditionA", 0)->count(), 0);
    d->close();
    EXPECT_EQ(session->state.dirty, 0);
}

// Trigger A (4, 1, 2, 6) takes bytes 136 to 139 and trigger B (70, 2, 0, 40) takes 140 to 143. The
// unknown bytes are 144 and 145, and logic byte 146 set to 1 selects "Or".
TEST_F(DepartureDialogTest, XvtShowsItsPairAndLogic) {
    Open(Platform::Xvt, 3);
    SetTrigger(kXvtBlock, 4, 1, 2, 6);
    SetTrigger(kXvtBlock + 4, 70, 2, 0, 40);
    At(144) = 8;
    At(145) = 9;
    At(146) = 1;
    auto d = Dialog();
    auto* xvtFrame = W<QGroupBox>(d.get(), "IDmainFrame(0)");
    EXPECT_TRUE(xvtFrame->isVisibleTo(d.get()));
    EXPECT_EQ(xvtFrame->title(), "Departure Condition Set");
    EXPECT_FALSE(W<QWidget>(d.get(), "IDmainFrame(1)")->isVisibleTo(d.get()));
    EXPECT_EQ(Caption(d.get(), 6), "Condition A:");
    EXPECT_EQ(Caption(d.get(), 7), "Condition B:");
    EXPECT_EQ(Caption(d.get(), 0), "Unknown:");
    EXPECT_EQ(Caption(d.get(), 1), "Unknown:");
    const LookupTables& t = session->tables;
    // Trigger A uses lists 0 to 3 and trigger B uses lists 4 to 7, so IDconditionA(4) shows B's
    // condition of 70.
    for (int base : {0, 4}) {
        EXPECT_EQ(Items(List(d.get(), "IDconditionA", base)), Rows(t.xvtConditions));
        EXPECT_EQ(Items(List(d.get(), "IDconditionA", base + 1)), Rows(t.xvtTargetKinds));
        EXPECT_EQ(Items(List(d.get(), "IDconditionA", base + 3)), Rows(t.xvtAmounts));
    }
    EXPECT_EQ(Items(List(d.get(), "IDlogicAA", 2)), (QStringList{"And", "Or"}));
    EXPECT_EQ(List(d.get(), "IDlogicAA", 2)->currentIndex(), 1);
    EXPECT_EQ(List(d.get(), "IDconditionA", 2)->currentIndex(), 2);
    EXPECT_EQ(List(d.get(), "IDconditionA", 4)->currentIndex(), 70);
    EXPECT_EQ(List(d.get(), "IDconditionA", 6)->currentIndex(), 0);
    EXPECT_EQ(List(d.get(), "IDconditionA", 7)->currentIndex(), 40);
    EXPECT_EQ(Line(d.get(), "IDunknownA", 0)->text(), "8");
    EXPECT_EQ(Line(d.get(), "IDunknownA", 1)->text(), "9");
    EXPECT_EQ(List(d.get(), "IDconditionB", 0)->count(), 0);
    d->show();
    QCoreApplication::processEvents();
    ExpectNothingClipped(d.get());
}

TEST_F(DepartureDialogTest, TieFighterGlobalGroupKindStoresTheSmallestGroupInUse) {
    Open(Platform::TieFighter, 3);
    SetGlobalNumbers({5, 2, 5});
    SetTrigger(kTieBlock, 0, 1, 1, 0);
    auto d = Dialog();
    Choose(List(d.get(), "IDconditionB", 1), 8);
    EXPECT_EQ(At(kTieBlock + 1), 8);
    EXPECT_EQ(At(kTieBlock + 2), 2);
    QComboBox* target = List(d.get(), "IDconditionB", 2);
    EXPECT_EQ(Items(target), (QStringList{"Global Group 2", "Global Group 5"}));
    EXPECT_EQ(target->currentText(), "Global Group 2");
    EXPECT_FALSE(Line(d.get(), "IDoverflowB", 2)->isVisibleTo(d.get()));
    EXPECT_EQ(session->state.dirty, 1);
    Choose(target, 1);
    EXPECT_EQ(At(kTieBlock + 2), 5);
    EXPECT_EQ(SavedByte(kTieBlock + 1), 8);
    EXPECT_EQ(SavedByte(kTieBlock + 2), 5);

    // Another kind resets the target to 0.
    Choose(List(d.get(), "IDconditionB", 1), 5);
    EXPECT_EQ(At(kTieBlock + 2), 0);
    EXPECT_EQ(target->currentText(), "Alliance");
}

// Units {6, 4, 6} are written at offset 1318. Choosing kind 23 in list 5, trigger B's kind (byte
// 141), stores the smallest unit, 4, into byte 142.
TEST_F(DepartureDialogTest, XvtGlobalUnitKindForTriggerBStoresTheSmallestUnitInUse) {
    Open(Platform::Xvt, 3);
    SetGlobalNumbers({1, 1, 1}, {6, 4, 6});
    SetTrigger(kXvtBlock + 4, 0, 1, 2, 0);
    auto d = Dialog();
    Choose(List(d.get(), "IDconditionA", 5), 23);
    EXPECT_EQ(At(141), 23);
    EXPECT_EQ(At(142), 4);
    EXPECT_EQ(Items(List(d.get(), "IDconditionA", 6)), (QStringList{"Global Unit 4", "Global Unit 6"}));
    EXPECT_EQ(List(d.get(), "IDconditionA", 6)->currentIndex(), 0);
    EXPECT_FALSE(Line(d.get(), "IDoverflowA", 6)->isVisibleTo(d.get()));
    Choose(List(d.get(), "IDconditionA", 6), 1);
    EXPECT_EQ(At(142), 6);
    EXPECT_FALSE(Line(d.get(), "IDoverflowA", 6)->isVisibleTo(d.get()));
    EXPECT_EQ(SavedByte(142), 6);
}

// Trigger A's condition of 200 lies beyond its list, so its overflow box shows instead. A change
// of kind on trigger B rebuilds the whole frame, and trigger A's widgets are filled again from its
// bytes.
TEST_F(DepartureDialogTest, NewTargetKindShowsTheWholeFrameAnew) {
    Open(Platform::Xvt, 3);
    SetTrigger(kXvtBlock, 200, 1, 2, 0);  // trigger A: condition beyond its list
    SetTrigger(kXvtBlock + 4, 0, 1, 0, 0);
    auto d = Dialog();
    QLineEdit* box = Line(d.get(), "IDoverflowA", 0);
    ASSERT_TRUE(box->isVisibleTo(d.get()));
    Type(box, "12");  // display only
    EXPECT_EQ(At(kXvtBlock), 200);
    Choose(List(d.get(), "IDconditionA", 5), 5);
    // The rebuild rewrites the box from byte 136 and discards the typed "12".
    EXPECT_EQ(box->text(), "200");
    EXPECT_TRUE(box->isVisibleTo(d.get()));
    EXPECT_EQ(List(d.get(), "IDconditionA", 2)->currentIndex(), 2);
    EXPECT_EQ(At(kXvtBlock + 5), 5);
    EXPECT_EQ(At(kXvtBlock + 6), 0);
}

// A logic byte of 7 lies outside And/Or, so the overflow box shows 7. Choosing Or stores 1 and
// hides the box, and the neighbouring byte 145 stays at 3.
TEST_F(DepartureDialogTest, XvtLogicStoresIntoItsByte) {
    Open(Platform::Xvt, 2);
    At(146) = 7;
    At(145) = 3;
    auto d = Dialog();
    QLineEdit* box = Line(d.get(), "IDoverflowAA", 2);
    EXPECT_TRUE(box->isVisibleTo(d.get()));
    EXPECT_EQ(box->text(), "7");
    Choose(List(d.get(), "IDlogicAA", 2), 1);
    EXPECT_EQ(At(146), 1);
    EXPECT_EQ(At(145), 3);
    EXPECT_FALSE(box->isVisibleTo(d.get()));
    EXPECT_EQ(session->state.dirty, 1);
    EXPECT_EQ(SavedByte(146), 1);
}

// Each case starts a new session. Typed text is clamped to 0..255 before it is stored, so "-7"
// becomes 0 and "300" shows as 255.
TEST_F(DepartureDialogTest, NumberBoxesClampTheirTextAndStoreTheirByte) {
    struct Case {
        Platform platform;
        const char* box;
        int offset;
    };
    const Case cases[] = {
        {Platform::TieFighter, "IDunknownB(0)", 90},
        {Platform::TieFighter, "IDunknownB(1)", 91},
        {Platform::Xvt, "IDunknownA(0)", 144},
        {Platform::Xvt, "IDunknownA(1)", 145},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        session = std::make_unique<Session>();
        Open(c.platform, 2);
        At(c.offset) = 40;
        // Captured while the byte still holds 40, so once 40 is put back the comparison shows that
        // no other byte of the record moved.
        const std::vector<std::uint8_t> before = RecordCopy(0);
        auto d = Dialog();
        QLineEdit* box = W<QLineEdit>(d.get(), c.box);
        Type(box, "-7");
        EXPECT_EQ(box->text(), "0");
        EXPECT_EQ(At(c.offset), 0);
        EXPECT_EQ(session->state.dirty, 1);
        Type(box, "300");
        EXPECT_EQ(box->text(), "255");
        Type(box, "42");
        EXPECT_EQ(At(c.offset), 42);
        std::vector<std::uint8_t> after = RecordCopy(0);
        after[static_cast<std::size_t>(c.offset)] = 40;
        EXPECT_EQ(after, before);
        EXPECT_EQ(SavedByte(c.offset), 42);
    }
}

// On TIE Fighter the XvT frame's boxes exist but are hidden; typing into them changes no byte and
// leaves the mission clean.
TEST_F(DepartureDialogTest, TheOtherGamesFrameStoresNothing) {
    Open(Platform::TieFighter, 2);
    const std::vector<std::uint8_t> before = RecordCopy(0);
    auto d = Dialog();
    Type(Line(d.get(), "IDunknownA", 0), "99");
    Type(Line(d.get(), "IDunknownA", 1), "98");
    EXPECT_EQ(RecordCopy(0), before);
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(DepartureDialogTest, OpeningAndClosingChangesNothing) {
    // Seeds 21 to 23 on both games, six flight groups each.
    ExpectViewingWritesNothing([this](int fg) { return Dialog(fg); }, {21u, 22u, 23u});
}

}  // namespace
}  // namespace qmr

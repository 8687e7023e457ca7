/*
 * Drives the radio messages dialog over missions built from seeded arbitrary bytes, checking its
 * layout per game, how each control reads and writes one byte of the selected message record, and
 * how Insert and Delete move records through the message array and its blank slot. OpenMessages
 * loads a built mission into a fresh Session, fills the lookup tables, clears the change count and
 * makes a MissionEditor; Dialog() then builds a RadioDialog on that editor, so OpenMessages must
 * run first. The helpers read and write message records straight in the document, and SavedMessage
 * cuts the same record out of the file the writer builds, so a byte can be checked both in memory
 * and as saved.
 */
#include "mission/radio_dialog.h"

#include <QCheckBox>
#include <QListWidget>
#include <algorithm>
#include <memory>
#include <string>

#include "flightgroup/conditions_fixture.h"
#include "mission/core/message_ops.h"
#include "support/form_helpers.h"

namespace qmr {
namespace {

// Builds on the conditions fixture, which supplies the widget lookups (W, Items, Rows), the input
// helpers (Choose, Type) and SetGlobalNumbers used below.
class RadioDialogTest : public testing::ConditionsFixture {
protected:
    // A mission of arbitrary bytes with `flightGroups` flight groups and
    // `messages` messages.
    void OpenMessages(Platform p, int flightGroups, int messages, unsigned seed = 11) {
        // A new Session replaces any earlier one, so a test can call this again for a second
        // mission, as the sixteen-message test does.
        session = std::make_unique<Session>();
        platform = p;
        file = testing::BuildMission({.xvt = p == Platform::Xvt, .flightGroups = flightGroups,
                                      .messages = messages, .seed = seed});
        // `file` keeps the built bytes, so the last test can compare a rebuilt file with them.
        const LoadResult loaded = LoadMission(file, session->doc, session->state);
        ASSERT_TRUE(loaded.ok) << loaded.message.text;
        for (int selector : {static_cast<int>(p), -1, -2, 3})
            FillLookupTables(session->tables, session->doc, p, selector);
        // Loading may count as a change; starting from zero lets each test assert that merely
        // viewing leaves the count at 0.
        session->state.dirty = 0;
        session->roster.currentIndex = 0;
        editor = std::make_unique<MissionEditor>(*session, prompts);
    }
    std::unique_ptr<RadioDialog> Dialog() { return std::make_unique<RadioDialog>(*editor); }

    bool xvt() const { return platform == Platform::Xvt; }
    int Count() const { return MessageCount(session->doc, platform); }
    // Indexes 0 to kBlankSlot reach the record array, the blank slot included; any other index
    // gives an empty span.
    std::span<std::uint8_t> Message(int i) {
        return i < 0 || i > kBlankSlot ? std::span<std::uint8_t>{}
               : xvt() ? std::span<std::uint8_t>(session->doc.xvt.messages[static_cast<std::size_t>(i)].bytes)
                       : std::span<std::uint8_t>(session->doc.tie.messages[static_cast<std::size_t>(i)].bytes);
    }
    // Writes go straight into the document's record, before or after the dialog is built.
    std::uint8_t& M(int i, int offset) { return Message(i)[static_cast<std::size_t>(offset)]; }
    std::vector<std::uint8_t> MessageCopy(int i) {
        const auto b = Message(i);
        return {b.begin(), b.end()};
    }
    // Every record of the message array, blank slot included.
    std::vector<std::vector<std::uint8_t>> AllMessages() {
        std::vector<std::vector<std::uint8_t>> all;
        // The blank slot is included, so a test also sees it when Insert copies it or Delete
        // overwrites a freed record.
        for (int i = 0; i <= kBlankSlot; ++i) all.push_back(MessageCopy(i));
        return all;
    }
    // XvT records start with a two-byte index word, so their 64-byte text begins at offset 2 and a
    // TIE Fighter text at 0.
    int TextAt() const { return xvt() ? 2 : 0; }
    // Fills the whole 64-byte field with `fill`, then copies the text over its start; the text
    // must fit in 64 bytes.
    void SetText(int i, const std::string& text, char fill = '\0') {
        auto field = Message(i).subspan(static_cast<std::size_t>(TextAt()), 64);
        std::fill(field.begin(), field.end(), static_cast<std::uint8_t>(fill));
        std::copy(text.begin(), text.end(), field.begin());
    }
    std::string TextOf(int i) {
        const auto field = Message(i).subspan(static_cast<std::size_t>(TextAt()), 64);
        return std::string(field.begin(), field.end());
    }
    // The bytes of message i in the file the writer makes now.
    std::vector<std::uint8_t> SavedMessage(int i) {
        const SaveResult saved = BuildMissionFile(session->doc, session->state);
        EXPECT_TRUE(saved.ok) << saved.error;
        const int fgs = session->doc.flightGroupCount(platform);
        // A record takes 116 bytes on XvT and 90 on TIE Fighter.
        const std::size_t size = xvt() ? 116 : 90;
        // The start grows by 1378 (XvT) or 292 (TIE Fighter) bytes per flight group, then by one
        // record per message; for example a TIE Fighter mission with 2 flight groups puts message
        // 5 at 458 + 584 + 450 = 1492.
        const std::size_t start =
            (xvt() ? 164 + 1378 * static_cast<std::size_t>(fgs) : 458 + 292 * static_cast<std::size_t>(fgs)) +
            size * static_cast<std::size_t>(i);
        // A file too short to hold the record gives an empty vector, which callers test before
        // indexing.
        if (saved.bytes.size() < start + size) return {};
        return {saved.bytes.begin() + static_cast<std::ptrdiff_t>(start),
                saved.bytes.begin() + static_cast<std::ptrdiff_t>(start + size)};
    }

    static QListWidget* RadioList(const QWidget* d) { return W<QListWidget>(d, "IDradioList"); }
    static QComboBox* List(const QWidget* d, int k) {
        return W<QComboBox>(d, QStringLiteral("IDcondition(%1)").arg(k));
    }
    static QLineEdit* Box(const QWidget* d, int k) {
        return W<QLineEdit>(d, QStringLiteral("IDunknown(%1)").arg(k));
    }
    // The overflow box shows a stored value that no line of the matching list stands for.
    static QLineEdit* Overflow(const QWidget* d, int k) {
        return testing::OverflowBox(d, QStringLiteral("IDoverflow(%1)").arg(k));
    }
    static QPushButton* Button(const QWidget* d, int b) {
        return W<QPushButton>(d, QStringLiteral("IDbutton(%1)").arg(b));
    }
    static QComboBox* Delay(const QWidget* d, int k) {
        return W<QComboBox>(d, QStringLiteral("IDinitDelay(%1)").arg(k));
    }
    static QCheckBox* Team(const QWidget* d, int t) {
        return W<QCheckBox>(d, QStringLiteral("IDseeMe(%1)").arg(t));
    }
    static QStringList Lines(const QListWidget* list) { return testing::Lines(list); }
    // Tests visibility relative to the dialog, so the answer holds whether or not the dialog is
    // shown yet.
    static bool Shown(const QWidget* d, const char* name) {
        return W<QWidget>(d, name)->isVisibleTo(d);
    }
};

TEST_F(RadioDialogTest, TieFighterShowsOnePairTheMessagesAndItsCaptions) {
    OpenMessages(Platform::TieFighter, 4, 3);
    const char* texts[] = {"Red 1 is down", "Hold position", "Proceed to the carrier"};
    for (int i = 0; i < 3; ++i) SetText(i, texts[i]);
    // Message 0: "100% of" "Flight Group" fg 2 "must be destroyed", Or.
    for (int b = 0; b < 4; ++b) M(0, 64 + b) = static_cast<std::uint8_t>(std::array{2, 1, 2, 0}[b]);
    // Trigger B is bytes 68 to 71; its target, 200, is past the four flight groups.
    for (int b = 0; b < 4; ++b) M(0, 68 + b) = static_cast<std::uint8_t>(std::array{1, 6, 200, 3}[b]);
    M(0, 89) = 1;
    M(0, 88) = 30;  // 2 minutes 30 seconds
    // Copies six bytes, so the short ID's terminating zero is written too.
    std::copy_n("Alert", 6, &M(0, 72));
    auto d = Dialog();
    EXPECT_EQ(d->objectName(), "IDradio");
    EXPECT_EQ(d->windowTitle(), "Radio Messages Editor");
    EXPECT_EQ(d->height(), 4740 / 15);

    EXPECT_EQ(Lines(RadioList(d.get())), (QStringList{texts[0], texts[1], texts[2]}));
    EXPECT_EQ(RadioList(d.get())->currentRow(), 0);
    EXPECT_EQ(Button(d.get(), 0)->text(), "Insert");
    EXPECT_EQ(Button(d.get(), 1)->text(), "Delete");
    EXPECT_EQ(Button(d.get(), 2)->text(), "Done");
    const QStringList captions = {"Message:", "Short ID:", "Initial Delay:", "4 Unknowns:",
                                  "Condition A:", "Condition B:", "Condition C:", "Condition D:"};
    for (int n = 0; n < captions.size(); ++n)
        EXPECT_EQ(W<QLabel>(d.get(), QStringLiteral("IDmainPanel(%1)").arg(n))->text(), captions[n]);
    for (const char* hidden : {"SSPanel1", "SSPanel2(1)", "XvTonlyPanel", "IDconLogic", "IDgameLimit"})
        EXPECT_FALSE(Shown(d.get(), hidden)) << hidden;
    for (const char* shown : {"IDmainFrame(0)", "SSPanel3(1)", "IDcondition(10)", "IDunknown(0)"})
        EXPECT_TRUE(Shown(d.get(), shown)) << shown;

    const LookupTables& t = session->tables;
    // Lists 0 to 3 belong to trigger A and lists 4 to 7 to trigger B, in the order condition,
    // kind, target, amount.
    for (int base : {0, 4}) {
        EXPECT_EQ(Items(List(d.get(), base)), Rows(t.tieConditions));
        EXPECT_EQ(Items(List(d.get(), base + 1)), Rows(t.tieTargetKinds));
        EXPECT_EQ(Items(List(d.get(), base + 3)), Rows(t.tieAmounts));
    }
    EXPECT_EQ(Items(List(d.get(), 10)), (QStringList{"And", "Or"}));
    EXPECT_EQ(List(d.get(), 10)->currentIndex(), 1);
    EXPECT_EQ(List(d.get(), 0)->currentIndex(), 2);
    EXPECT_EQ(List(d.get(), 2)->count(), 4);  // the flight groups
    EXPECT_EQ(List(d.get(), 2)->currentIndex(), 2);
    EXPECT_EQ(List(d.get(), 6)->count(), 256);
    // With the target kind of trigger B, the target list has 256 lines, and byte 200 selects the
    // line "Unknown 200".
    EXPECT_EQ(List(d.get(), 6)->currentText(), "Unknown 200");
    EXPECT_EQ(List(d.get(), 7)->currentIndex(), 3);
    EXPECT_EQ(List(d.get(), 11)->count(), 0);  // no second pair
    EXPECT_EQ(Box(d.get(), 0)->text(), texts[0]);
    // The 64-byte text field takes at most 63 typed characters, one byte less than its size.
    EXPECT_EQ(Box(d.get(), 0)->maxLength(), 63);
    EXPECT_EQ(Box(d.get(), 1)->text(), "Alert");
    // The 16-byte short ID takes at most 15 characters.
    EXPECT_EQ(Box(d.get(), 1)->maxLength(), 15);
    // The minute list runs from 0 to 21 minutes and the seconds list from 0 to 55 seconds in steps
    // of 5.
    EXPECT_EQ(Delay(d.get(), 0)->count(), 22);
    EXPECT_EQ(Delay(d.get(), 0)->itemText(1), "1 minute");
    EXPECT_EQ(Delay(d.get(), 0)->itemText(21), "21 minutes");
    EXPECT_EQ(Delay(d.get(), 1)->count(), 12);
    EXPECT_EQ(Delay(d.get(), 1)->itemText(11), "55 seconds");
    EXPECT_EQ(Delay(d.get(), 0)->currentIndex(), 2);
    EXPECT_EQ(Delay(d.get(), 1)->currentIndex(), 6);
    d->show();
    QCoreApplication::processEvents();
    ExpectNothingClipped(d.get());
    // Row A above the pair's logic list above row B, read amount first.
    EXPECT_LT(List(d.get(), 0)->mapTo(d.get(), QPoint()).y(), List(d.get(), 10)->mapTo(d.get(), QPoint()).y());
    EXPECT_LT(List(d.get(), 10)->mapTo(d.get(), QPoint()).y(), List(d.get(), 4)->mapTo(d.get(), QPoint()).y());
    EXPECT_LT(List(d.get(), 3)->x(), List(d.get(), 0)->x());
    d->close();
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(RadioDialogTest, XvtShowsTwoPairsTheTeamsAndTheSetLogic) {
    OpenMessages(Platform::Xvt, 3, 20);
    SetText(0, "Attack the freighters");
    for (int k = 0; k < 22; ++k) M(0, 76 + k) = 1;
    // Bytes 84, 85, 95 and 96 are plain numbers shown in boxes 8, 9, 19 and 20.
    for (int k : {8, 9, 19, 20}) M(0, 76 + k) = static_cast<std::uint8_t>(100 + k);
    // The team bytes are 66 to 75; teams 0, 3, 6 and 9 get 0 and the rest a nonzero value.
    for (int t = 0; t < 10; ++t) M(0, 66 + t) = t % 3 == 0 ? 0 : static_cast<std::uint8_t>(t);
    // The set logic byte at 115 is 1, selecting "A & B -=Or=- C & D".
    M(0, 115) = 1;
    M(0, 114) = 255;
    auto d = Dialog();
    for (const char* shown : {"SSPanel1", "SSPanel2(1)", "XvTonlyPanel", "IDconLogic", "IDunknown(20)"})
        EXPECT_TRUE(Shown(d.get(), shown)) << shown;
    // The note on TIE Fighter's limit is not for this game.
    EXPECT_FALSE(Shown(d.get(), "IDgameLimit"));
    EXPECT_EQ(RadioList(d.get())->count(), 20);
    EXPECT_EQ(RadioList(d.get())->item(0)->text(), "Attack the freighters");
    EXPECT_EQ(Items(W<QComboBox>(d.get(), "IDconLogic")),
              (QStringList{"A & B -=And=- C & D", "A & B -=Or=- C & D"}));
    EXPECT_EQ(W<QComboBox>(d.get(), "IDconLogic")->currentIndex(), 1);
    const LookupTables& t = session->tables;
    // Lists 0, 4, 11 and 15 start triggers A, B, C and D; each target list holds the three flight
    // groups.
    for (int base : {0, 4, 11, 15}) {
        EXPECT_EQ(Items(List(d.get(), base)), Rows(t.xvtConditions));
        EXPECT_EQ(Items(List(d.get(), base + 1)), Rows(t.xvtTargetKinds));
        EXPECT_EQ(Items(List(d.get(), base + 3)), Rows(t.xvtAmounts));
        EXPECT_EQ(List(d.get(), base + 2)->count(), 3);
        EXPECT_EQ(List(d.get(), base + 2)->currentIndex(), 1);
    }
    // Lists 10 and 21 hold the logic within each pair.
    for (int k : {10, 21}) EXPECT_EQ(Items(List(d.get(), k)), (QStringList{"And", "Or"}));
    for (int k : {8, 9, 19, 20}) EXPECT_EQ(Box(d.get(), k)->text(), QString::number(100 + k));
    EXPECT_EQ(Box(d.get(), 8)->maxLength(), 32767);
    for (int k : {9, 19, 20}) EXPECT_EQ(Box(d.get(), k)->maxLength(), 3);
    for (int team = 0; team < 10; ++team) {
        EXPECT_EQ(Team(d.get(), team)->text(), QStringLiteral("T%1").arg(team + 1));
        EXPECT_EQ(Team(d.get(), team)->isChecked(), team % 3 != 0) << team;
    }
    // A delay of 255 reads 21 minutes 15 seconds.
    EXPECT_EQ(Delay(d.get(), 0)->currentIndex(), 21);
    EXPECT_EQ(Delay(d.get(), 1)->currentIndex(), 3);
    d->show();
    QCoreApplication::processEvents();
    ExpectNothingClipped(d.get());
    // Pair A,B, then the set logic row, then pair C,D.
    auto y = [&](const char* n) { return W<QWidget>(d.get(), n)->mapTo(d.get(), QPoint()).y(); };
    EXPECT_LT(y("IDcondition(4)"), y("IDconLogic"));
    EXPECT_LT(y("IDconLogic"), y("IDcondition(11)"));
    // The set logic list and the four plain numbers share one row.
    const QWidget* box = W<QWidget>(d.get(), "IDunknown(8)");
    const int boxMiddle = box->mapTo(d.get(), QPoint(0, box->height() / 2)).y();
    EXPECT_GE(boxMiddle, y("IDconLogic"));
    EXPECT_LE(boxMiddle, y("IDconLogic") + W<QWidget>(d.get(), "IDconLogic")->height());
    d->close();
    EXPECT_EQ(session->state.dirty, 0);
}

TEST_F(RadioDialogTest, AnEmptyListDisablesTheControlsUntilInsertMakesMessageZero) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        SCOPED_TRACE(p == Platform::Xvt ? "XvT" : "TIE");
        OpenMessages(p, 2, 0);
        auto d = Dialog();
        EXPECT_EQ(RadioList(d.get())->count(), 0);
        // Controls from each part of the dialog; all must be disabled while nothing is selected.
        const QStringList controls = {"IDunknown(0)", "IDunknown(1)", "IDinitDelay(0)",
                                      "IDinitDelay(1)", "IDcondition(0)", "IDcondition(7)",
                                      "IDcondition(10)", "IDconLogic",
                                      "IDmainPanel(0)", "IDseeMe(0)", "IDunknown(8)", "IDbutton(1)"};
        for (const QString& name : controls)
            EXPECT_FALSE(W<QWidget>(d.get(), name)->isEnabled()) << name.toStdString();
        EXPECT_FALSE(Overflow(d.get(), 2)->isEnabled());
        // Only Insert stays enabled on an empty list.
        EXPECT_TRUE(Button(d.get(), 0)->isEnabled());
        // Typing into a disabled box reaches nothing.
        QTest::keyClicks(Box(d.get(), 0), "x");
        EXPECT_EQ(session->state.dirty, 0);

        // Insert copies the blank slot into the new position, so zeroing it here makes the new
        // record all zero.
        M(kBlankSlot, 0) = 0;  // the blank slot is blank
        Button(d.get(), 0)->click();
        EXPECT_EQ(Count(), 1);
        EXPECT_EQ(session->state.dirty, 1);
        EXPECT_EQ(MessageCopy(0), std::vector<std::uint8_t>(Message(0).size(), 0));
        EXPECT_EQ(Lines(RadioList(d.get())), QStringList{""});
        EXPECT_EQ(RadioList(d.get())->currentRow(), 0);
        for (const QString& name : controls)
            EXPECT_TRUE(W<QWidget>(d.get(), name)->isEnabled()) << name.toStdString();
        EXPECT_EQ(Delay(d.get(), 0)->currentIndex(), 0);
        EXPECT_EQ(Delay(d.get(), 1)->currentIndex(), 0);
        EXPECT_EQ(List(d.get(), 0)->currentIndex(), 0);
        EXPECT_EQ(Box(d.get(), 0)->text(), "");
        // The new message saves as a blank record.
        EXPECT_EQ(SavedMessage(0), std::vector<std::uint8_t>(Message(0).size(), 0));
    }
}

TEST_F(RadioDialogTest, InsertAfterMessageThreeOfTenMovesTheRestDown) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        SCOPED_TRACE(p == Platform::Xvt ? "XvT" : "TIE");
        OpenMessages(p, 2, 10);
        for (int i = 0; i < 10; ++i) SetText(i, "Message " + std::to_string(i));
        const auto before = AllMessages();
        auto d = Dialog();
        // Insert puts the new record just after the selected row, here at index 4.
        RadioList(d.get())->setCurrentRow(3);
        Button(d.get(), 0)->click();
        EXPECT_EQ(Count(), 11);
        EXPECT_EQ(RadioList(d.get())->currentRow(), 4);
        EXPECT_EQ(RadioList(d.get())->count(), 11);
        EXPECT_EQ(RadioList(d.get())->item(4)->text(), "");
        EXPECT_EQ(RadioList(d.get())->item(5)->text(), "Message 4");
        EXPECT_EQ(Box(d.get(), 0)->text(), "");
        // The comparison skips the XvT index word, which the renumbering rewrites.
        const std::size_t body = xvt() ? 2 : 0;  // past the XvT index word
        for (int i = 0; i <= 10; ++i) {
            const auto now = MessageCopy(i);
            // Records 0 to 3 stay in place, record 4 is the former blank slot, and each later
            // record is the one that stood one place before it.
            const auto& was = i < 4 ? before[static_cast<std::size_t>(i)]
                              : i == 4 ? before[kBlankSlot]
                                       : before[static_cast<std::size_t>(i - 1)];
            EXPECT_TRUE(std::equal(now.begin() + static_cast<long>(body), now.end(),
                                   was.begin() + static_cast<long>(body)))
                << i;
            if (xvt()) {
                // After an insert, each XvT record's index word equals its new position.
                EXPECT_EQ(ReadI16(now.data()), i);
            }
        }
        // Inserting after the last line appends.
        RadioList(d.get())->setCurrentRow(10);
        Button(d.get(), 0)->click();
        EXPECT_EQ(Count(), 12);
        EXPECT_EQ(RadioList(d.get())->currentRow(), 11);
        // The old "Message 9" now sits at index 10, one place down.
        EXPECT_EQ(TextOf(10).substr(0, 9), "Message 9");
        // The writer saves the moved messages with their new index.
        const auto saved5 = SavedMessage(5);
        ASSERT_FALSE(saved5.empty());
        EXPECT_EQ(std::string(saved5.begin() + static_cast<long>(TextAt()),
                              saved5.begin() + static_cast<long>(TextAt()) + 9),
                  "Message 4");
        if (xvt()) {
            EXPECT_EQ(ReadI16(saved5.data()), 5);
        }
    }
}

TEST_F(RadioDialogTest, DeleteSelectsTheNextLineAndTheOnlyMessageLeavesAnEmptyList) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        SCOPED_TRACE(p == Platform::Xvt ? "XvT" : "TIE");
        OpenMessages(p, 2, 4);
        for (int i = 0; i < 4; ++i) SetText(i, "Line " + std::to_string(i));
        auto d = Dialog();
        RadioList(d.get())->setCurrentRow(1);
        // Deleting row 1 moves the later records up one place and selects the row that took its
        // place.
        Button(d.get(), 1)->click();
        EXPECT_EQ(Lines(RadioList(d.get())), (QStringList{"Line 0", "Line 2", "Line 3"}));
        EXPECT_EQ(RadioList(d.get())->currentRow(), 1);
        EXPECT_EQ(Box(d.get(), 0)->text(), "Line 2");
        // The record freed at the end of the list is overwritten with the blank slot.
        EXPECT_EQ(MessageCopy(3), MessageCopy(kBlankSlot));  // the freed slot
        if (xvt()) {
            for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadI16(Message(i).data()), i);
        }
        // The last line: the new last line is selected.
        RadioList(d.get())->setCurrentRow(2);
        Button(d.get(), 1)->click();
        EXPECT_EQ(RadioList(d.get())->currentRow(), 1);
        EXPECT_EQ(Box(d.get(), 0)->text(), "Line 2");
        // Two more deletes remove the remaining two messages, leaving the list empty with no row
        // selected.
        Button(d.get(), 1)->click();
        Button(d.get(), 1)->click();
        EXPECT_EQ(Count(), 0);
        EXPECT_EQ(RadioList(d.get())->count(), 0);
        EXPECT_EQ(RadioList(d.get())->currentRow(), -1);
        EXPECT_FALSE(Button(d.get(), 1)->isEnabled());
        EXPECT_FALSE(Box(d.get(), 0)->isEnabled());
        EXPECT_FALSE(List(d.get(), 0)->isEnabled());
        EXPECT_EQ(Box(d.get(), 0)->text(), "");
        EXPECT_EQ(session->state.dirty, 1);
        const SaveResult saved = BuildMissionFile(session->doc, session->state);
        ASSERT_TRUE(saved.ok);
        // The file's header at offset 4 stores the message count, now 0.
        EXPECT_EQ(ReadI16(saved.bytes.data() + 4), 0);  // the header's message count
    }
}

TEST_F(RadioDialogTest, AFullListRefusesInsertWithTheMessage) {
    // 100 messages is the limit, so the first Insert is refused.
    OpenMessages(Platform::Xvt, 2, 100);
    const auto before = AllMessages();
    auto d = Dialog();
    EXPECT_TRUE(Button(d.get(), 0)->isEnabled());
    Button(d.get(), 0)->click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Create Radio Message");
    // The message text ends with two spaces, and the test must match it exactly.
    EXPECT_EQ(prompts.messages[0].text, "Quillmar can support only 100 Radio Messages.  ");
    EXPECT_EQ(prompts.messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(prompts.messages[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(Count(), 100);
    // A refused insert changes no record and does not count as a change.
    EXPECT_EQ(AllMessages(), before);
    EXPECT_EQ(session->state.dirty, 0);
    EXPECT_EQ(RadioList(d.get())->count(), 100);

    // Delete one, insert again: the hundredth insertion disables Insert, the
    // next deletion enables it.
    Button(d.get(), 1)->click();
    EXPECT_EQ(Count(), 99);
    Button(d.get(), 0)->click();
    EXPECT_EQ(Count(), 100);
    EXPECT_FALSE(Button(d.get(), 0)->isEnabled());
    Button(d.get(), 1)->click();
    EXPECT_TRUE(Button(d.get(), 0)->isEnabled());
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(RadioDialogTest, TieFighterSaysWhenTheGameReadsOnlySixteen) {
    // TIE Fighter takes more than 16 messages, but the dialog shows a note once there are more.
    OpenMessages(Platform::TieFighter, 2, 16);
    auto d = Dialog();
    QLabel* note = W<QLabel>(d.get(), "IDgameLimit");
    EXPECT_FALSE(note->isVisibleTo(d.get()));
    Button(d.get(), 0)->click();
    EXPECT_EQ(Count(), 17);  // not refused
    EXPECT_TRUE(note->isVisibleTo(d.get()));
    EXPECT_EQ(note->text(), "The game reads only the first 16 messages");
    d->show();
    QCoreApplication::processEvents();
    ExpectNothingClipped(d.get());
    // Going back to 16 messages hides the note again.
    Button(d.get(), 1)->click();
    EXPECT_FALSE(note->isVisibleTo(d.get()));

    // A mission that already has 40 messages shows the note as soon as the dialog opens, and lists
    // all 40.
    OpenMessages(Platform::TieFighter, 2, 40);
    auto opened = Dialog();
    EXPECT_TRUE(W<QLabel>(opened.get(), "IDgameLimit")->isVisibleTo(opened.get()));
    EXPECT_EQ(RadioList(opened.get())->count(), 40);
}

TEST_F(RadioDialogTest, TheDelayListsStoreMinutesAndSecondsUpTo255) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        SCOPED_TRACE(p == Platform::Xvt ? "XvT" : "TIE");
        OpenMessages(p, 2, 2);
        // The delay byte is at 114 on XvT and 88 on TIE Fighter.
        const int at = xvt() ? 114 : 88;
        M(1, at) = 255;
        auto d = Dialog();
        RadioList(d.get())->setCurrentRow(1);
        EXPECT_EQ(Delay(d.get(), 0)->currentIndex(), 21);
        EXPECT_EQ(Delay(d.get(), 1)->currentIndex(), 3);
        EXPECT_EQ(session->state.dirty, 0);
        Choose(Delay(d.get(), 1), 11);
        EXPECT_EQ(M(1, at), 255);  // not 263
        // The lists show what the byte holds: 21 minutes 15 seconds.
        EXPECT_EQ(Delay(d.get(), 0)->currentIndex(), 21);
        EXPECT_EQ(Delay(d.get(), 1)->currentIndex(), 3);
        Choose(Delay(d.get(), 0), 2);
        EXPECT_EQ(M(1, at), 27);
        Choose(Delay(d.get(), 1), 0);
        EXPECT_EQ(M(1, at), 24);
        EXPECT_EQ(SavedMessage(1)[static_cast<std::size_t>(at)], 24);
        EXPECT_EQ(session->state.dirty, 1);
    }
}

TEST_F(RadioDialogTest, AGlobalGroupKindStoresTheGroupItsFirstLineShows) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        SCOPED_TRACE(p == Platform::Xvt ? "XvT" : "TIE");
        OpenMessages(p, 3, 1);
        // The target list of a global-group kind lists each distinct number once, in ascending
        // order, so 6, 2, 6 gives two lines, 2 then 6.
        SetGlobalNumbers({6, 2, 6});
        // Trigger A starts at 76 on XvT and 64 on TIE Fighter; the next two bytes are its kind and
        // target.
        const int a = xvt() ? 76 : 64;  // trigger A
        M(0, a + 1) = 1;
        M(0, a + 2) = 0;
        auto d = Dialog();
        Choose(List(d.get(), 1), 8);
        EXPECT_EQ(M(0, a + 1), 8);
        EXPECT_EQ(M(0, a + 2), 2);
        EXPECT_EQ(List(d.get(), 2)->currentText(), "Global Group 2");
        d->close();
        // A new dialog reads the stored target back and shows the same line.
        auto again = Dialog();
        EXPECT_EQ(List(again.get(), 2)->currentText(), "Global Group 2");
        EXPECT_EQ(SavedMessage(0)[static_cast<std::size_t>(a + 2)], 2);
    }
}

TEST_F(RadioDialogTest, AGlobalGroupTargetSelectsTheGroupInUse) {
    OpenMessages(Platform::Xvt, 4, 1);
    SetGlobalNumbers({3, 0, 3, 7});
    M(0, 76 + 1) = 8;  // trigger A: kind "Global Group"
    M(0, 76 + 2) = 3;
    // Target 5 matches no line, so list 6 shows no selection.
    M(0, 80 + 1) = 8;  // trigger B: a number no flight group uses
    M(0, 80 + 2) = 5;
    const auto before = MessageCopy(0);
    auto d = Dialog();
    EXPECT_EQ(Items(List(d.get(), 2)),
              (QStringList{"Global Group 0", "Global Group 3", "Global Group 7"}));
    EXPECT_EQ(List(d.get(), 2)->currentIndex(), 1);
    EXPECT_EQ(List(d.get(), 6)->currentIndex(), -1);
    d->close();
    // Opening and closing leaves the unmatched target as it was.
    EXPECT_EQ(MessageCopy(0), before);
    EXPECT_EQ(session->state.dirty, 0);

    auto again = Dialog();
    Choose(List(again.get(), 6), 2);
    EXPECT_EQ(M(0, 82), 7);
    // A new target kind resets the target to 0 and shows line 0.
    Choose(List(again.get(), 1), 1);
    EXPECT_EQ(M(0, 77), 1);
    EXPECT_EQ(M(0, 78), 0);
    EXPECT_EQ(List(again.get(), 2)->currentIndex(), 0);
    EXPECT_EQ(List(again.get(), 2)->count(), 4);
    EXPECT_FALSE(Overflow(again.get(), 2)->isVisibleTo(again.get()));
    const auto saved = SavedMessage(0);
    EXPECT_EQ(saved[77], 1);
    EXPECT_EQ(saved[78], 0);
    EXPECT_EQ(saved[82], 7);
}

TEST_F(RadioDialogTest, TriggerListsStoreIntoTheirBytesAndOverflowsStayUntilAPick) {
    struct Case {
        Platform platform;
        int list;
        int line;
        int offset;
    };
    // Each case gives a list index, a line to pick and the record byte that list writes: TIE
    // Fighter lists 0 to 7 map to 64 to 71 and list 10 to 89; XvT list k maps to 76 + k.
    const Case cases[] = {
        {Platform::TieFighter, 0, 5, 64},  {Platform::TieFighter, 3, 2, 67},
        {Platform::TieFighter, 7, 1, 71},  {Platform::TieFighter, 10, 1, 89},
        {Platform::Xvt, 0, 5, 76},         {Platform::Xvt, 7, 4, 83},
        {Platform::Xvt, 10, 1, 86},        {Platform::Xvt, 11, 9, 87},
        {Platform::Xvt, 18, 3, 94},        {Platform::Xvt, 21, 1, 97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        OpenMessages(c.platform, 3, 3);
        // 250 matches no line in any of these lists, so the overflow box shows it.
        M(2, c.offset) = 250;  // beyond every list
        auto before = MessageCopy(2);
        auto d = Dialog();
        RadioList(d.get())->setCurrentRow(2);
        QLineEdit* overflow = Overflow(d.get(), c.list);
        EXPECT_TRUE(overflow->isVisibleTo(d.get()));
        EXPECT_EQ(overflow->text(), "250");
        // The overflow box takes keys but stores nothing.
        QTest::keyClicks(overflow, "7");
        EXPECT_EQ(MessageCopy(2), before);
        EXPECT_EQ(session->state.dirty, 0);
        // Picking a line hides the overflow box and stores the line's number in the byte.
        Choose(List(d.get(), c.list), c.line);
        EXPECT_FALSE(overflow->isVisibleTo(d.get()));
        before[static_cast<std::size_t>(c.offset)] = static_cast<std::uint8_t>(c.line);
        EXPECT_EQ(MessageCopy(2), before);
        EXPECT_EQ(SavedMessage(2)[static_cast<std::size_t>(c.offset)], c.line);
        EXPECT_EQ(session->state.dirty, 1);
    }
}

TEST_F(RadioDialogTest, PlainNumberBoxesClampTheirTextAndStoreTheirByte) {
    for (int k : {8, 9, 19, 20}) {
        SCOPED_TRACE(k);
        OpenMessages(Platform::Xvt, 2, 2);
        // The plain numbers of XvT boxes 8, 9, 19 and 20 sit at 76 + k.
        M(1, 76 + k) = 77;
        auto before = MessageCopy(1);
        auto d = Dialog();
        RadioList(d.get())->setCurrentRow(1);
        QLineEdit* box = Box(d.get(), k);
        EXPECT_EQ(box->text(), "77");
        // Typed values are clamped to a byte: 300 becomes 255 and -4 becomes 0, and the box shows
        // the clamped text.
        Type(box, "300");
        EXPECT_EQ(box->text(), "255");
        EXPECT_EQ(M(1, 76 + k), 255);
        Type(box, "-4");
        EXPECT_EQ(box->text(), "0");
        EXPECT_EQ(M(1, 76 + k), 0);
        Type(box, "12");
        before[static_cast<std::size_t>(76 + k)] = 12;
        EXPECT_EQ(MessageCopy(1), before);
        EXPECT_EQ(SavedMessage(1)[static_cast<std::size_t>(76 + k)], 12);
    }
}

TEST_F(RadioDialogTest, TypedTextsAreStoredByTheFixedTextRule) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        SCOPED_TRACE(p == Platform::Xvt ? "XvT" : "TIE");
        OpenMessages(p, 2, 3);
        SetText(1, "Old text");
        auto d = Dialog();
        RadioList(d.get())->setCurrentRow(1);
        // Trailing blanks are stripped before storing and the rest of the field is zero-filled:
        // "Alpha" and 59 zero bytes.
        Type(Box(d.get(), 0), "Alpha   ");
        const std::string expected = "Alpha" + std::string(59, '\0');
        EXPECT_EQ(TextOf(1), expected);
        // The list line keeps the text exactly as typed, blanks included.
        EXPECT_EQ(RadioList(d.get())->item(1)->text(), "Alpha   ");
        EXPECT_EQ(RadioList(d.get())->currentRow(), 1);
        const auto saved = SavedMessage(1);
        EXPECT_EQ(std::string(saved.begin() + TextAt(), saved.begin() + TextAt() + 64), expected);

        // The short identifier: 16 characters, the list untouched.
        const int idAt = xvt() ? 98 : 72;
        Type(Box(d.get(), 1), "Go ");
        EXPECT_EQ(std::string(&M(1, idAt), &M(1, idAt) + 16), "Go" + std::string(14, '\0'));
        EXPECT_EQ(RadioList(d.get())->item(1)->text(), "Alpha   ");

        // At most 63 characters are typed into the text.
        Type(Box(d.get(), 0), QString(70, 'x'));
        EXPECT_EQ(TextOf(1), std::string(63, 'x') + '\0');
    }
}

TEST_F(RadioDialogTest, ABlankFilledTextShowsTrimmedAndIsKeptUntilTyped) {
    OpenMessages(Platform::TieFighter, 2, 1);
    // Fills the field with blanks rather than zero bytes.
    SetText(0, "Hold", ' ');
    const auto before = MessageCopy(0);
    auto d = Dialog();
    EXPECT_EQ(Box(d.get(), 0)->text(), "Hold");
    // A key that moves the cursor only stores nothing.
    QTest::keyClick(Box(d.get(), 0), Qt::Key_End);
    EXPECT_EQ(MessageCopy(0), before);
    EXPECT_EQ(session->state.dirty, 0);
    QTest::keyClicks(Box(d.get(), 0), "!");
    EXPECT_EQ(TextOf(0), "Hold!" + std::string(59, '\0'));
}

TEST_F(RadioDialogTest, SetLogicTeamsAndStoreIntoTheirBytes) {
    OpenMessages(Platform::Xvt, 2, 2);
    // The set logic byte at 115 holds 2, which matches no line, so the list shows no selection;
    // team byte 4 holds 9, which still shows checked.
    M(1, 115) = 2;  // no line stands for it
    for (int t = 0; t < 10; ++t) M(1, 66 + t) = t == 4 ? 9 : 0;
    auto before = MessageCopy(1);
    auto d = Dialog();
    RadioList(d.get())->setCurrentRow(1);
    QComboBox* setLogic = W<QComboBox>(d.get(), "IDconLogic");
    EXPECT_EQ(setLogic->currentIndex(), -1);
    EXPECT_TRUE(Team(d.get(), 4)->isChecked());
    // Showing the record must not rewrite either odd value.
    EXPECT_EQ(MessageCopy(1), before);
    EXPECT_EQ(session->state.dirty, 0);

    Choose(setLogic, 1);
    EXPECT_EQ(M(1, 115), 1);
    // Checking a team writes 1 to its byte, and unchecking writes 0.
    Team(d.get(), 0)->click();
    Team(d.get(), 4)->click();
    EXPECT_EQ(M(1, 66), 1);
    EXPECT_EQ(M(1, 70), 0);
    before[115] = 1;
    before[66] = 1;
    before[70] = 0;
    EXPECT_EQ(MessageCopy(1), before);
    const auto saved = SavedMessage(1);
    EXPECT_EQ(saved[115], 1);
    EXPECT_EQ(saved[66], 1);
    EXPECT_EQ(saved[70], 0);
}

TEST_F(RadioDialogTest, ViewingEveryMessageWritesNothing) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        for (unsigned seed : {3u, 21u, 99u}) {
            SCOPED_TRACE(seed);
            OpenMessages(p, 5, 30, seed);
            const auto before = AllMessages();
            auto d = Dialog();
            d->show();
            QCoreApplication::processEvents();
            // Selects every row forwards and then backwards, so each record is loaded into the
            // controls at least once.
            for (int i = 0; i < 30; ++i) RadioList(d.get())->setCurrentRow(i);
            for (int i = 29; i >= 0; --i) RadioList(d.get())->setCurrentRow(i);
            d->close();
            EXPECT_EQ(AllMessages(), before);
            EXPECT_EQ(session->state.dirty, 0);
            const SaveResult saved = BuildMissionFile(session->doc, session->state);
            ASSERT_TRUE(saved.ok);
            // The rebuilt file must equal the bytes the mission was loaded from.
            EXPECT_TRUE(std::equal(saved.bytes.begin(), saved.bytes.end(), file.begin(), file.end()));
        }
    }
}

}  // namespace
}  // namespace qmr

/*
 * Drives the completion-messages dialog, built through the editor's factory, on both TIE Fighter
 * and XvT missions, and checks what it shows and what it writes. The fixture helpers put text
 * straight into the in-memory records and read it back. TIE uses the header; XvT uses one team
 * record. Reads come either from those records or from the file BuildMissionFile would write now,
 * so each test can compare a box with the bytes behind it. The XvT form adds a team picker and a
 * team-name box, and its edits must land only in the chosen team's record. Tests that loop open a
 * fresh Session for each pass so state cannot carry over.
 */
#include "mission/completion_dialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <algorithm>
#include <cstring>
#include <string>

#include "editor/blocks.h"
#include "editor/control_name.h"
#include "flightgroup/conditions_fixture.h"

namespace qmr {
namespace {

// Flight-group counts passed to Open; SavedFieldBytes uses kXvtFlightGroups to find where XvT team
// records start in the file, so the two must agree.
constexpr int kXvtFlightGroups = 3;
constexpr int kTieFlightGroups = 2;

// Expected captions, indexed like the six text boxes; box i sits in frame i / 2.
const char* const kCaptions[6] = {"Successful 1:", "Successful 2:", "Failure 1:",
                                  "Failure 2:",    "Secondary 1:",  "Secondary 2:"};

class CompletionDialogTest : public testing::ConditionsFixture {
protected:
    void OpenGame(Platform p, unsigned seed = 7) {
        // The seed is passed through to Open unchanged.
        Open(p, p == Platform::Xvt ? kXvtFlightGroups : kTieFlightGroups, seed);
    }
    // Builds the dialog for whatever the editor has loaded, with no parent; the first test shows
    // it returns null when no mission is open.
    std::unique_ptr<QDialog> Make() { return MakeCompletionMessagesDialog(*editor, nullptr); }

    // The record bytes that hold text i (0..5) of the shown set, or, with
    // i == 6, the team's name: in the TIE Fighter header, or in XvT team
    // record `team`.
    std::uint8_t* Field(int i, int team = 0) {
        // In an XvT team record the name lies at 2 (16 bytes) and text i at 36 + 64 * i, so text 5
        // spans 356 to 419.
        if (platform == Platform::Xvt) {
            std::uint8_t* rec = session->doc.xvt.teams[static_cast<std::size_t>(team)].bytes.data();
            return i == 6 ? rec + 2 : rec + 36 + 64 * i;
        }
        // TIE has one set of texts, in the header at 24 + 64 * i; `team` is not used here.
        return session->doc.tie.header.bytes.data() + 24 + 64 * i;
    }
    // Team names take 16 bytes, texts 64.
    static int Width(int i) { return i == 6 ? 16 : 64; }
    void SetField(int i, const std::string& text, int team = 0, std::uint8_t fill = 0) {
        std::uint8_t* f = Field(i, team);
        // Filling the whole field first leaves no bytes of an older, longer text; a text as long
        // as the width or longer is cut to it with no NUL, which tests use to model fields without
        // a terminator.
        std::fill(f, f + Width(i), fill);
        std::memcpy(f, text.data(), std::min<std::size_t>(text.size(), Width(i)));
    }
    // The whole field, NULs included, so padding differences show up in comparisons.
    std::string FieldBytes(int i, int team = 0) {
        const std::uint8_t* f = Field(i, team);
        return std::string(f, f + Width(i));
    }
    // The same bytes in the file the writer makes now.
    std::string SavedFieldBytes(int i, int team = 0) {
        const SaveResult saved = BuildMissionFile(session->doc, session->state);
        EXPECT_TRUE(saved.ok) << saved.error;
        // XvT team records follow 164 bytes, 1378 per flight group and ten blocks of 128, each
        // team taking 487; with 3 flight groups team 2 starts at 164 + 4134 + 1280 + 974 = 6552.
        // TIE texts sit at the file's start.
        const std::size_t record = platform == Platform::Xvt
                                       ? 164 + 1378 * kXvtFlightGroups + 128 * 10 + 487 * team
                                       : 0;
        const std::size_t at = record + (platform == Platform::Xvt && i == 6 ? 2
                                         : platform == Platform::Xvt     ? 36 + 64 * i
                                                                         : 24 + 64 * i);
        // A file too short for the field yields an empty string, which fails the caller's
        // comparison instead of reading past the end.
        if (saved.bytes.size() < at + Width(i)) return {};
        return std::string(saved.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           saved.bytes.begin() + static_cast<std::ptrdiff_t>(at + Width(i)));
    }
    // Boxes are found by indexed object name; index 6 is the XvT team name.
    static FixedTextBox* Box(QDialog* d, int i) {
        return W<FixedTextBox>(d, ControlName(QStringLiteral("IDconAir"), i));
    }
    // Appends NULs up to width; text must be no longer than width.
    static std::string Padded(const std::string& text, int width) {
        return text + std::string(static_cast<std::size_t>(width) - text.size(), '\0');
    }
    // The whole file as written now, compared before and after an action.
    std::vector<std::uint8_t> SavedFile() {
        const SaveResult saved = BuildMissionFile(session->doc, session->state);
        EXPECT_TRUE(saved.ok) << saved.error;
        return {saved.bytes.begin(), saved.bytes.end()};
    }
};

TEST_F(CompletionDialogTest, FactoryBuildsTheFormOfTheLoadedGame) {
    // An editor over a session with nothing opened.
    editor = std::make_unique<MissionEditor>(*session, prompts);
    EXPECT_EQ(Make(), nullptr);  // no mission open

    OpenGame(Platform::TieFighter);
    auto tie = Make();
    ASSERT_NE(tie, nullptr);
    EXPECT_EQ(tie->objectName(), "IDconButTIE");

    // A fresh session for the second game.
    session = std::make_unique<Session>();
    OpenGame(Platform::Xvt);
    auto xvt = Make();
    ASSERT_NE(xvt, nullptr);
    EXPECT_EQ(xvt->objectName(), "IDconButXvT");
}

TEST_F(CompletionDialogTest, BothFormsOpenWithTheirCaptionsFramesAndTexts) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        session = std::make_unique<Session>();
        OpenGame(p);
        const bool xvt = p == Platform::Xvt;
        // Entry 3 stays empty to show that an all-NUL field gives an empty box.
        const char* const shown[6] = {"Well done, pilot.", "The convoy is safe.",
                                      "You have failed the Empire.", "",
                                      "Secondary goals met.", "Bonus earned."};
        for (int i = 0; i < 6; ++i) SetField(i, shown[i]);
        // Only XvT has a team name; it is set on team 0, the team the dialog opens on.
        if (xvt) SetField(6, "Imperial Navy");

        auto d = Make();
        ASSERT_NE(d, nullptr);
        SCOPED_TRACE(xvt ? "XvT" : "TIE Fighter");
        EXPECT_EQ(d->windowTitle(), "Completion Messages Editor");
        EXPECT_TRUE(d->isModal());
        EXPECT_EQ(W<QPushButton>(d.get(), "IDbutton(0)")->text(), "Finished / Close Me");

        // Three frames, success on top, each with its pair of captioned boxes.
        QList<QGroupBox*> frames = d->findChildren<QGroupBox*>();
        ASSERT_EQ(frames.size(), 3);
        // Frames get real positions only once shown and laid out, so events are processed before
        // sorting by y.
        d->show();
        QCoreApplication::processEvents();
        std::sort(frames.begin(), frames.end(),
                  [](QGroupBox* a, QGroupBox* b) { return a->y() < b->y(); });
        for (int i = 0; i < 6; ++i) {
            FixedTextBox* box = Box(d.get(), i);
            ASSERT_NE(box, nullptr);
            // Box i belongs to frame i / 2: boxes 2 and 3 to the failure frame.
            EXPECT_EQ(box->parentWidget(), frames[i / 2]) << i;
            // 63, not 64: typing always leaves at least one NUL in the 64-byte field.
            EXPECT_EQ(box->maxLength(), 63);
            EXPECT_EQ(box->text(), shown[i]) << i;
            QStringList captions;
            for (QLabel* l : frames[i / 2]->findChildren<QLabel*>()) captions << l->text();
            EXPECT_TRUE(captions.contains(kCaptions[i])) << i;
        }
        // Captions lie beside their boxes, boxes in order top to bottom.
        for (int i = 1; i < 6; ++i)
            EXPECT_LT(Box(d.get(), i - 1)->mapTo(d.get(), QPoint()).y(),
                      Box(d.get(), i)->mapTo(d.get(), QPoint()).y());

        auto* teams = d->findChild<QComboBox*>("IDconditionB");
        auto* name = d->findChild<FixedTextBox*>("IDconAir(6)");
        if (xvt) {
            ASSERT_NE(teams, nullptr);
            ASSERT_NE(name, nullptr);
            QStringList lines;
            // Ten entries, Team 1 to Team 10, whatever the mission holds; entry t - 1 is team
            // record t - 1.
            for (int t = 1; t <= 10; ++t) lines << QStringLiteral("Team %1").arg(t);
            EXPECT_EQ(Items(teams), lines);
            EXPECT_FALSE(teams->isEditable());
            EXPECT_EQ(teams->currentIndex(), 0);
            EXPECT_EQ(name->maxLength(), 15);
            EXPECT_EQ(name->text(), "Imperial Navy");
            QStringList labels;
            for (QLabel* l : d->findChildren<QLabel*>()) labels << l->text();
            EXPECT_TRUE(labels.contains("Team Messages:"));
            EXPECT_TRUE(labels.contains("Team Name:"));
        } else {
            EXPECT_EQ(teams, nullptr);
            EXPECT_EQ(name, nullptr);
        }
        ExpectNothingClipped(d.get());
        d->close();
        // Opening and closing alone must not mark the mission changed.
        EXPECT_EQ(session->state.dirty, 0);
    }
}

// The fixed-text rule, shown and stored, in every box of both games.
TEST_F(CompletionDialogTest, TextsAreShownUpToTheirNulAndStoredTrimmedAndNulFilled) {
    const std::string s15 = "Return to base.";
    const std::string s63 = std::string(62, 'x') + "!";
    // s64 has no NUL anywhere; its Z is byte 63, one past what the box can hold.
    const std::string s64 = std::string(63, 'y') + "Z";
    struct Case {
        std::string stored;  // in the record, NUL-filled to 64
        std::string shown;
        std::string typed;
        std::string kept;    // the record after the typing
    } cases[] = {
        {"Gone", "Gone", "", std::string(64, '\0')},
        {s15, s15, s15, Padded(s15, 64)},
        {s63, s63, s63, Padded(s63, 64)},
        // No NUL in 64 characters: the first 63 are shown; a 64th typed
        // character does not fit.
        {s64, s64.substr(0, 63), s64, Padded(s64.substr(0, 63), 64)},
        // Trailing blanks are not shown (any edit drops them), and typed
        // ones end as NULs.
        {"Mission complete   ", "Mission complete", "Mission over   ",
         Padded("Mission over", 64)},
        {"  ", "", "Held   x  ", Padded("Held   x", 64)},
    };
    // 2 games × 6 boxes × 6 cases, each on a fresh session so one case's edit and dirty flag
    // cannot leak into the next.
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        for (int i = 0; i < 6; ++i) {
            for (const Case& c : cases) {
                session = std::make_unique<Session>();
                OpenGame(p);
                SetField(i, c.stored);
                auto d = Make();
                FixedTextBox* box = Box(d.get(), i);
                ASSERT_NE(box, nullptr);
                SCOPED_TRACE(::testing::Message() << (p == Platform::Xvt ? "XvT" : "TIE")
                                                << " box " << i << " '" << c.stored << "'");
                EXPECT_EQ(box->text().toStdString(), c.shown);
                box->selectAll();
                // Clearing and then typing replaces the text key by key, as a user would.
                QTest::keyClick(box, Qt::Key_Delete);
                QTest::keyClicks(box, QString::fromStdString(c.typed));
                EXPECT_EQ(FieldBytes(i), c.kept);
                // The writer must put the record bytes out unchanged.
                EXPECT_EQ(SavedFieldBytes(i), c.kept);
                // Many keystrokes still leave dirty at 1.
                EXPECT_EQ(session->state.dirty, 1);
            }
        }
    }
}

TEST_F(CompletionDialogTest, TypingATextAndDeletingItAllLeaves64Nuls) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        session = std::make_unique<Session>();
        OpenGame(p);
        SetField(3, "Old words");
        auto d = Make();
        FixedTextBox* box = Box(d.get(), 3);
        // Cursor to the end without selecting, so the typing appends.
        box->end(false);
        QTest::keyClicks(box, " and more");
        EXPECT_EQ(FieldBytes(3), Padded("Old words and more", 64));
        // 18 backspaces remove "Old words and more" exactly (9 + 9 characters).
        for (int n = 0; n < 18; ++n) QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), "");
        EXPECT_EQ(FieldBytes(3), std::string(64, '\0'));
        EXPECT_EQ(SavedFieldBytes(3), std::string(64, '\0'));
    }
}

TEST_F(CompletionDialogTest, TeamNamesKeepFifteenCharactersAndOneNul) {
    OpenGame(Platform::Xvt);
    // Team index 4's name fills all 16 bytes; index 5's is padded with blanks.
    SetField(6, "Rebel Alliance!!", 4, 0);  // 16 characters, no NUL
    SetField(6, "Old name", 5, ' ');
    auto d = Make();
    Choose(W<QComboBox>(d.get(), "IDconditionB"), 4);
    FixedTextBox* name = Box(d.get(), 6);
    // Only 15 of the 16 stored characters fit the box.
    EXPECT_EQ(name->text(), "Rebel Alliance!");
    // A key that changes nothing (the box is full) stores nothing.
    QTest::keyClick(name, Qt::Key_X);
    QTest::keyClick(name, Qt::Key_Home);
    // The 16th byte, never shown, survives because nothing was written.
    EXPECT_EQ(FieldBytes(6, 4), "Rebel Alliance!!");
    EXPECT_EQ(session->state.dirty, 0);

    // A name read with blank fill shows without its blanks.
    Choose(W<QComboBox>(d.get(), "IDconditionB"), 5);
    EXPECT_EQ(name->text(), "Old name");
    // 15 characters fill the box and leave one NUL in the 16-byte field.
    Type(name, "Imperial Forces");
    EXPECT_EQ(FieldBytes(6, 5), Padded("Imperial Forces", 16));
    EXPECT_EQ(SavedFieldBytes(6, 5), Padded("Imperial Forces", 16));
    // Typed trailing blanks end up as NULs.
    Type(name, "Red   ");
    EXPECT_EQ(FieldBytes(6, 5), Padded("Red", 16));
    // The other team's record is untouched.
    EXPECT_EQ(FieldBytes(6, 4), "Rebel Alliance!!");
    EXPECT_EQ(session->state.dirty, 1);
}

TEST_F(CompletionDialogTest, EachTeamShowsAndTakesItsOwnTexts) {
    OpenGame(Platform::Xvt);
    for (int i = 0; i < 6; ++i) {
        SetField(i, "Team one text " + std::to_string(i), 0);
        SetField(i, "", 1);  // team 2: all NUL
    }
    SetField(6, "Alpha", 0);
    SetField(6, "", 1);
    SetField(2, "Team three failure", 2);
    auto d = Make();
    auto* teams = W<QComboBox>(d.get(), "IDconditionB");
    // The XvT form is an XvtCompletionDialog, which exposes the chosen team index.
    auto* d2 = static_cast<XvtCompletionDialog*>(d.get());

    Choose(teams, 1);
    EXPECT_EQ(d2->team(), 1);
    // Includes the name box, i == 6.
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(Box(d.get(), i)->text(), "") << i;
    Choose(teams, 0);
    EXPECT_EQ(Box(d.get(), 6)->text(), "Alpha");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Box(d.get(), i)->text().toStdString(), "Team one text " + std::to_string(i));
    // Switching teams refills the boxes without counting as an edit.
    EXPECT_EQ(session->state.dirty, 0);

    // An edit goes to the chosen team's record only.
    const std::string team1 = FieldBytes(2, 0);
    Choose(teams, 2);
    EXPECT_EQ(Box(d.get(), 2)->text(), "Team three failure");
    Type(Box(d.get(), 2), "Lost the station");
    EXPECT_EQ(FieldBytes(2, 2), Padded("Lost the station", 64));
    EXPECT_EQ(SavedFieldBytes(2, 2), Padded("Lost the station", 64));
    EXPECT_EQ(FieldBytes(2, 0), team1);
    EXPECT_EQ(FieldBytes(2, 1), std::string(64, '\0'));
    EXPECT_EQ(session->state.dirty, 1);

    // Back on team 3 later, the stored text is shown again.
    Choose(teams, 0);
    // Leaving and returning refills the box from the record.
    Choose(teams, 2);
    EXPECT_EQ(Box(d.get(), 2)->text(), "Lost the station");
}

TEST_F(CompletionDialogTest, EditsWhileFillingStoreNothing) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        session = std::make_unique<Session>();
        OpenGame(p);
        const std::vector<std::uint8_t> before = SavedFile();
        auto d = Make();
        // While suppressEvents is set, changes to boxes and picker must store nothing; XvT has
        // seven boxes counting the name.
        session->suppressEvents = true;
        for (int i = 0; i < (p == Platform::Xvt ? 7 : 6); ++i) Type(Box(d.get(), i), "abc");
        if (p == Platform::Xvt) Choose(W<QComboBox>(d.get(), "IDconditionB"), 3);
        session->suppressEvents = false;
        // Byte for byte the same file.
        EXPECT_EQ(SavedFile(), before);
        EXPECT_EQ(session->state.dirty, 0);
    }
}

// Whatever the records hold: opening, stepping through every team, keys
// that change no text in every box and closing leave every byte and
// `dirty` as they were.
TEST_F(CompletionDialogTest, ViewingAndSteppingThroughTeamsNeverWrites) {
    for (Platform p : {Platform::TieFighter, Platform::Xvt}) {
        for (unsigned seed : {3u, 17u, 41u}) {
            session = std::make_unique<Session>();
            OpenGame(p, seed);
            SCOPED_TRACE(::testing::Message() << (p == Platform::Xvt ? "XvT" : "TIE") << seed);
            // Texts without a NUL, and with trailing blanks before one.
            SetField(1, std::string(64, 'N'), 0);
            SetField(4, "Blanks    ", 0, ' ');
            if (p == Platform::Xvt) {
                SetField(6, std::string(16, 'T'), 3);
                SetField(5, std::string(64, 'M'), 7);
            }
            const std::vector<std::uint8_t> before = SavedFile();
            auto d = Make();
            ASSERT_NE(d, nullptr);
            d->show();
            QCoreApplication::processEvents();
            // End, Shift and Home only move the cursor or do nothing, changing no text.
            auto poke = [&] {
                for (FixedTextBox* box : d->findChildren<FixedTextBox*>()) {
                    QTest::keyClick(box, Qt::Key_End);
                    QTest::keyClick(box, Qt::Key_Shift);
                    QTest::keyClick(box, Qt::Key_Home);
                }
            };
            poke();
            if (p == Platform::Xvt) {
                auto* teams = W<QComboBox>(d.get(), "IDconditionB");
                // Visits every team, then returns to teams already seen.
                for (int t : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 9, 3}) {
                    Choose(teams, t);
                    poke();
                }
            }
            d->close();
            EXPECT_EQ(session->state.dirty, 0);
            EXPECT_EQ(SavedFile(), before);
        }
    }
}

}  // namespace
}  // namespace qmr

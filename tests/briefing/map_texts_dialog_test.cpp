/*
 * Drives MapTextsDialog through its widgets on missions loaded by LoadedMission, for both XvT and
 * TIE Fighter. Form finds the widgets by object name. NameStrings plants recognisable strings so
 * each list line can be matched to its string index. SavedString builds the mission file and reads
 * back one counted string, confirming that an edit reaches the writer. The tests cover showing and
 * typing, trailing-space removal, code-page conversion, the 200-character boxes, long loaded
 * strings, views that must leave the document clean, and reloading on documentRestored.
 */
#include "briefing/map_texts_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "document/records.h"
#include "support/form_helpers.h"
#include "support/loaded_mission.h"

namespace qmr {
namespace {

using namespace std::string_literals;
using testing::Items;
using testing::LoadedMission;
using testing::Pick;

// The index is not checked; callers pass only briefings the mission has.
Briefing& BriefingOf(LoadedMission& m, int b) {
    return m.session->doc.briefings[static_cast<std::size_t>(b)];
}

// Known strings: tag t is "B<b> tag <t>", text t is "B<b> text <t>".
void NameStrings(LoadedMission& m) {
    // A TIE Fighter mission has a single briefing.
    const int count = m.xvt() ? kXvtBriefingCount : 1;
    for (int b = 0; b < count; ++b)
        for (int t = 0; t < 32; ++t) {
            // Tags fill strings 0 to 31 and texts 32 to 63. The briefing number is b+1, matching
            // the one-based "Briefing #n" entries of the chooser.
            BriefingOf(m, b).strings[static_cast<std::size_t>(t)] =
                "B" + std::to_string(b + 1) + " tag " + std::to_string(t);
            BriefingOf(m, b).strings[static_cast<std::size_t>(32 + t)] =
                "B" + std::to_string(b + 1) + " text " + std::to_string(t);
        }
}

struct Form {
    // A pointer stays null when no widget has that name; complete() is asserted before any test
    // uses them. IDgeneral(0) holds the texts and IDgeneral(1) the tags.
    explicit Form(MapTextsDialog& d)
        : set(d.findChild<QComboBox*>("IDcondition")),
          texts(d.findChild<QListWidget*>("IDgeneral(0)")),
          tags(d.findChild<QListWidget*>("IDgeneral(1)")),
          textBox(d.findChild<QLineEdit*>("Text1(0)")),
          tagBox(d.findChild<QLineEdit*>("Text1(1)")) {}
    bool complete() const { return set && texts && tags && textBox && tagBox; }
    // k follows the Case convention below: 0 selects the texts, 1 the tags.
    QListWidget* list(int k) const { return k == 0 ? texts : tags; }
    QLineEdit* box(int k) const { return k == 0 ? textBox : tagBox; }

    QComboBox* set;
    QListWidget* texts;
    QListWidget* tags;
    QLineEdit* textBox;
    QLineEdit* tagBox;
};

// The 32 lines the dialog should show for strings first to first+31, converted with ToQString as
// the dialog converts them.
QStringList Shown(const Briefing& b, int first) {
    QStringList lines;
    for (int t = 0; t < 32; ++t) lines << ToQString(b.strings[static_cast<std::size_t>(first + t)]);
    return lines;
}

// Types characters beyond Latin-1 as a keyboard layout would.
void TypeChars(QLineEdit* box, const QString& text) {
    // Each character goes as a press and release with no key code and only text, so the box
    // inserts characters that have no key of their own.
    for (QChar ch : text) {
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void ClearBox(QLineEdit* box) {
    // Selecting all and pressing Backspace removes every character in a single edit.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
}

// The counted string `index` of briefing `b` in the file the writer makes
// now: its length word and text bytes.
std::string SavedString(LoadedMission& m, int b, int index) {
    // The file is built from the document as it stands now, so each call sees the latest edits.
    const SaveResult saved = BuildMissionFile(m.session->doc, m.session->state);
    EXPECT_TRUE(saved.ok) << saved.error;
    const int fgs = m.session->doc.flightGroupCount(m.platform);
    const int messages = m.session->doc.messageCount(m.platform);
    // This is the start of the briefing section, found by adding the sizes of the header, flight
    // groups, messages, global goals and, on XvT, teams. It assumes the writer lays them out in
    // that order.
    std::size_t at = m.xvt() ? XvtHeader::kSize + fgs * XvtFlightGroup::kSize +
                                   messages * XvtMessage::kSize + 10 * XvtGlobalGoal::kSize +
                                   10 * XvtTeam::kSize
                             : TieHeader::kSize + fgs * TieFlightGroup::kSize +
                                   messages * TieMessage::kSize + 3 * TieGlobalGoal::kSize;
    // Each briefing has a fixed block of this many bytes before its strings.
    const std::size_t fixed = m.xvt() ? 820 : 810;
    for (int k = 0; k <= b; ++k) {
        at += fixed;
        const auto& strings = BriefingOf(m, k).strings;
        const int last = k == b ? index : kBriefingStringCount;
        // Each string takes a 2-byte length plus its text. For briefing b only the strings before
        // index are skipped: with strings "ab" and "" before index 2, at grows by fixed+4+2.
        for (int s = 0; s < last; ++s) at += 2 + strings[static_cast<std::size_t>(s)].size();
    }
    // A file too short for the length word, or for the text below, yields an empty string, so the
    // comparison fails without reading past the end.
    if (saved.bytes.size() < at + 2) return {};
    // The length word is little-endian.
    const std::size_t n = saved.bytes[at] | (saved.bytes[at + 1] << 8);
    if (saved.bytes.size() < at + 2 + n) return {};
    return std::string(saved.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       saved.bytes.begin() + static_cast<std::ptrdiff_t>(at + 2 + n));
}

std::string Counted(const std::string& text) {
    // Counted("Alpha") is "\x05\x00Alpha", the length word low byte first, then the text.
    return std::string{static_cast<char>(text.size() & 0xFF), static_cast<char>(text.size() >> 8)} +
           text;
}

TEST(MapTextsDialogTest, OpensOnXvtAtBriefingOneWithEightSets) {
    LoadedMission m(true, 3);
    NameStrings(m);
    MapTextsDialog dialog(m.editor);
    EXPECT_EQ(dialog.objectName(), "IDbse");
    EXPECT_EQ(dialog.windowTitle(), "Briefing Map Texts");
    const Form f(dialog);
    ASSERT_TRUE(f.complete());
    EXPECT_EQ(dialog.findChild<QLabel*>("IDmainPanel(0)")->text(), "Briefing Set:");
    EXPECT_EQ(dialog.findChild<QLabel*>("IDmainPanel(8)")->text(), "Map text:");
    EXPECT_EQ(dialog.findChild<QLabel*>("IDmainPanel(1)")->text(), "Map tag:");
    EXPECT_EQ(dialog.findChild<QPushButton*>("IDbutton(0)")->text(), "Finished / Close Me");

    EXPECT_TRUE(f.set->isEnabled());
    // On XvT the chooser lists eight briefings and starts on the first.
    EXPECT_EQ(Items(f.set), (QStringList{"Briefing #1", "Briefing #2", "Briefing #3", "Briefing #4",
                                         "Briefing #5", "Briefing #6", "Briefing #7", "Briefing #8"}));
    EXPECT_EQ(f.set->currentIndex(), 0);
    // The texts list shows strings 32 onward and the tags list strings 0 onward.
    EXPECT_EQ(testing::Lines(f.texts), Shown(BriefingOf(m, 0), 32));
    EXPECT_EQ(testing::Lines(f.tags), Shown(BriefingOf(m, 0), 0));
    EXPECT_EQ(f.texts->currentRow(), 0);
    EXPECT_EQ(f.tags->currentRow(), 0);
    EXPECT_EQ(f.textBox->text(), "B1 text 0");
    EXPECT_EQ(f.tagBox->text(), "B1 tag 0");
    EXPECT_EQ(f.textBox->maxLength(), 200);
    EXPECT_EQ(f.tagBox->maxLength(), 200);

    // Selecting a line shows its string.
    f.texts->setCurrentRow(7);
    f.tags->setCurrentRow(31);
    EXPECT_EQ(f.textBox->text(), "B1 text 7");
    EXPECT_EQ(f.tagBox->text(), "B1 tag 31");
    // Selecting rows alone must not mark the document as changed.
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST(MapTextsDialogTest, TieFighterHasOneDisabledSet) {
    LoadedMission m(false, 2);
    NameStrings(m);
    MapTextsDialog dialog(m.editor);
    const Form f(dialog);
    ASSERT_TRUE(f.complete());
    // With one briefing the chooser is disabled.
    EXPECT_FALSE(f.set->isEnabled());
    EXPECT_EQ(Items(f.set), QStringList{"Briefing #1"});
    EXPECT_EQ(testing::Lines(f.texts), Shown(BriefingOf(m, 0), 32));
    EXPECT_EQ(testing::Lines(f.tags), Shown(BriefingOf(m, 0), 0));
    EXPECT_EQ(f.textBox->text(), "B1 text 0");
}

TEST(MapTextsDialogTest, TheThirdXvtBriefingShowsAndTakesItsOwnStrings) {
    LoadedMission m(true, 3);
    NameStrings(m);
    MapTextsDialog dialog(m.editor);
    const Form f(dialog);
    ASSERT_TRUE(f.complete());
    // A row is chosen first, so the test can check that switching briefings resets it to 0.
    f.texts->setCurrentRow(5);
    Pick(f.set, 2);
    EXPECT_EQ(testing::Lines(f.texts), Shown(BriefingOf(m, 2), 32));
    EXPECT_EQ(testing::Lines(f.tags), Shown(BriefingOf(m, 2), 0));
    // Loading a briefing starts again at line 0 of both lists.
    EXPECT_EQ(f.texts->currentRow(), 0);
    EXPECT_EQ(f.textBox->text(), "B3 text 0");
    EXPECT_EQ(f.tagBox->text(), "B3 tag 0");
    EXPECT_EQ(m.session->state.dirty, 0);

    // A snapshot of all briefings, to prove the edit touched only briefing index 2.
    const auto others = m.session->doc.briefings;
    f.tags->setCurrentRow(4);
    ClearBox(f.tagBox);
    QTest::keyClicks(f.tagBox, "Nav Buoy");
    EXPECT_EQ(BriefingOf(m, 2).strings[4], "Nav Buoy");
    for (int b = 0; b < 9; ++b)
        if (b != 2) {
            EXPECT_EQ(BriefingOf(m, b), others[static_cast<std::size_t>(b)]) << b;
        }
    // Tag 4 of briefing index 2 is read back from the built file.
    EXPECT_EQ(SavedString(m, 2, 4), Counted("Nav Buoy"));
}

TEST(MapTextsDialogTest, TypingStoresWithoutTrailingSpacesAndTheLineShowsItAsTyped) {
    struct Case {
        bool xvt;
        int set;  // 0 texts, 1 tags
        int line;
        int index;
    };
    const Case cases[] = {{true, 0, 0, 32}, {true, 1, 31, 31}, {false, 0, 31, 63}, {false, 1, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.xvt << " set " << c.set << " line " << c.line);
        LoadedMission m(c.xvt, 2);
        NameStrings(m);
        MapTextsDialog dialog(m.editor);
        const Form f(dialog);
        ASSERT_TRUE(f.complete());
        QListWidget* list = f.list(c.set);
        QLineEdit* box = f.box(c.set);
        list->setCurrentRow(c.line);
        ClearBox(box);
        QTest::keyClicks(box, "Alpha  ");
        // A reference into the document, so after the later edits it reflects the current string.
        const std::string& stored = BriefingOf(m, 0).strings[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(stored, "Alpha");
        EXPECT_EQ(stored.size(), 5u);
        // The list line keeps the trailing spaces as typed, while the stored string drops them.
        EXPECT_EQ(list->item(c.line)->text(), "Alpha  ");
        // One edit is enough to set dirty to 1.
        EXPECT_EQ(m.session->state.dirty, 1);
        EXPECT_EQ(SavedString(m, 0, c.index), Counted("Alpha"));

        // Deleting every character stores an empty string and empties the line.
        ClearBox(box);
        EXPECT_EQ(stored, "");
        EXPECT_EQ(list->item(c.line)->text(), "");
        EXPECT_EQ(SavedString(m, 0, c.index), Counted(""));
        // The other set is untouched.
        const int other = c.set == 0 ? c.line : 32 + c.line;
        EXPECT_EQ(BriefingOf(m, 0).strings[static_cast<std::size_t>(other)],
                  (c.set == 0 ? "B1 tag " : "B1 text ") + std::to_string(c.line));
    }
}

TEST(MapTextsDialogTest, TypedCharactersCrossIntoTheCodePage) {
    LoadedMission m(true, 1);
    MapTextsDialog dialog(m.editor);
    const Form f(dialog);
    ASSERT_TRUE(f.complete());
    f.texts->setCurrentRow(1);
    ClearBox(f.textBox);
    // The é is in Latin-1; the dash and curly quotes are not.
    TypeChars(f.textBox, QString::fromUtf8("Café – “Hoth”"));
    // Each typed character becomes a single code-page byte in the stored string.
    EXPECT_EQ(BriefingOf(m, 0).strings[33], "Caf\xE9 \x96 \x93Hoth\x94");
    EXPECT_EQ(f.texts->item(1)->text(), QString::fromUtf8("Café – “Hoth”"));
    // Shown again as typed.
    f.texts->setCurrentRow(0);
    f.texts->setCurrentRow(1);
    EXPECT_EQ(f.textBox->text(), QString::fromUtf8("Café – “Hoth”"));
}

TEST(MapTextsDialogTest, KeysThatLeaveTheTextAsItWasStoreNothing) {
    LoadedMission m(false, 1);
    // The trailing spaces could never come from typing, so any store would trim them and change
    // the briefing.
    BriefingOf(m, 0).strings[0] = "Trailing  ";  // as a file may hold it
    const Briefing before = BriefingOf(m, 0);
    MapTextsDialog dialog(m.editor);
    const Form f(dialog);
    ASSERT_TRUE(f.complete());
    for (int key : {Qt::Key_Home, Qt::Key_Right, Qt::Key_Left, Qt::Key_End, Qt::Key_Shift})
        QTest::keyClick(f.tagBox, static_cast<Qt::Key>(key));
    QTest::keyClick(f.tagBox, Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(f.tagBox, Qt::Key_Delete);  // at the end: deletes nothing
    EXPECT_EQ(f.tagBox->text(), "Trailing  ");
    EXPECT_EQ(BriefingOf(m, 0), before);
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST(MapTextsDialogTest, TheBoxesTakeTwoHundredCharacters) {
    LoadedMission m(true, 1);
    MapTextsDialog dialog(m.editor);
    const Form f(dialog);
    ASSERT_TRUE(f.complete());
    ClearBox(f.textBox);
    // 205 characters are typed; the maxLength of 200 keeps the first 200.
    QTest::keyClicks(f.textBox, QString(205, QLatin1Char('w')));
    EXPECT_EQ(BriefingOf(m, 0).strings[32], std::string(200, 'w'));
}

TEST(MapTextsDialogTest, ALongerLoadedStringIsShownWholeAndNeverCutByShowing) {
    for (bool xvt : {false, true}) {
        SCOPED_TRACE(xvt);
        LoadedMission m(xvt, 1);
        std::string longText;
        // 260 letters, more than the 200 the boxes take.
        for (int i = 0; i < 260; ++i) longText += static_cast<char>('a' + i % 26);
        BriefingOf(m, 0).strings[32] = longText;
        BriefingOf(m, 0).strings[5] = longText + "!";
        {
            MapTextsDialog dialog(m.editor);
            const Form f(dialog);
            ASSERT_TRUE(f.complete());
            EXPECT_EQ(f.textBox->text(), ToQString(longText));
            EXPECT_EQ(f.texts->item(0)->text(), ToQString(longText));
            f.tags->setCurrentRow(5);
            EXPECT_EQ(f.tagBox->text(), ToQString(longText + "!"));
            // A key that changes nothing, and a character the full box refuses.
            QTest::keyClick(f.textBox, Qt::Key_End);
            // The box already holds more than its limit, so the typed x is refused and the text
            // stays whole.
            QTest::keyClicks(f.textBox, "x");
            EXPECT_EQ(f.textBox->text(), ToQString(longText));
            dialog.close();
        }
        // After the dialog closes, both long strings are intact and the document is still clean.
        EXPECT_EQ(BriefingOf(m, 0).strings[32], longText);
        EXPECT_EQ(BriefingOf(m, 0).strings[5], longText + "!");
        EXPECT_EQ(m.session->state.dirty, 0);

        // Shortening it is an edit like any other.
        MapTextsDialog dialog(m.editor);
        const Form f(dialog);
        QTest::keyClick(f.textBox, Qt::Key_End);
        // Backspace at the end stores 259 characters, showing the box held the whole 260.
        QTest::keyClick(f.textBox, Qt::Key_Backspace);
        EXPECT_EQ(BriefingOf(m, 0).strings[32], longText.substr(0, 259));
        EXPECT_EQ(SavedString(m, 0, 32), Counted(longText.substr(0, 259)));
    }
}

TEST(MapTextsDialogTest, ViewingEveryBriefingAndLineNeverWrites) {
    for (bool xvt : {false, true})
        for (unsigned seed : {1u, 4u, 11u}) {
            SCOPED_TRACE(::testing::Message() << xvt << " seed " << seed);
            // Random strings, some longer than the boxes take.
            LoadedMission m(xvt, 3, seed);
            const auto before = m.session->doc.briefings;
            {
                MapTextsDialog dialog(m.editor);
                const Form f(dialog);
                ASSERT_TRUE(f.complete());
                dialog.show();
                for (int b = 0; b < f.set->count(); ++b) {
                    Pick(f.set, b);
                    for (int k : {0, 1})
                        for (int line = 0; line < 32; ++line) {
                            f.list(k)->setCurrentRow(line);
                            // End and Home only move the cursor, so no line may be stored.
                            QTest::keyClick(f.box(k), Qt::Key_End);
                            QTest::keyClick(f.box(k), Qt::Key_Home);
                        }
                }
                // Closing through the button must not write anything either.
                dialog.findChild<QPushButton*>("IDbutton(0)")->click();
            }
            EXPECT_EQ(m.session->doc.briefings, before);
            EXPECT_TRUE(m.SavesUnchanged());
        }
}

TEST(MapTextsDialogTest, ReloadShowsTheDocumentAgainKeepingTheLines) {
    LoadedMission m(true, 1);
    NameStrings(m);
    MapTextsDialog dialog(m.editor);
    const Form f(dialog);
    ASSERT_TRUE(f.complete());
    Pick(f.set, 4);
    f.texts->setCurrentRow(3);
    f.tags->setCurrentRow(9);
    BriefingOf(m, 4).strings[35] = "Restored text";
    BriefingOf(m, 4).strings[9] = "Restored tag";
    BriefingOf(m, 4).strings[20] = "";
    // The reload must keep the chosen briefing and rows and must not mark the document as changed.
    emit m.editor.documentRestored();
    EXPECT_EQ(f.set->currentIndex(), 4);
    EXPECT_EQ(f.texts->currentRow(), 3);
    EXPECT_EQ(f.tags->currentRow(), 9);
    EXPECT_EQ(f.textBox->text(), "Restored text");
    EXPECT_EQ(f.tagBox->text(), "Restored tag");
    EXPECT_EQ(testing::Lines(f.tags), Shown(BriefingOf(m, 4), 0));
    EXPECT_EQ(m.session->state.dirty, 0);
    // Typing goes on into the same string.
    QTest::keyClick(f.tagBox, Qt::Key_End);
    // The box is still bound to string 9 of briefing index 4, so typing appends to it.
    QTest::keyClicks(f.tagBox, "!");
    EXPECT_EQ(BriefingOf(m, 4).strings[9], "Restored tag!");
}

}  // namespace
}  // namespace qmr

/*
 * Checks the IFF codes dialog of a TIE Fighter mission against the four 12-byte name slots in the
 * header. The helpers write names straight into those slots, bypassing the editor, and open the
 * dialog on them. The tests then check the captions and the shown text, or type into a box.
 * Afterwards they read the slot back, the dirty counter and the header that BuildMissionFile
 * writes. Comparing a saved header from before and after an action proves that viewing, and keys
 * that change no text, write nothing.
 */
#include "mission/iff_codes_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <random>

#include "document/templates.h"
#include "editor/blocks.h"
#include "mission/mission_editors.h"
#include "support/form_helpers.h"
#include "support/loaded_mission.h"

namespace qmr {
namespace {

using namespace std::string_literals;
using testing::LoadedMission;
using testing::Retype;

// Name i starts at 410 + 12 * i, so the slots start at 410, 422, 434 and 446, and the last ends at
// byte 458.
constexpr int kNames = 410;  // header offset of the four 12-character names

// A span over the live header bytes, so a write through it changes the document itself.
std::span<std::uint8_t> Header(LoadedMission& m) { return m.session->doc.tie.header.bytes; }

std::string NameBytes(LoadedMission& m, int i) {
    const auto h = Header(m);
    return std::string(h.begin() + kNames + 12 * i, h.begin() + kNames + 12 * i + 12);
}

// The header bytes of the file the writer makes now.
std::basic_string<std::uint8_t> SavedHeader(LoadedMission& m) {
    // The whole file is built from the document and state, then cut to the header. A before and
    // after pair therefore catches any header change the writer makes, not only changes to the
    // names.
    const SaveResult saved = BuildMissionFile(m.session->doc, m.session->state);
    EXPECT_TRUE(saved.ok) << saved.error;
    return std::basic_string<std::uint8_t>(saved.bytes.begin(), saved.bytes.begin() + TieHeader::kSize);
}

void SetName(LoadedMission& m, int i, const std::string& bytes) {
    auto h = Header(m);
    // The slot is cleared to NULs first, so a shorter name leaves no tail of the old one, and an
    // empty string leaves twelve NULs.
    std::fill_n(h.begin() + kNames + 12 * i, 12, std::uint8_t{0});
    std::copy(bytes.begin(), bytes.end(), h.begin() + kNames + 12 * i);
}

TEST(IffCodesDialogTest, OpensWithItsCaptionsAndTheStoredNames) {
    LoadedMission m(false, 2);
    SetName(m, 0, "Rebels");
    // The s literal keeps the embedded NUL, so exactly the twelve bytes "Smugglers", NUL, "zz" are
    // stored, and the box shows only what comes before the NUL.
    SetName(m, 1, "Smugglers\0zz"s.substr(0, 12));
    SetName(m, 2, "TwelveChars!");      // no NUL: shows its first 11
    SetName(m, 3, "");
    // Taken before the dialog exists, so the final comparison covers opening, clicking Finished
    // and closing.
    const auto before = SavedHeader(m);

    IffCodesDialog dialog(m.editor);
    EXPECT_EQ(dialog.objectName(), "IDiffCodes");
    EXPECT_EQ(dialog.windowTitle(), "IFF Codes Editor");
    const QString shown[4] = {"Rebels", "Smugglers", "TwelveChars", ""};
    for (int i = 0; i < 4; ++i) {
        auto* box = dialog.findChild<FixedTextBox*>(QStringLiteral("IDunknown(%1)").arg(i));
        ASSERT_EQ(box, dialog.nameBox(i)) << i;
        // Eleven characters leave the twelfth byte of the slot for a NUL.
        EXPECT_EQ(box->maxLength(), 11);
        EXPECT_EQ(box->text(), shown[i]) << i;
        QLabel* label = nullptr;
        for (QLabel* l : dialog.findChildren<QLabel*>())
            if (l->buddy() == box) label = l;
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->text(), QStringLiteral("Neutral %1:").arg(i + 1));
    }
    auto* finished = dialog.findChild<QPushButton*>("IDbutton(0)");
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->text(), "Finished / Close Me");
    dialog.show();
    finished->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(SavedHeader(m), before);
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST(IffCodesDialogTest, ElevenCharactersAreStoredWithOneNulAndAnEmptiedBoxWithTwelve) {
    LoadedMission m(false, 1);
    SetName(m, 1, "Old name");
    SetName(m, 2, "Keep me");
    IffCodesDialog dialog(m.editor);

    // "Pirate Band" is exactly eleven characters, so the single NUL fills byte 12.
    Retype(dialog.nameBox(1), "Pirate Band");
    EXPECT_EQ(NameBytes(m, 1), "Pirate Band\0"s);
    EXPECT_EQ(m.session->state.dirty, 1);

    // A twelfth character is not taken.
    QTest::keyClicks(dialog.nameBox(1), "X");
    EXPECT_EQ(dialog.nameBox(1)->text(), "Pirate Band");
    EXPECT_EQ(NameBytes(m, 1), "Pirate Band\0"s);

    dialog.nameBox(3)->selectAll();
    QTest::keyClick(dialog.nameBox(3), Qt::Key_Backspace);
    // An emptied box stores twelve NULs, not an empty prefix over the old bytes.
    EXPECT_EQ(NameBytes(m, 3), std::string(12, '\0'));

    Retype(dialog.nameBox(0), "Ab  ");  // trailing blanks become NULs
    EXPECT_EQ(NameBytes(m, 0), "Ab"s + std::string(10, '\0'));

    const auto saved = SavedHeader(m);
    // All four slots, 48 bytes: slot 0 and slot 1 as typed, slot 2 as set before the dialog
    // opened, slot 3 emptied.
    EXPECT_EQ(std::string(saved.begin() + kNames, saved.begin() + kNames + 48),
              "Ab"s + std::string(10, '\0') + "Pirate Band\0"s + "Keep me" + std::string(5, '\0') +
                  std::string(12, '\0'));
}

TEST(IffCodesDialogTest, NamesOfTwelveBlanksShowEmptyBoxesToTypeInto) {
    LoadedMission m(false, 1);
    MakeNewMission(m.session->doc, m.session->state, Platform::TieFighter, "new.tie");
    // The reset makes the dirty checks below count only what the dialog does.
    m.session->state.dirty = 0;
    ASSERT_EQ(NameBytes(m, 0), std::string(12, ' '));
    SetName(m, 3, "TwelveChars!");  // no NUL: the box shows 11 and is full
    IffCodesDialog dialog(m.editor);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dialog.nameBox(i)->text(), "") << i;

    // Keys that leave the shown text as it is store nothing, a key the full
    // box refuses included.
    QTest::keyClick(dialog.nameBox(1), Qt::Key_Backspace);
    QTest::keyClick(dialog.nameBox(1), Qt::Key_Delete);
    QTest::keyClick(dialog.nameBox(3), Qt::Key_End);
    QTest::keyClicks(dialog.nameBox(3), "X");
    EXPECT_EQ(dialog.nameBox(3)->text(), "TwelveChars");
    // Keys that do not change the shown text leave the twelve blanks as blanks, rather than
    // rewriting them as NULs.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(NameBytes(m, i), std::string(12, ' ')) << i;
    EXPECT_EQ(NameBytes(m, 3), "TwelveChars!");
    EXPECT_EQ(m.session->state.dirty, 0);

    QTest::keyClicks(dialog.nameBox(0), "Pirates");
    EXPECT_EQ(dialog.nameBox(0)->text(), "Pirates");
    // Once the text changes, the whole slot is rewritten: seven letters and five NULs. Slot 1
    // keeps its blanks.
    EXPECT_EQ(NameBytes(m, 0), "Pirates"s + std::string(5, '\0'));
    EXPECT_EQ(NameBytes(m, 1), std::string(12, ' '));
    EXPECT_EQ(m.session->state.dirty, 1);
}

TEST(IffCodesDialogTest, ViewingAndKeysThatChangeNothingNeverWrite) {
    for (unsigned seed : {1u, 2u, 3u}) {
        LoadedMission m(false, 3, seed);
        // Names of any bytes: no NULs at all, high bytes, control bytes.
        std::mt19937 rng(seed);
        auto h = Header(m);
        // 1 + rng() % 255 lies in 1..255, never zero, so no slot holds a NUL terminator.
        for (int k = 0; k < 48; ++k) h[kNames + k] = static_cast<std::uint8_t>(1 + rng() % 255);
        const auto before = SavedHeader(m);
        {
            IffCodesDialog dialog(m.editor);
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(dialog.nameBox(i), Qt::Key_End);
                QTest::keyClick(dialog.nameBox(i), Qt::Key_Left);
            }
            dialog.close();
        }
        EXPECT_EQ(SavedHeader(m), before) << seed;
        EXPECT_EQ(m.session->state.dirty, 0) << seed;
    }
}

// Menu entry 6 builds this dialog on TIE Fighter only. On XvT, and for every other listed number,
// the factory returns null.
TEST(IffCodesDialogTest, OnlyTheTieFighterMenuEntryBuildsIt) {
    LoadedMission tie(false, 1);
    auto dialog = MakeMissionEditor(tie.editor, 6, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "IDiffCodes");

    LoadedMission xvt(true, 1);
    EXPECT_EQ(MakeMissionEditor(xvt.editor, 6, nullptr), nullptr);
    for (int i : {-1, 0, 1, 2, 5, 8, 10, 99}) EXPECT_EQ(MakeMissionEditor(tie.editor, i, nullptr), nullptr) << i;
}

}  // namespace
}  // namespace qmr

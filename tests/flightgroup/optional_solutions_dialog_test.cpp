/*
 * Checks the XvT optional-solutions dialog against one flight group's record bytes. The record
 * holds three payload list boxes stored as packed numbers, a craft category, and up to ten
 * configuration sets of ship type, count and waves kept in three parallel ten-byte arrays. Each
 * test loads a mission, writes the bytes it needs, builds the dialog (shown when lines must be
 * clicked) and compares savedRecord before and after each action. Inserting and deleting sets
 * shifts the three arrays together, and deleting back to the record as opened clears dirty again.
 * On TIE Fighter, or for an index past the flight groups, the dialog shows nothing and every
 * handler stores nothing.
 */
#include "flightgroup/optional_solutions_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <array>
#include <vector>

#include "editor/blocks.h"
#include "support/form_helpers.h"
#include "support/loaded_mission.h"

namespace qmr {
namespace {

using testing::Items;
using testing::Lines;
using testing::LoadedMission;
using testing::Pick;
using testing::Retype;
using testing::Rows;

// Record offsets: eight warhead bytes, six beam bytes, four countermeasure bytes, one category
// byte, then ten types, ten counts and ten waves.
constexpr int kWarheads = 1328;
constexpr int kBeams = 1336;
constexpr int kFlares = 1342;
constexpr int kCategory = 1346;
constexpr int kTypes = 1347;
constexpr int kCounts = 1357;
constexpr int kWaves = 1367;
constexpr int kSetsEnd = 1377;  // one past the last set byte

using Set = std::array<std::uint8_t, 3>;
using Record = std::basic_string<std::uint8_t>;

// Stores sets 0.. of flight group `fg`, zeros in the rest of the ten.
void PutSets(LoadedMission& m, int fg, const std::vector<Set>& sets) {
    // Set k is spread over three arrays, at byte k of each; all ten slots are written so that
    // leftover bytes cannot add sets.
    for (int k = 0; k < 10; ++k) {
        const Set s = k < static_cast<int>(sets.size()) ? sets[static_cast<std::size_t>(k)]
                                                        : Set{0, 0, 0};
        m.at(fg, kTypes + k) = s[0];
        m.at(fg, kCounts + k) = s[1];
        m.at(fg, kWaves + k) = s[2];
    }
    // The sets are part of the mission as opened.
    m.editor.startHistory();
}

// Reads the first count sets back as type, count, waves triples, including zero sets past the used
// ones.
std::vector<Set> SetsOf(LoadedMission& m, int fg, int count) {
    std::vector<Set> out;
    for (int k = 0; k < count; ++k)
        out.push_back({m.at(fg, kTypes + k), m.at(fg, kCounts + k), m.at(fg, kWaves + k)});
    return out;
}

// The lines the set list should show for n sets, numbered from 1.
QStringList SetLines(int n) {
    QStringList out;
    for (int k = 1; k <= n; ++k) out << QStringLiteral("Configuration Set %1").arg(k);
    return out;
}

std::vector<int> SelectedRows(const QListWidget* list) {
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) rows.push_back(i);
    return rows;
}

// Clicks line `row` of a list box as the designer does.
void ClickLine(QListWidget* list, int row) {
    // The rectangle is checked first: a click on an invalid rectangle would miss the line and let
    // a test pass without its click.
    const QRect r = list->visualItemRect(list->item(row));
    ASSERT_TRUE(r.isValid()) << row;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Record bytes equal outside [from, to).
void ExpectSameOutside(const Record& a, const Record& b, int from, int to) {
    // Sizes must match first, because the loop indexes b with a's indices.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        if (static_cast<int>(i) < from || static_cast<int>(i) >= to) {
            EXPECT_EQ(a[i], b[i]) << "byte " << i;
        }
}

// A dialog shown (so that its lines can be clicked) on flight group `fg`.
struct Shown {
    // Shown in the constructor and closed in the destructor, so the dialog is open exactly while
    // the Shown object lives.
    Shown(LoadedMission& m, int fg) : dialog(m.editor, fg) { dialog.show(); }
    ~Shown() { dialog.close(); }
    OptionalSolutionsDialog dialog;
};

TEST(OptionalSolutionsDialog, OpensOnXvtWithItsFramesCaptionsAndLists) {
    LoadedMission m(true, 2);
    // 3 and 8 select rows 2 and 7: each stored value is a row number plus one, because the lists
    // drop the table's first line. Beam 4 selects row 3, and flares 1 and 2 select rows 0 and 1.
    const std::uint8_t warheads[8] = {3, 8, 0, 0, 0, 0, 0, 0};
    const std::uint8_t beams[6] = {4, 0, 0, 0, 0, 0};
    const std::uint8_t flares[4] = {1, 2, 0, 0};
    for (int i = 0; i < 8; ++i) m.at(1, kWarheads + i) = warheads[i];
    for (int i = 0; i < 6; ++i) m.at(1, kBeams + i) = beams[i];
    for (int i = 0; i < 4; ++i) m.at(1, kFlares + i) = flares[i];
    m.at(1, kCategory) = 4;
    PutSets(m, 1, {{1, 2, 1}, {5, 4, 2}, {7, 1, 3}});

    OptionalSolutionsDialog dialog(m.editor, 1);
    EXPECT_EQ(dialog.objectName(), "IDoptSol");
    EXPECT_EQ(dialog.windowTitle(), "Optional Flight Group Solutions");
    auto* payload = dialog.findChild<QGroupBox*>("IDmainFrame(0)");
    auto* config = dialog.findChild<QGroupBox*>("IDmainFrame(1)");
    ASSERT_TRUE(payload && config);
    EXPECT_EQ(payload->title(), "Optional payload:");
    EXPECT_EQ(config->title(), "Optional Flight Configuration:");

    const char* payloadNames[3] = {"IDopmissile", "IDopbeam", "IDopflare"};
    const NameTable* tables[3] = {&m.session->tables.xvtWarheads, &m.session->tables.xvtBeams,
                                  &m.session->tables.xvtCountermeasures};
    const std::vector<int> selected[3] = {{2, 7}, {3}, {0, 1}};
    for (int p = 0; p < 3; ++p) {
        auto* list = dialog.findChild<QListWidget*>(payloadNames[p]);
        ASSERT_EQ(list, dialog.payloadList(p)) << p;
        EXPECT_EQ(list->parentWidget(), payload);
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::MultiSelection);
        EXPECT_EQ(Lines(list), Rows(*tables[p]).mid(1)) << p;  // without "None"
        EXPECT_EQ(SelectedRows(list), selected[p]) << p;
    }
    EXPECT_EQ(Lines(dialog.payloadList(0)),
              (QStringList{"Space Bombs", "Heavy Rockets", "Missiles", "Proton Torpedoes",
                           "Advanced Missiles", "Advanced Torpedoes", "Mag Pulse", "Ion Pulse"}));
    EXPECT_EQ(Lines(dialog.payloadList(2)), (QStringList{"Chaff", "Flare", "Unused", "Unused"}));

    QComboBox* category = dialog.findChild<QComboBox*>("IDconditionB");
    ASSERT_EQ(category, dialog.categoryList());
    EXPECT_EQ(category->parentWidget(), config);
    EXPECT_FALSE(category->isEditable());
    EXPECT_EQ(Items(category),
              (QStringList{"No other craft", "All player flyable craft", "All Rebel starfighters",
                           "All Imperial starfighters", "User-defined starfighters"}));
    // Category byte 4 selects the fifth line directly, with no offset.
    EXPECT_EQ(category->currentIndex(), 4);

    QListWidget* sets = dialog.findChild<QListWidget*>("IDopFlight");
    ASSERT_EQ(sets, dialog.setList());
    EXPECT_EQ(sets->parentWidget(), config);
    // Three non-zero sets give three lines; none is selected at first, so selectedSet reports -1.
    EXPECT_EQ(Lines(sets), SetLines(3));
    EXPECT_EQ(dialog.selectedSet(), -1);
    EXPECT_TRUE(sets->isEnabled());

    QComboBox* shipClass = dialog.findChild<QComboBox*>("IDxvtShipClass");
    ASSERT_EQ(shipClass, dialog.shipClassList());
    EXPECT_EQ(Items(shipClass), Rows(m.session->tables.xvtCraftTypes));
    EXPECT_EQ(shipClass->count(), 88);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("IDgeneralB(0)"), dialog.countBox());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("IDgeneralB(1)"), dialog.wavesBox());
    // Three characters are enough for any byte value.
    EXPECT_EQ(dialog.countBox()->maxLength(), 3);
    EXPECT_EQ(dialog.wavesBox()->maxLength(), 3);

    const std::pair<const char*, const char*> captions[] = {
        {"IDmainPanel(8)", "Ship type:"}, {"IDmainPanel(0)", "Ship Count:"},
        {"IDmainPanel(1)", "Waves:"}};
    for (const auto& [name, text] : captions) {
        auto* label = dialog.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->parentWidget(), config);
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"IDbutton(0)", "Insert"}, {"IDbutton(1)", "Delete"}, {"IDbutton(2)", "Finished / Close Me"}};
    for (const auto& [name, text] : buttons) {
        auto* button = dialog.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), text);
    }
    EXPECT_EQ(dialog.insertButton(), dialog.findChild<QPushButton*>("IDbutton(0)"));
    EXPECT_EQ(dialog.deleteButton(), dialog.findChild<QPushButton*>("IDbutton(1)"));
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST(OptionalSolutionsDialog, OnTieFighterItOpensEmptyAndStoresNothing) {
    LoadedMission m(false, 2, 5);
    const Record before = m.savedRecord(1);
    OptionalSolutionsDialog dialog(m.editor, 1);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(dialog.payloadList(p)->count(), 0) << p;
    EXPECT_EQ(dialog.categoryList()->count(), 0);
    EXPECT_EQ(dialog.shipClassList()->count(), 0);
    EXPECT_EQ(dialog.setList()->count(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{
             dialog.insertButton(), dialog.deleteButton(), dialog.setList(),
             dialog.shipClassList(), dialog.countBox(), dialog.wavesBox()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    // Whatever reaches the handlers, nothing is written.
    emit dialog.insertButton()->clicked();
    emit dialog.deleteButton()->clicked();
    emit dialog.categoryList()->activated(2);
    emit dialog.shipClassList()->activated(3);
    emit dialog.countBox()->typed(7);
    emit dialog.wavesBox()->typed(7);
    emit dialog.payloadList(0)->itemSelectionChanged();
    EXPECT_EQ(m.savedRecord(1), before);
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST(OptionalSolutionsDialog, MissilesAndIonPulseInEitherOrderFillTheFirstTwoSlots) {
    // Both click orders store 3 and 8 in the first two slots: the array is written in row order,
    // not click order.
    for (const std::array<int, 2> order : {std::array<int, 2>{2, 7}, std::array<int, 2>{7, 2}}) {
        LoadedMission m(true, 3, 11);
        // The warheads are cleared first, so the two clicks are the only selections.
        for (int i = 0; i < 8; ++i) m.at(2, kWarheads + i) = 0;
        const Record before = m.savedRecord(2);
        Shown shown(m, 2);
        ClickLine(shown.dialog.payloadList(0), order[0]);
        ClickLine(shown.dialog.payloadList(0), order[1]);
        Record expected = before;
        const std::uint8_t stored[8] = {3, 8, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 8; ++i) expected[static_cast<std::size_t>(kWarheads + i)] = stored[i];
        EXPECT_EQ(m.savedRecord(2), expected);
        EXPECT_EQ(m.session->state.dirty, 1);
    }
}

TEST(OptionalSolutionsDialog, AClickTogglesAPayloadLineAndRewritesTheWholeArray) {
    LoadedMission m(true, 1, 4);
    const std::uint8_t beams[6] = {6, 0, 2, 9, 0, 0};  // out of order, 9 beyond the list
    for (int i = 0; i < 6; ++i) m.at(0, kBeams + i) = beams[i];
    Shown shown(m, 0);
    QListWidget* list = shown.dialog.payloadList(1);
    // 6 and 2 select rows 5 and 1; 9 selects no line.
    EXPECT_EQ(SelectedRows(list), (std::vector<int>{1, 5}));
    ClickLine(list, 5);  // "Unused" off
    // The whole array is rewritten from the selected rows alone. Row 1 stores 2 in the first slot,
    // the unshown 9 is dropped and the rest are zeroed.
    const std::uint8_t after[6] = {2, 0, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.at(0, kBeams + i), after[i]) << i;
    ClickLine(shown.dialog.payloadList(2), 1);  // "Flare"
    // The flare array is rewritten the same way: 2, then zeros.
    EXPECT_EQ(m.at(0, kFlares), 2);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(m.at(0, kFlares + i), 0) << i;
}

TEST(OptionalSolutionsDialog, OnlySetFourInUseShowsFiveLines) {
    LoadedMission m(true, 1);
    // Lines run up to the last set with any non-zero byte. Set 4 has count 3 even though its type
    // is 0, so five lines appear, the four zero sets included.
    PutSets(m, 0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 3, 0}});
    OptionalSolutionsDialog dialog(m.editor, 0);
    EXPECT_EQ(Lines(dialog.setList()), SetLines(5));
    // Five of ten slots are in use, so there is room to insert.
    EXPECT_TRUE(dialog.insertButton()->isEnabled());
}

TEST(OptionalSolutionsDialog, WithNoSetsOnlyInsertIsUsableAndMakesSetOne) {
    LoadedMission m(true, 2, 8);
    PutSets(m, 1, {});
    const Record before = m.savedRecord(1);
    Shown shown(m, 1);
    OptionalSolutionsDialog& d = shown.dialog;
    EXPECT_EQ(d.setList()->count(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{d.deleteButton(), d.setList(),
                                                      d.shipClassList(), d.countBox(),
                                                      d.wavesBox()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d.insertButton()->isEnabled());
    EXPECT_EQ(d.shipClassList()->currentIndex(), 0);
    EXPECT_EQ(d.countBox()->text(), "0");
    EXPECT_EQ(d.wavesBox()->text(), "0");
    // Delete with nothing to delete stores nothing.
    emit d.deleteButton()->clicked();
    EXPECT_EQ(m.session->state.dirty, 0);

    d.insertButton()->click();
    EXPECT_EQ(Lines(d.setList()), SetLines(1));
    EXPECT_EQ(d.selectedSet(), 0);
    // A new set is type 1, count 1, waves 1.
    EXPECT_EQ(SetsOf(m, 1, 1), (std::vector<Set>{{1, 1, 1}}));
    for (QWidget* w : std::initializer_list<QWidget*>{d.deleteButton(), d.setList(),
                                                      d.shipClassList(), d.countBox(),
                                                      d.wavesBox()})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(m.session->state.dirty, 1);
    // Only the set arrays may differ from the record as opened.
    ExpectSameOutside(m.savedRecord(1), before, kTypes, kSetsEnd);
}

TEST(OptionalSolutionsDialog, InsertAtTheThirdSetThenDeleteRestoresTheOrder) {
    LoadedMission m(true, 2, 3);
    const std::vector<Set> three{{1, 2, 1}, {5, 4, 2}, {7, 9, 3}};
    PutSets(m, 0, three);
    const Record before = m.savedRecord(0);
    Shown shown(m, 0);
    OptionalSolutionsDialog& d = shown.dialog;
    ClickLine(d.setList(), 2);
    EXPECT_EQ(d.selectedSet(), 2);
    EXPECT_EQ(d.shipClassList()->currentIndex(), 7);
    EXPECT_EQ(d.countBox()->text(), "9");

    d.insertButton()->click();
    EXPECT_EQ(Lines(d.setList()), SetLines(4));
    EXPECT_EQ(d.selectedSet(), 2);
    EXPECT_EQ(SetsOf(m, 0, 5),
              (std::vector<Set>{{1, 2, 1}, {5, 4, 2}, {1, 1, 1}, {7, 9, 3}, {0, 0, 0}}));
    // The details show the new set, now selected.
    EXPECT_EQ(d.shipClassList()->currentIndex(), 1);
    EXPECT_EQ(d.countBox()->text(), "1");
    ExpectSameOutside(m.savedRecord(0), before, kTypes, kSetsEnd);

    // Deleting the selected new set pulls the later sets back up and zeroes the trailing slot
    // again.
    d.deleteButton()->click();
    EXPECT_EQ(Lines(d.setList()), SetLines(3));
    EXPECT_EQ(d.selectedSet(), 2);
    EXPECT_EQ(d.shipClassList()->currentIndex(), 7);
    EXPECT_EQ(d.countBox()->text(), "9");
    EXPECT_EQ(m.savedRecord(0), before);
    // The record is as opened again: the mission is unchanged.
    EXPECT_EQ(m.session->state.dirty, 0);
}

TEST(OptionalSolutionsDialog, TenSetsDisableInsertAndAClickDoesNothing) {
    LoadedMission m(true, 1, 6);
    std::vector<Set> ten;
    // Set k has type k + 1, count k and waves 1, so set 0 has count 0 but still counts as used.
    for (std::uint8_t k = 0; k < 10; ++k) ten.push_back({static_cast<std::uint8_t>(k + 1), k, 1});
    PutSets(m, 0, ten);
    const Record before = m.savedRecord(0);
    Shown shown(m, 0);
    OptionalSolutionsDialog& d = shown.dialog;
    EXPECT_EQ(Lines(d.setList()), SetLines(10));
    EXPECT_FALSE(d.insertButton()->isEnabled());
    ClickLine(d.setList(), 4);
    // Emitted directly because a disabled button ignores click(); the handler itself must refuse
    // an eleventh set.
    emit d.insertButton()->clicked();
    EXPECT_EQ(m.savedRecord(0), before);
    EXPECT_EQ(m.session->state.dirty, 0);
    // Deleting one makes room again; the last line stays selected.
    ClickLine(d.setList(), 9);
    // Deleting the last line moves the selection to the new last line, 8.
    d.deleteButton()->click();
    EXPECT_TRUE(d.insertButton()->isEnabled());
    EXPECT_EQ(Lines(d.setList()), SetLines(9));
    EXPECT_EQ(d.selectedSet(), 8);
}

TEST(OptionalSolutionsDialog, DeletingTheOnlySetEmptiesTheListAndDisablesTheDetails) {
    LoadedMission m(true, 1, 2);
    PutSets(m, 0, {{12, 3, 2}});
    Shown shown(m, 0);
    OptionalSolutionsDialog& d = shown.dialog;
    ClickLine(d.setList(), 0);
    d.deleteButton()->click();
    EXPECT_EQ(d.setList()->count(), 0);
    // The only set is zeroed in place.
    EXPECT_EQ(SetsOf(m, 0, 1), (std::vector<Set>{{0, 0, 0}}));
    for (QWidget* w : std::initializer_list<QWidget*>{d.deleteButton(), d.setList(),
                                                      d.shipClassList(), d.countBox(),
                                                      d.wavesBox()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d.insertButton()->isEnabled());
    EXPECT_EQ(d.shipClassList()->currentIndex(), 0);
    EXPECT_EQ(d.countBox()->text(), "0");
}

TEST(OptionalSolutionsDialog, WithSetsButNoneSelectedDeleteAndDetailsWaitForAChoice) {
    LoadedMission m(true, 2, 9);
    // The middle set is all zero but is still listed, because set 3 after it is in use.
    PutSets(m, 1, {{3, 2, 1}, {0, 0, 0}, {4, 4, 4}});
    const Record before = m.savedRecord(1);
    Shown shown(m, 1);
    OptionalSolutionsDialog& d = shown.dialog;
    EXPECT_EQ(d.selectedSet(), -1);
    for (QWidget* w : std::initializer_list<QWidget*>{d.deleteButton(), d.shipClassList(),
                                                      d.countBox(), d.wavesBox()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d.setList()->isEnabled());
    EXPECT_TRUE(d.insertButton()->isEnabled());
    // The details show no set yet.
    EXPECT_EQ(d.shipClassList()->currentIndex(), -1);
    EXPECT_EQ(d.countBox()->text(), "");

    // Whatever reaches the handlers without a chosen set writes nothing.
    emit d.deleteButton()->clicked();
    Pick(d.shipClassList(), 9);
    emit d.countBox()->typed(5);
    emit d.wavesBox()->typed(5);
    EXPECT_EQ(m.savedRecord(1), before);
    EXPECT_EQ(m.session->state.dirty, 0);

    // "Insert" appends after the last set and selects the new one.
    d.insertButton()->click();
    EXPECT_EQ(Lines(d.setList()), SetLines(4));
    EXPECT_EQ(d.selectedSet(), 3);
    // The new set is appended after the last used set, and the fifth slot stays zero.
    EXPECT_EQ(SetsOf(m, 1, 5),
              (std::vector<Set>{{3, 2, 1}, {0, 0, 0}, {4, 4, 4}, {1, 1, 1}, {0, 0, 0}}));
    EXPECT_TRUE(d.deleteButton()->isEnabled());
    EXPECT_TRUE(d.countBox()->isEnabled());
    ExpectSameOutside(m.savedRecord(1), before, kTypes, kSetsEnd);

    // A click shows the chosen set.
    ClickLine(d.setList(), 2);
    EXPECT_EQ(d.shipClassList()->currentIndex(), 4);
    EXPECT_EQ(d.countBox()->text(), "4");
    EXPECT_EQ(d.wavesBox()->text(), "4");
}

TEST(OptionalSolutionsDialog, DetailEditsReachTheSavedFileAtTheirOffsets) {
    LoadedMission m(true, 3, 21);
    PutSets(m, 2, {{1, 2, 1}, {5, 4, 2}});
    const Record before = m.savedRecord(2);
    Shown shown(m, 2);
    OptionalSolutionsDialog& d = shown.dialog;
    ClickLine(d.setList(), 1);
    // 87 is the last of the 88 craft types.
    Pick(d.shipClassList(), 87);
    // The count is clamped to 255 and the box shows the clamped value at once.
    Retype(d.countBox(), "300");
    EXPECT_EQ(d.countBox()->text(), "255");
    // A negative waves value is shown and stored as 0; typing 6 afterwards leaves 6 stored.
    Retype(d.wavesBox(), "-4");
    EXPECT_EQ(d.wavesBox()->text(), "0");
    QTest::keyClicks(d.wavesBox(), "6");
    // The category is one byte for the whole flight group, outside the set arrays.
    Pick(d.categoryList(), 2);

    Record expected = before;
    expected[kTypes + 1] = 87;
    expected[kCounts + 1] = 255;
    expected[kWaves + 1] = 6;
    expected[kCategory] = 2;
    EXPECT_EQ(m.savedRecord(2), expected);
    EXPECT_EQ(m.session->state.dirty, 1);
}

TEST(OptionalSolutionsDialog, ViewingEverySetNeverWrites) {
    for (unsigned seed : {2u, 17u, 40u}) {
        LoadedMission m(true, 3, seed);
        // Random bytes: values beyond every list, zero sets among used ones.
        m.at(1, kTypes + 3) = 200;
        m.at(1, kCategory) = 77;
        // A full 255 set and a count-only set between zero sets check that clicking any kind of
        // set writes nothing.
        PutSets(m, 2, {{0, 0, 0}, {255, 255, 255}, {0, 9, 0}});
        std::vector<Record> all;
        for (int fg = 0; fg < 3; ++fg) all.push_back(m.savedRecord(fg));
        for (int fg = 0; fg < 3; ++fg) {
            Shown shown(m, fg);
            OptionalSolutionsDialog& d = shown.dialog;
            for (int k = 0; k < d.setList()->count(); ++k) {
                ClickLine(d.setList(), k);
                ASSERT_EQ(d.selectedSet(), k);
                // Keys that change no text store nothing.
                QTest::keyClick(d.countBox(), Qt::Key_Left);
                QTest::keyClick(d.wavesBox(), Qt::Key_End);
            }
            // Flight group 1's set 3 has type 200, beyond the 88 craft types, so when it is listed
            // its type list shows no line.
            if (d.setList()->count() > 3) {
                ClickLine(d.setList(), 3);
                if (fg == 1) {
                    EXPECT_EQ(d.shipClassList()->currentIndex(), -1);
                }
            }
            // Closing with the Finished button must not write either.
            d.findChild<QPushButton*>("IDbutton(2)")->click();
        }
        // Every flight group's record is compared, so a click that wrote into another record would
        // also be caught.
        for (int fg = 0; fg < 3; ++fg)
            EXPECT_EQ(m.savedRecord(fg), all[static_cast<std::size_t>(fg)]) << seed << " " << fg;
        EXPECT_EQ(m.session->state.dirty, 0) << seed;
    }
}

TEST(OptionalSolutionsDialog, AnIndexBeyondTheFlightGroupsShowsAndStoresNothing) {
    LoadedMission m(true, 2);
    // Flight group 7 does not exist in a two-group mission.
    OptionalSolutionsDialog dialog(m.editor, 7);
    EXPECT_EQ(dialog.setList()->count(), 0);
    EXPECT_FALSE(dialog.insertButton()->isEnabled());
    // Emitted directly because insert is disabled; the category pick after it must store nothing
    // too.
    emit dialog.insertButton()->clicked();
    Pick(dialog.categoryList(), 1);
    EXPECT_EQ(m.session->state.dirty, 0);
}

}  // namespace
}  // namespace qmr

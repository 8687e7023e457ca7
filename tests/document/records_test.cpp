// Every record's field table covers its bytes exactly once.
#include <gtest/gtest.h>

#include <vector>

#include "document/records.h"

namespace qmr {
namespace {

template <typename Table>
void ExpectTiles(const Table& fields, std::size_t size, const char* record) {
    std::vector<int> owner(size, 0);
    for (const Field& f : fields) {
        ASSERT_LE(f.end(), size) << record << "." << f.name;
        for (int i = f.offset; i < f.end(); ++i) owner[static_cast<std::size_t>(i)]++;
    }
    for (std::size_t i = 0; i < size; ++i) EXPECT_EQ(owner[i], 1) << record << " byte " << i;
}

TEST(RecordLayouts, FieldTablesCoverEveryByteOnce) {
    ExpectTiles(TieHeader::fields, TieHeader::kSize, "TieHeader");
    ExpectTiles(TieFlightGroup::fields, TieFlightGroup::kSize, "TieFlightGroup");
    ExpectTiles(TieOrder::fields, TieOrder::kSize, "TieOrder");
    ExpectTiles(TieMessage::fields, TieMessage::kSize, "TieMessage");
    ExpectTiles(TieGlobalGoal::fields, TieGlobalGoal::kSize, "TieGlobalGoal");
    ExpectTiles(XvtHeader::fields, XvtHeader::kSize, "XvtHeader");
    ExpectTiles(XvtFlightGroup::fields, XvtFlightGroup::kSize, "XvtFlightGroup");
    ExpectTiles(XvtOrder::fields, XvtOrder::kSize, "XvtOrder");
    ExpectTiles(XvtGoal::fields, XvtGoal::kSize, "XvtGoal");
    ExpectTiles(XvtMessage::fields, XvtMessage::kSize, "XvtMessage");
    ExpectTiles(XvtGlobalGoalEntry::fields, XvtGlobalGoalEntry::kSize, "XvtGlobalGoalEntry");
    ExpectTiles(XvtGlobalGoal::fields, XvtGlobalGoal::kSize, "XvtGlobalGoal");
    ExpectTiles(XvtTeam::fields, XvtTeam::kSize, "XvtTeam");
    ExpectTiles(XvtGoalStrings::fields, XvtGoalStrings::kSize, "XvtGoalStrings");
    ExpectTiles(XvtGlobalGoalStrings::fields, XvtGlobalGoalStrings::kSize, "XvtGlobalGoalStrings");
}

TEST(RecordLayouts, SubRecordOffsets) {
    // Order 2 of a TIE flight group and goal 7 of an XvT flight group.
    EXPECT_EQ(TieFlightGroup::orderField(2, TieOrder::target1).offset, 104 + 36 + 13);
    EXPECT_EQ(XvtFlightGroup::orderField(3, XvtOrder::description).offset, 162 + 246 + 19);
    EXPECT_EQ(XvtFlightGroup::goalField(7, XvtGoal::reservedText).offset, 501 + 546 + 14);
    EXPECT_EQ(XvtGlobalGoal::goalField(2, XvtGlobalGoalEntry::points).offset, 2 + 84 + 41);
}

TEST(RecordLayouts, AccessorsAreLittleEndianAndTextsStopAtNul) {
    TieFlightGroup fg;
    fg.setInt16(TieFlightGroup::waypointY, -2, 14);  // briefing map point, offset 226
    EXPECT_EQ(fg.bytes[226], 0xFE);
    EXPECT_EQ(fg.bytes[227], 0xFF);
    EXPECT_EQ(fg.uint16(TieFlightGroup::waypointY, 14), 65534);
    fg.setRawText(TieFlightGroup::name, "Alpha");
    fg.bytes[7] = 'x';  // fill after the NUL is kept but not shown
    EXPECT_EQ(fg.text(TieFlightGroup::name), "Alpha");
    fg.setSignedByte(TieFlightGroup::bonusPoints, -128);
    EXPECT_EQ(fg.bytes[166], 0x80);
}

}  // namespace
}  // namespace qmr

namespace qmr {
namespace {

// Debug builds stop an access that would leave its field: the last word of
// waypointY is index 14, a text element past the name is another field.
TEST(RecordLayoutsDeathTest, DebugBuildsRefuseAccessesOutsideTheField) {
    TieFlightGroup fg;
    EXPECT_DEBUG_DEATH(fg.int16(TieFlightGroup::waypointY, 15), "Inside");
    EXPECT_DEBUG_DEATH(fg.setByte(TieFlightGroup::craftType, 1, 1), "Inside");
    EXPECT_DEBUG_DEATH(fg.element(TieFlightGroup::name, 1, TieFlightGroup::kTextWidth), "Inside");
    EXPECT_DEBUG_DEATH(fg.byte(TieFlightGroup::iff, -1), "Inside");
}

}  // namespace
}  // namespace qmr

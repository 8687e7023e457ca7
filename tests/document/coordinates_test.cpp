/*
 * Checks the coordinate helpers: ReadCoordinate takes a little-endian 16-bit word from bytes, or
 * from a MissionDocument record picked through SessionState, and gives it in kilometres at 160
 * units per kilometre; WriteCoordinateWord, with RoundHalfEven, goes back.
 */
#include <gtest/gtest.h>

#include "document/coordinates.h"
#include "document/mission_document.h"

namespace qmr {
namespace {

// In signed form, words from 49535 up mean value minus 65536: (49535 - 65536) / 160 gives
// -100.00625, while 49534 stays 309.5875.
TEST(Coordinates, ReadCoordinateSignedThresholdIs49535) {
    struct Case {
        std::uint8_t lo, hi;
        bool signedForm;
        std::uint32_t value;
        float km;
    } cases[] = {
        {0x7F, 0xC1, true, 49535, -100.00625f},
        {0x7E, 0xC1, true, 49534, 309.5875f},
        {0x7F, 0xC1, false, 49535, 309.59375f},
        {0xFF, 0xFF, true, 65535, -0.00625f},
        {0x00, 0x00, true, 0, 0.0f},
        {0xA0, 0x00, true, 160, 1.0f},
    };
    for (const auto& c : cases) {
        const std::uint8_t bytes[] = {c.lo, c.hi};
        const auto r = ReadCoordinate(bytes, 0, 1, c.signedForm);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.km, c.km) << c.value;
    }
}

// Two bytes are read from the offset, low first: offset 2 of three bytes has only one byte left,
// so that read fails.
TEST(Coordinates, ReadCoordinateNeverReadsOutsideItsSource) {
    const std::uint8_t bytes[] = {1, 2, 3};
    EXPECT_FALSE(ReadCoordinate(bytes, 2, 1, false).ok);
    EXPECT_FALSE(ReadCoordinate(bytes, 4, 0, false).ok);
    EXPECT_EQ(ReadCoordinate(bytes, 1, 1, false).value, 0x0302u);
}

TEST(Coordinates, ReadCoordinateFromRecordsInMemory) {
    auto doc = std::make_unique<MissionDocument>();
    SessionState state;
    state.coordinateRecord = 3;
    doc->xvt.flightGroups[3].setUInt16(XvtFlightGroup::waypointX, 49535, 0);
    doc->tie.flightGroups[3].setUInt16(TieFlightGroup::waypointY, 320, 14);  // file offset 226
    EXPECT_FLOAT_EQ(ReadCoordinate(*doc, state, CoordinateSource::XvtFlightGroup, 0, 1, true).km, -100.00625f);
    // The word was set at file offset 226, so it is read at 226 - 168.
    EXPECT_FLOAT_EQ(ReadCoordinate(*doc, state, CoordinateSource::TieFlightGroup, 226 - 168, 1, true).km, 2.0f);
    state.coordinateRecord = 1;
    state.coordinateRow = 5;
    doc->briefings[1].events[5][Briefing::Y] = -160;
    EXPECT_FLOAT_EQ(ReadCoordinate(*doc, state, CoordinateSource::BriefingEventRow, 2, 1, true).km, -1.0f);
    state.coordinateRecord = 200;
    EXPECT_FALSE(ReadCoordinate(*doc, state, CoordinateSource::TieFlightGroup, 0, 1, true).ok);
}

// Kilometres are multiplied by 160 and rounded: -1.0 gives 65536 - 160 = 65376, and 500 km passes
// 65535 and is held there.
TEST(Coordinates, WriteCoordinateWordRoundsHalvesToEvenAndLimits) {
    struct Case {
        double km;
        std::uint16_t word;
    } cases[] = {
        {0.0, 0}, {0.01, 2}, {-0.01, 65534}, {-0.001, 65535}, {1.0, 160},
        {-100.00625, 49535}, {309.5875, 49534}, {500.0, 65535},
        {0.0125, 2}, {-1.0, 65376}, {-150.0, 41536},
    };
    for (const auto& c : cases) EXPECT_EQ(WriteCoordinateWord(c.km), c.word) << c.km;
}

TEST(Coordinates, RoundHalfEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfEven(254.5), 254.0);
    EXPECT_EQ(RoundHalfEven(2.4999), 2.0);
}

}  // namespace
}  // namespace qmr

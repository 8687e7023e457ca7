// Byte layouts of every fixed-size record of both mission formats. Each
// record is the exact image of its bytes in the file; fields are named
// offsets, listed once per record in its `fields` table.
#pragma once

#include <array>

#include "document/bytes.h"

namespace qmr {

namespace fk {
// Short names for the FieldKind values, so that each field row below fits on one line: B is Byte,
// SB is SignedByte, I16 is Int16, U16 is UInt16, T is Text and R is Raw.
inline constexpr FieldKind B = FieldKind::Byte;
inline constexpr FieldKind SB = FieldKind::SignedByte;
inline constexpr FieldKind I16 = FieldKind::Int16;
inline constexpr FieldKind U16 = FieldKind::UInt16;
inline constexpr FieldKind T = FieldKind::Text;
inline constexpr FieldKind R = FieldKind::Raw;
}  // namespace fk

// Trigger: condition, target kind, target, amount (4 bytes). Offsets are
// relative to the trigger's first byte.
struct TriggerLayout {
    // Four one-byte fields that fill the 4-byte fk::R trigger fields of the records below. For
    // example, arrivalTriggerB of a TIE flight group starts at byte 78, so its target byte is 78 +
    // 2 = 80.
    static constexpr std::size_t kSize = 4;
    static constexpr Field condition{"condition", 0, 1, fk::B};
    static constexpr Field targetKind{"targetKind", 1, 1, fk::B};
    static constexpr Field target{"target", 2, 1, fk::B};
    static constexpr Field amount{"amount", 3, 1, fk::B};
    // The table lists the fields in byte order; together they cover bytes 0..3.
    static constexpr std::array fields{condition, targetKind, target, amount};
};

// ---------------------------------------------------------------- TIE Fighter

struct TieHeader : RecordImage<458> {
    // Matches the element width 64 given to endMessages: six messages of 64 bytes fill bytes
    // 24..407.
    static constexpr int kEndMessageWidth = 64;
    // Matches the element width of iffNames: four names of 12 bytes fill bytes 410..457, ending
    // exactly at the record size 458.
    static constexpr int kIffNameWidth = 12;
    // Byte 0 is the byte LoadHeader compares with 255; byte 1 is the byte CheckTieHeader requires
    // to be 255.
    static constexpr Field platformId{"platformId", 0, 2, fk::R};
    // Read as a signed 16-bit value. Loading accepts 1..100, and the same count decides how many
    // flight group records steps 1 and 5 read or write.
    static constexpr Field flightGroupCount{"flightGroupCount", 2, 2, fk::I16};
    // Loading accepts 0..100 messages.
    static constexpr Field messageCount{"messageCount", 4, 2, fk::I16};
    // CheckTieHeader refuses a file unless this value is 3.
    static constexpr Field reserved6{"reserved6", 6, 2, fk::I16};
    static constexpr Field reserved8{"reserved8", 8, 2, fk::I16};
    // Loading accepts 0..3. Outside that range, the load is refused with code 6, and the header
    // image gets 0 here.
    static constexpr Field briefingPersonnel{"briefingPersonnel", 10, 2, fk::I16};
    static constexpr Field reserved12{"reserved12", 12, 1, fk::B};
    // Loading accepts 0 or 1. A larger value is refused with code 7 and set back to 0 in the
    // header image.
    static constexpr Field pilotCapture{"pilotCapture", 13, 1, fk::B};
    static constexpr Field reserved14{"reserved14", 14, 10, fk::R};
    static constexpr Field endMessages{"endMessages", 24, 6 * 64, fk::T, 64};
    static constexpr Field reserved408{"reserved408", 408, 2, fk::R};
    static constexpr Field iffNames{"iffNames", 410, 4 * 12, fk::T, 12};
    // Consecutive entries touch: each one's offset plus size is the next one's offset, so the
    // table covers all 458 bytes with no gaps.
    static constexpr std::array fields{platformId,  flightGroupCount, messageCount, reserved6,
                                       reserved8,   briefingPersonnel, reserved12,  pilotCapture,
                                       reserved14,  endMessages,       reserved408, iffNames};
};

// One order (18 bytes); the XvT order begins with the same 18 bytes.
struct TieOrder : RecordImage<18> {
    // These 18 offsets also describe the first 18 bytes of an XvtOrder, whose field table reuses
    // them unchanged.
    static constexpr Field order{"order", 0, 1, fk::B};
    static constexpr Field throttle{"throttle", 1, 1, fk::B};
    static constexpr Field dockingTime{"dockingTime", 2, 1, fk::B};
    static constexpr Field dockingTries{"dockingTries", 3, 1, fk::B};
    static constexpr Field unknown1_1{"unknown1_1", 4, 1, fk::B};
    static constexpr Field unknown1_2{"unknown1_2", 5, 1, fk::B};
    // In the byte order, targets 3 and 4 come before targets 1 and 2: their kinds at 6..7, values
    // at 8..9 and flag at 10. Targets 1 and 2 follow at 12..16.
    static constexpr Field target3Kind{"target3Kind", 6, 1, fk::B};
    static constexpr Field target4Kind{"target4Kind", 7, 1, fk::B};
    static constexpr Field target3{"target3", 8, 1, fk::B};
    static constexpr Field target4{"target4", 9, 1, fk::B};
    static constexpr Field targets34Flag{"targets34Flag", 10, 1, fk::B};
    static constexpr Field unknown11{"unknown11", 11, 1, fk::B};
    static constexpr Field target1Kind{"target1Kind", 12, 1, fk::B};
    static constexpr Field target1{"target1", 13, 1, fk::B};
    static constexpr Field target2Kind{"target2Kind", 14, 1, fk::B};
    static constexpr Field target2{"target2", 15, 1, fk::B};
    static constexpr Field targets12Flag{"targets12Flag", 16, 1, fk::B};
    static constexpr Field unknown17{"unknown17", 17, 1, fk::B};
    static constexpr std::array fields{order,       throttle,    dockingTime,   dockingTries,
                                       unknown1_1,  unknown1_2,  target3Kind,   target4Kind,
                                       target3,     target4,     targets34Flag, unknown11,
                                       target1Kind, target1,     target2Kind,   target2,
                                       targets12Flag, unknown17};
};

struct TieFlightGroup : RecordImage<292> {
    // The width of each of the four texts at the start of the record (name, passengers, cargo and
    // altCargo), which fill bytes 0..47.
    static constexpr int kTextWidth = 12;
    // Three orders of 18 bytes make the 54-byte orders field at 104..157.
    static constexpr int kOrderCount = 3;
    // Each waypoint coordinate array holds 15 int16 values, which is 30 bytes.
    static constexpr int kWaypointCount = 15;
    static constexpr Field name{"name", 0, 12, fk::T};
    static constexpr Field passengers{"passengers", 12, 12, fk::T};
    static constexpr Field cargo{"cargo", 24, 12, fk::T};
    static constexpr Field altCargo{"altCargo", 36, 12, fk::T};
    // A run of one-byte settings from here to difficultyLevels fills bytes 48..73 with no gaps.
    static constexpr Field specialCraft{"specialCraft", 48, 1, fk::B};
    static constexpr Field randomizeSpecial{"randomizeSpecial", 49, 1, fk::B};
    static constexpr Field craftType{"craftType", 50, 1, fk::B};
    static constexpr Field craftCount{"craftCount", 51, 1, fk::B};
    static constexpr Field craftStatus{"craftStatus", 52, 1, fk::B};
    static constexpr Field projectile{"projectile", 53, 1, fk::B};
    static constexpr Field beam{"beam", 54, 1, fk::B};
    static constexpr Field iff{"iff", 55, 1, fk::B};
    static constexpr Field aiSkill{"aiSkill", 56, 1, fk::B};
    static constexpr Field markings{"markings", 57, 1, fk::B};
    static constexpr Field radio{"radio", 58, 1, fk::B};
    static constexpr Field unknown3{"unknown3", 59, 1, fk::B};
    static constexpr Field formation{"formation", 60, 1, fk::B};
    static constexpr Field formationSpacing{"formationSpacing", 61, 1, fk::B};
    static constexpr Field globalGroup{"globalGroup", 62, 1, fk::B};
    static constexpr Field unknown11{"unknown11", 63, 1, fk::B};
    static constexpr Field waves{"waves", 64, 1, fk::B};
    static constexpr Field unknown2{"unknown2", 65, 1, fk::B};
    static constexpr Field playerCraft{"playerCraft", 66, 1, fk::B};
    static constexpr Field unknown4{"unknown4", 67, 1, fk::B};
    static constexpr Field unknown5{"unknown5", 68, 1, fk::B};
    static constexpr Field unknown6{"unknown6", 69, 1, fk::B};
    static constexpr Field unknown7{"unknown7", 70, 1, fk::B};
    static constexpr Field unknown8{"unknown8", 71, 1, fk::B};
    static constexpr Field unknown9{"unknown9", 72, 1, fk::B};
    static constexpr Field difficultyLevels{"difficultyLevels", 73, 1, fk::B};
    // The raw trigger fields are each TriggerLayout::kSize bytes; their individual bytes are
    // reached by adding TriggerLayout offsets to these offsets.
    static constexpr Field arrivalTriggerA{"arrivalTriggerA", 74, 4, fk::R};
    static constexpr Field arrivalTriggerB{"arrivalTriggerB", 78, 4, fk::R};
    static constexpr Field arrivalLogic{"arrivalLogic", 82, 1, fk::B};
    static constexpr Field arrivalUnknown{"arrivalUnknown", 83, 1, fk::B};
    static constexpr Field arrivalDelayMinutes{"arrivalDelayMinutes", 84, 1, fk::B};
    static constexpr Field arrivalDelaySeconds{"arrivalDelaySeconds", 85, 1, fk::B};
    static constexpr Field departureTrigger{"departureTrigger", 86, 4, fk::R};
    static constexpr Field departureUnknown1{"departureUnknown1", 90, 1, fk::B};
    static constexpr Field departureUnknown2{"departureUnknown2", 91, 1, fk::B};
    static constexpr Field fullStop{"fullStop", 92, 1, fk::B};
    // The three reserved bytes keep the mother ship and method fields starting at 96.
    static constexpr Field reserved93{"reserved93", 93, 3, fk::R};
    static constexpr Field arrivalMotherShip{"arrivalMotherShip", 96, 1, fk::B};
    static constexpr Field arrivalMethod{"arrivalMethod", 97, 1, fk::B};
    static constexpr Field departureMotherShip{"departureMotherShip", 98, 1, fk::B};
    static constexpr Field departureMethod{"departureMethod", 99, 1, fk::B};
    static constexpr Field altArrivalMotherShip{"altArrivalMotherShip", 100, 1, fk::B};
    static constexpr Field altArrivalMethod{"altArrivalMethod", 101, 1, fk::B};
    static constexpr Field altDepartureMotherShip{"altDepartureMotherShip", 102, 1, fk::B};
    static constexpr Field altDepartureMethod{"altDepartureMethod", 103, 1, fk::B};
    // Held as raw bytes; orderField gives the offset of one field within one order.
    static constexpr Field orders{"orders", 104, 3 * 18, fk::R};
    static constexpr Field primaryGoalCondition{"primaryGoalCondition", 158, 1, fk::B};
    static constexpr Field primaryGoalAmount{"primaryGoalAmount", 159, 1, fk::B};
    static constexpr Field secondaryGoalCondition{"secondaryGoalCondition", 160, 1, fk::B};
    static constexpr Field secondaryGoalAmount{"secondaryGoalAmount", 161, 1, fk::B};
    static constexpr Field secretGoalCondition{"secretGoalCondition", 162, 1, fk::B};
    static constexpr Field secretGoalAmount{"secretGoalAmount", 163, 1, fk::B};
    static constexpr Field bonusGoalCondition{"bonusGoalCondition", 164, 1, fk::B};
    static constexpr Field bonusGoalAmount{"bonusGoalAmount", 165, 1, fk::B};
    // The only signed field in the record.
    static constexpr Field bonusPoints{"bonusPoints", 166, 1, fk::SB};
    static constexpr Field reserved167{"reserved167", 167, 1, fk::R};
    // X, Y, Z and enabled are four arrays stored one after another, each with one int16 per
    // waypoint. For example, waypoint w's Y value is at 198 + 2 * w.
    static constexpr Field waypointX{"waypointX", 168, 30, fk::I16};
    static constexpr Field waypointY{"waypointY", 198, 30, fk::I16};
    static constexpr Field waypointZ{"waypointZ", 228, 30, fk::I16};
    static constexpr Field waypointEnabled{"waypointEnabled", 258, 30, fk::I16};
    // The last four bytes close the record at 292.
    static constexpr Field reserved288{"reserved288", 288, 4, fk::R};
    static constexpr std::array fields{
        name, passengers, cargo, altCargo, specialCraft, randomizeSpecial, craftType, craftCount,
        craftStatus, projectile, beam, iff, aiSkill, markings, radio, unknown3, formation,
        formationSpacing, globalGroup, unknown11, waves, unknown2, playerCraft, unknown4, unknown5,
        unknown6, unknown7, unknown8, unknown9, difficultyLevels, arrivalTriggerA, arrivalTriggerB,
        arrivalLogic, arrivalUnknown, arrivalDelayMinutes, arrivalDelaySeconds, departureTrigger,
        departureUnknown1, departureUnknown2, fullStop, reserved93, arrivalMotherShip,
        arrivalMethod, departureMotherShip, departureMethod, altArrivalMotherShip,
        altArrivalMethod, altDepartureMotherShip, altDepartureMethod, orders,
        primaryGoalCondition, primaryGoalAmount, secondaryGoalCondition, secondaryGoalAmount,
        secretGoalCondition, secretGoalAmount, bonusGoalCondition, bonusGoalAmount, bonusPoints,
        reserved167, waypointX, waypointY, waypointZ, waypointEnabled, reserved288};

    // Field `f` of order `k` (0..2), as an offset into this record.
    static constexpr Field orderField(int k, const Field& f) { return f.shifted(104 + 18 * k); }
};

struct TieMessage : RecordImage<90> {
    // The message text takes the first 64 bytes, and the two triggers follow at 64 and 68.
    static constexpr Field text{"text", 0, 64, fk::T};
    static constexpr Field triggerA{"triggerA", 64, 4, fk::R};
    static constexpr Field triggerB{"triggerB", 68, 4, fk::R};
    // A 16-byte text placed after the triggers, followed by the delay and logic bytes that close
    // the 90-byte record.
    static constexpr Field shortId{"shortId", 72, 16, fk::T};
    static constexpr Field delay{"delay", 88, 1, fk::B};
    static constexpr Field triggerLogic{"triggerLogic", 89, 1, fk::B};
    static constexpr std::array fields{text, triggerA, triggerB, shortId, delay, triggerLogic};
};

// The TIE loader and writer always handle three of these records.
struct TieGlobalGoal : RecordImage<28> {
    static constexpr Field triggerA{"triggerA", 0, 4, fk::R};
    static constexpr Field triggerB{"triggerB", 4, 4, fk::R};
    // The 17 reserved bytes sit between the triggers and the logic byte at 25.
    static constexpr Field reserved8{"reserved8", 8, 17, fk::R};
    static constexpr Field triggerLogic{"triggerLogic", 25, 1, fk::B};
    static constexpr Field reserved26{"reserved26", 26, 2, fk::R};
    static constexpr std::array fields{triggerA, triggerB, reserved8, triggerLogic, reserved26};
};

// ------------------------------------------------------------------------ XvT

struct XvtHeader : RecordImage<164> {
    // As in TieHeader, the counts sit at offsets 2 and 4; byte 0 is the byte LoadHeader compares
    // with 12, and byte 1 must be 0.
    static constexpr Field platformId{"platformId", 0, 2, fk::R};
    static constexpr Field flightGroupCount{"flightGroupCount", 2, 2, fk::I16};
    static constexpr Field messageCount{"messageCount", 4, 2, fk::I16};
    // A single 94-byte raw block runs from byte 6 up to missionClass at 100.
    static constexpr Field reserved6{"reserved6", 6, 94, fk::R};
    static constexpr Field missionClass{"missionClass", 100, 1, fk::B};
    static constexpr Field reserved101{"reserved101", 101, 1, fk::R};
    static constexpr Field missionTime{"missionTime", 102, 1, fk::B};
    // The 61 reserved bytes close the header at 164, so the first flight group begins at file
    // position 165.
    static constexpr Field reserved103{"reserved103", 103, 61, fk::R};
    static constexpr std::array fields{platformId,   flightGroupCount, messageCount, reserved6,
                                       missionClass, reserved101,      missionTime,  reserved103};
};

// One XvT order (82 bytes): the 18 bytes of a TieOrder, then two more fields.
struct XvtOrder : RecordImage<82> {
    // The two XvT-only fields fill bytes 18..81: one byte, then a 63-byte text.
    static constexpr Field unknown18{"unknown18", 18, 1, fk::B};
    static constexpr Field description{"description", 19, 63, fk::T};
    // The table starts with the 18 TieOrder fields at their own offsets, then adds the two XvT
    // fields.
    static constexpr std::array fields{
        TieOrder::order,       TieOrder::throttle,    TieOrder::dockingTime, TieOrder::dockingTries,
        TieOrder::unknown1_1,  TieOrder::unknown1_2,  TieOrder::target3Kind, TieOrder::target4Kind,
        TieOrder::target3,     TieOrder::target4,     TieOrder::targets34Flag, TieOrder::unknown11,
        TieOrder::target1Kind, TieOrder::target1,     TieOrder::target2Kind, TieOrder::target2,
        TieOrder::targets12Flag, TieOrder::unknown17, unknown18,             description};
};

// One XvT flight group goal (78 bytes).
struct XvtGoal : RecordImage<78> {
    // Goal bytes: points is signed; unknown6 spans seven single-byte elements at 6..12;
    // reservedText fills 14..77.
    static constexpr Field argument{"argument", 0, 1, fk::B};
    static constexpr Field condition{"condition", 1, 1, fk::B};
    static constexpr Field amount{"amount", 2, 1, fk::B};
    static constexpr Field points{"points", 3, 1, fk::SB};
    static constexpr Field flightGroup{"flightGroup", 4, 1, fk::B};
    static constexpr Field team{"team", 5, 1, fk::B};
    static constexpr Field unknown6{"unknown6", 6, 7, fk::B};
    static constexpr Field reserved13{"reserved13", 13, 1, fk::R};
    static constexpr Field reservedText{"reservedText", 14, 64, fk::T};
    static constexpr std::array fields{argument,   condition, amount,     points,
                                       flightGroup, team,     unknown6,   reserved13,
                                       reservedText};
};

struct XvtFlightGroup : RecordImage<1378> {
    // The width of each of the four 20-byte texts at the start of the record, which fill bytes
    // 0..79.
    static constexpr int kTextWidth = 20;
    // Four orders of 82 bytes make the orders field: 328 bytes at 162..489.
    static constexpr int kOrderCount = 4;
    // Eight goals of 78 bytes make the goals field: 624 bytes at 501..1124.
    static constexpr int kGoalCount = 8;
    // Each waypoint coordinate array holds 22 int16 values, which is 44 bytes.
    static constexpr int kWaypointCount = 22;
    static constexpr Field name{"name", 0, 20, fk::T};
    static constexpr Field goalString{"goalString", 20, 20, fk::T};
    static constexpr Field cargo{"cargo", 40, 20, fk::T};
    static constexpr Field altCargo{"altCargo", 60, 20, fk::T};
    static constexpr Field specialCraft{"specialCraft", 80, 1, fk::B};
    static constexpr Field randomizeSpecial{"randomizeSpecial", 81, 1, fk::B};
    static constexpr Field craftType{"craftType", 82, 1, fk::B};
    static constexpr Field craftCount{"craftCount", 83, 1, fk::B};
    static constexpr Field craftStatus{"craftStatus", 84, 1, fk::B};
    static constexpr Field projectile{"projectile", 85, 1, fk::B};
    static constexpr Field beam{"beam", 86, 1, fk::B};
    static constexpr Field iff{"iff", 87, 1, fk::B};
    static constexpr Field team{"team", 88, 1, fk::B};
    static constexpr Field aiSkill{"aiSkill", 89, 1, fk::B};
    static constexpr Field markings{"markings", 90, 1, fk::B};
    static constexpr Field radio{"radio", 91, 1, fk::B};
    static constexpr Field unknown3{"unknown3", 92, 1, fk::B};
    static constexpr Field formation{"formation", 93, 1, fk::B};
    static constexpr Field formationSpacing{"formationSpacing", 94, 1, fk::B};
    static constexpr Field globalGroup{"globalGroup", 95, 1, fk::B};
    static constexpr Field unknown11{"unknown11", 96, 1, fk::B};
    static constexpr Field waves{"waves", 97, 1, fk::B};
    static constexpr Field unknown10{"unknown10", 98, 1, fk::B};
    static constexpr Field unknown1{"unknown1", 99, 1, fk::B};
    static constexpr Field playerFlight{"playerFlight", 100, 1, fk::B};
    static constexpr Field unknown2{"unknown2", 101, 1, fk::B};
    static constexpr Field playerCraft{"playerCraft", 102, 1, fk::B};
    static constexpr Field unknown4{"unknown4", 103, 1, fk::B};
    static constexpr Field unknown5{"unknown5", 104, 1, fk::B};
    static constexpr Field unknown6{"unknown6", 105, 1, fk::B};
    static constexpr Field unknown7{"unknown7", 106, 1, fk::B};
    static constexpr Field unknown8{"unknown8", 107, 1, fk::B};
    static constexpr Field unknown9{"unknown9", 108, 1, fk::B};
    static constexpr Field unknown29{"unknown29", 109, 1, fk::B};
    // The arrival triggers come in two pairs. Each pair is followed by two unknown bytes and a
    // logic byte, and arrivalSetLogic follows the second pair.
    static constexpr Field arrivalTriggerA{"arrivalTriggerA", 110, 4, fk::R};
    static constexpr Field arrivalTriggerB{"arrivalTriggerB", 114, 4, fk::R};
    static constexpr Field arrivalUnknownAB{"arrivalUnknownAB", 118, 2, fk::B};
    static constexpr Field arrivalLogicAB{"arrivalLogicAB", 120, 1, fk::B};
    static constexpr Field arrivalTriggerC{"arrivalTriggerC", 121, 4, fk::R};
    static constexpr Field arrivalTriggerD{"arrivalTriggerD", 125, 4, fk::R};
    static constexpr Field arrivalUnknownCD{"arrivalUnknownCD", 129, 2, fk::B};
    static constexpr Field arrivalLogicCD{"arrivalLogicCD", 131, 1, fk::B};
    static constexpr Field arrivalSetLogic{"arrivalSetLogic", 132, 1, fk::B};
    static constexpr Field arrivalUnknown{"arrivalUnknown", 133, 1, fk::B};
    static constexpr Field arrivalDelayMinutes{"arrivalDelayMinutes", 134, 1, fk::B};
    static constexpr Field arrivalDelaySeconds{"arrivalDelaySeconds", 135, 1, fk::B};
    // The two departure triggers, two unknown bytes and departureLogic fill bytes 136..146.
    static constexpr Field departureTriggerA{"departureTriggerA", 136, 4, fk::R};
    static constexpr Field departureTriggerB{"departureTriggerB", 140, 4, fk::R};
    static constexpr Field departureUnknown1{"departureUnknown1", 144, 1, fk::B};
    static constexpr Field departureUnknown2{"departureUnknown2", 145, 1, fk::B};
    static constexpr Field departureLogic{"departureLogic", 146, 1, fk::B};
    static constexpr Field unknown12{"unknown12", 147, 1, fk::B};
    static constexpr Field unknown13{"unknown13", 148, 1, fk::B};
    static constexpr Field unknown14{"unknown14", 149, 1, fk::B};
    static constexpr Field unknown15{"unknown15", 150, 1, fk::B};
    static constexpr Field unknown16{"unknown16", 151, 1, fk::B};
    static constexpr Field unknown17{"unknown17", 152, 1, fk::B};
    static constexpr Field unknown18{"unknown18", 153, 1, fk::B};
    static constexpr Field arrivalMotherShip{"arrivalMotherShip", 154, 1, fk::B};
    static constexpr Field arrivalMethod{"arrivalMethod", 155, 1, fk::B};
    static constexpr Field departureMotherShip{"departureMotherShip", 156, 1, fk::B};
    static constexpr Field departureMethod{"departureMethod", 157, 1, fk::B};
    static constexpr Field altArrivalMotherShip{"altArrivalMotherShip", 158, 1, fk::B};
    static constexpr Field altArrivalMethod{"altArrivalMethod", 159, 1, fk::B};
    static constexpr Field altDepartureMotherShip{"altDepartureMotherShip", 160, 1, fk::B};
    static constexpr Field altDepartureMethod{"altDepartureMethod", 161, 1, fk::B};
    static constexpr Field orders{"orders", 162, 4 * 82, fk::R};
    static constexpr Field reserved490{"reserved490", 490, 11, fk::R};
    static constexpr Field goals{"goals", 501, 8 * 78, fk::R};
    static constexpr Field reserved1125{"reserved1125", 1125, 1, fk::R};
    // X, Y, Z and enabled are four arrays of 44 bytes stored one after another, from 1126 to 1301;
    // waypoint w's Z value is at 1214 + 2 * w.
    static constexpr Field waypointX{"waypointX", 1126, 44, fk::I16};
    static constexpr Field waypointY{"waypointY", 1170, 44, fk::I16};
    static constexpr Field waypointZ{"waypointZ", 1214, 44, fk::I16};
    static constexpr Field waypointEnabled{"waypointEnabled", 1258, 44, fk::I16};
    static constexpr Field reserved1302{"reserved1302", 1302, 13, fk::R};
    static constexpr Field countermeasures{"countermeasures", 1315, 1, fk::B};
    static constexpr Field reserved1316{"reserved1316", 1316, 2, fk::R};
    static constexpr Field globalUnit{"globalUnit", 1318, 1, fk::B};
    static constexpr Field reserved1319{"reserved1319", 1319, 9, fk::R};
    // The optional arrays have 8, 6, 4, 1, 10, 10 and 10 bytes and fill 1328..1376; the last
    // reserved byte closes the record at 1378.
    static constexpr Field optionalWarheads{"optionalWarheads", 1328, 8, fk::B};
    static constexpr Field optionalBeams{"optionalBeams", 1336, 6, fk::B};
    static constexpr Field optionalCountermeasures{"optionalCountermeasures", 1342, 4, fk::B};
    static constexpr Field optionalCraftCategory{"optionalCraftCategory", 1346, 1, fk::B};
    static constexpr Field optionalShipType{"optionalShipType", 1347, 10, fk::B};
    static constexpr Field optionalShipCount{"optionalShipCount", 1357, 10, fk::B};
    static constexpr Field optionalWaves{"optionalWaves", 1367, 10, fk::B};
    static constexpr Field reserved1377{"reserved1377", 1377, 1, fk::R};
    static constexpr std::array fields{
        name, goalString, cargo, altCargo, specialCraft, randomizeSpecial, craftType, craftCount,
        craftStatus, projectile, beam, iff, team, aiSkill, markings, radio, unknown3, formation,
        formationSpacing, globalGroup, unknown11, waves, unknown10, unknown1, playerFlight,
        unknown2, playerCraft, unknown4, unknown5, unknown6, unknown7, unknown8, unknown9,
        unknown29, arrivalTriggerA, arrivalTriggerB, arrivalUnknownAB, arrivalLogicAB,
        arrivalTriggerC, arrivalTriggerD, arrivalUnknownCD, arrivalLogicCD, arrivalSetLogic,
        arrivalUnknown, arrivalDelayMinutes, arrivalDelaySeconds, departureTriggerA,
        departureTriggerB, departureUnknown1, departureUnknown2, departureLogic, unknown12, unknown13, unknown14,
        unknown15, unknown16, unknown17, unknown18,
        arrivalMotherShip, arrivalMethod, departureMotherShip, departureMethod,
        altArrivalMotherShip, altArrivalMethod, altDepartureMotherShip, altDepartureMethod,
        orders, reserved490, goals, reserved1125, waypointX, waypointY, waypointZ,
        waypointEnabled, reserved1302, countermeasures, reserved1316, globalUnit, reserved1319,
        optionalWarheads, optionalBeams, optionalCountermeasures, optionalCraftCategory,
        optionalShipType, optionalShipCount, optionalWaves, reserved1377};

    // Field `f` of order `k` (0..3); `f` is a TieOrder or XvtOrder field.
    static constexpr Field orderField(int k, const Field& f) { return f.shifted(162 + 82 * k); }
    // Field `f` of goal `g` (0..7); `f` is an XvtGoal field.
    static constexpr Field goalField(int g, const Field& f) { return f.shifted(501 + 78 * g); }
};

struct XvtMessage : RecordImage<116> {
    // The record starts with a 16-bit index, so the 64-byte text sits at 2..65 instead of at 0 as
    // in TieMessage.
    static constexpr Field index{"index", 0, 2, fk::I16};
    static constexpr Field text{"text", 2, 64, fk::T};
    // Ten one-byte elements.
    static constexpr Field sentToTeam{"sentToTeam", 66, 10, fk::B};
    static constexpr Field triggerA{"triggerA", 76, 4, fk::R};
    static constexpr Field triggerB{"triggerB", 80, 4, fk::R};
    static constexpr Field unknownAB{"unknownAB", 84, 2, fk::B};
    static constexpr Field logicAB{"logicAB", 86, 1, fk::B};
    static constexpr Field triggerC{"triggerC", 87, 4, fk::R};
    static constexpr Field triggerD{"triggerD", 91, 4, fk::R};
    static constexpr Field unknownCD{"unknownCD", 95, 2, fk::B};
    static constexpr Field logicCD{"logicCD", 97, 1, fk::B};
    // The short id, delay and setLogic close the record at 116.
    static constexpr Field shortId{"shortId", 98, 16, fk::T};
    static constexpr Field delay{"delay", 114, 1, fk::B};
    static constexpr Field setLogic{"setLogic", 115, 1, fk::B};
    static constexpr std::array fields{index,    text,      sentToTeam, triggerA, triggerB,
                                       unknownAB, logicAB,  triggerC,   triggerD, unknownCD,
                                       logicCD,  shortId,   delay,      setLogic};
};

// One of the three goals inside an XvtGlobalGoal (42 bytes; offsets relative
// to the goal's first byte).
struct XvtGlobalGoalEntry {
    // Three entries of 42 bytes make the 126-byte goals field of XvtGlobalGoal.
    static constexpr std::size_t kSize = 42;
    static constexpr Field triggerA{"triggerA", 0, 4, fk::R};
    static constexpr Field triggerB{"triggerB", 4, 4, fk::R};
    static constexpr Field unknownAB{"unknownAB", 8, 2, fk::B};
    static constexpr Field logicAB{"logicAB", 10, 1, fk::B};
    static constexpr Field triggerC{"triggerC", 11, 4, fk::R};
    static constexpr Field triggerD{"triggerD", 15, 4, fk::R};
    static constexpr Field unknownCD{"unknownCD", 19, 2, fk::B};
    static constexpr Field logicCD{"logicCD", 21, 1, fk::B};
    // A 17-byte text between the CD logic byte and setLogic.
    static constexpr Field reservedText{"reservedText", 22, 17, fk::T};
    static constexpr Field setLogic{"setLogic", 39, 1, fk::B};
    static constexpr Field unknown40{"unknown40", 40, 1, fk::B};
    // The last byte of the entry, read as signed.
    static constexpr Field points{"points", 41, 1, fk::SB};
    static constexpr std::array fields{triggerA,  triggerB,     unknownAB, logicAB,
                                       triggerC,  triggerD,     unknownCD, logicCD,
                                       reservedText, setLogic, unknown40, points};
};

// Two reserved bytes followed by the three entries, which adds up to 128 bytes.
struct XvtGlobalGoal : RecordImage<128> {
    static constexpr Field reserved0{"reserved0", 0, 2, fk::I16};
    static constexpr Field goals{"goals", 2, 3 * 42, fk::R};
    static constexpr std::array fields{reserved0, goals};
    // Field `f` of goal `g` (0..2); `f` is an XvtGlobalGoalEntry field.
    static constexpr Field goalField(int g, const Field& f) { return f.shifted(2 + 42 * g); }
};

// Team records are read and written just before the XvT briefings, kTeamCount of them.
struct XvtTeam : RecordImage<487> {
    static constexpr Field reserved0{"reserved0", 0, 2, fk::I16};
    static constexpr Field name{"name", 2, 16, fk::T};
    static constexpr Field reserved18{"reserved18", 18, 18, fk::R};
    // Six texts of 64 bytes fill 36..419; the 67 reserved bytes after them close the record at
    // 487.
    static constexpr Field endMessages{"endMessages", 36, 6 * 64, fk::T, 64};
    static constexpr Field reserved420{"reserved420", 420, 67, fk::R};
    static constexpr std::array fields{reserved0, name, reserved18, endMessages, reserved420};
};

// 24 texts of 64 chars: text 3*g + k is goal g's state text k.
struct XvtGoalStrings : RecordImage<1536> {
    // 24 texts of 64 bytes are 1536 bytes, which is three texts for each of the eight flight group
    // goals (kGoalCount). For example, goal 5's text 2 is text 17, at byte 17 * 64 = 1088.
    static constexpr int kTextWidth = 64;
    // One text field with element width 64 covers the whole record. The loader reads one of these
    // records per flight group.
    static constexpr Field texts{"texts", 0, 1536, fk::T, 64};
    static constexpr std::array fields{texts};
};

// 84 texts of 64 chars: text 12*g + 3*c + k.
struct XvtGlobalGoalStrings : RecordImage<5376> {
    // 84 texts of 64 bytes are 5376 bytes. With 12 texts per g, g runs 0..6; for example, g 1, c
    // 2, k 0 is text 18, at byte 1152.
    static constexpr int kTextWidth = 64;
    // One text field covering the whole record. The XvT sections read and write kTeamCount of
    // these records after the flight groups' goal strings.
    static constexpr Field texts{"texts", 0, 5376, fk::T, 64};
    static constexpr std::array fields{texts};
};

}  // namespace qmr

// Writes a mission to a file for timing the command-line tool on it as a
// whole process (scripts/speed-figures):
//   qmr_write_bench_mission xvt-380k OUT    100 flight groups, 100 messages,
//                                           full briefing event areas,
//                                           strings of varied lengths (386,526 bytes)
//   qmr_write_bench_mission large-xvt OUT   the same with every string 200
//                                           characters long (qmr_bench's large mission)
//   qmr_write_bench_mission new-tie|new-xvt OUT
#include <cstdio>
#include <cstring>

#include "bench_missions.h"
#include "common/mission_builder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qmr_write_bench_mission xvt-380k|large-xvt|new-tie|new-xvt OUT\n");
        return 2;
    }
    qmr::Bytes bytes;
    if (std::strcmp(argv[1], "xvt-380k") == 0) {
        const auto b = qmr::testing::BuildMission(
            {.xvt = true, .flightGroups = 100, .messages = 100, .seed = 100, .fullEventAreas = true});
        bytes.assign(b.begin(), b.end());
    } else if (std::strcmp(argv[1], "large-xvt") == 0) {
        bytes = qmr::bench::LargeXvtMissionBytes();
    } else if (std::strcmp(argv[1], "new-tie") == 0) {
        bytes = qmr::bench::NewTieMissionBytes();
    } else if (std::strcmp(argv[1], "new-xvt") == 0) {
        bytes = qmr::bench::NewXvtMissionBytes();
    } else {
        std::fprintf(stderr, "qmr_write_bench_mission: unknown mission '%s'\n", argv[1]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}

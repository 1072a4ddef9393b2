// The benchmark's counters under the emulator that ARRAY_DEMO_EMULATOR names count the floor of
// ARRAY_DEMO_ARCH (ARRAY_DEMO_FLOOR) as bench/floors/counts.txt does from its code, and refuse
// a wrong file (the program, ARRAY_DEMO, which runs other counts) and a tool that counts nothing.
#include <gtest/gtest.h>

#include <string>

#include "emulated_counts.h"
#include "images/image_files.h"

namespace {

const std::string Top = ARRAY_DEMO_SOURCE_DIR;

// Why the counters, run as EMULATOR on EXE, do not give the floor's counts; "" where they do.
std::string FloorFault(const std::string& emulator, const std::string& exe) {
    Scratch scratch;
    emulated::Counts counted;
    return emulated::FloorFault(Top + "/tools/table", Top + "/bench/floors/counts.txt",
                                Given("ARRAY_DEMO_ARCH"), emulator, exe, scratch.path(), counted);
}

TEST(EmulatedCounters, CountTheFloor) {
    EXPECT_EQ(FloorFault(Given("ARRAY_DEMO_EMULATOR"), Given("ARRAY_DEMO_FLOOR")), "");
}

TEST(EmulatedCounters, RefuseAnotherProgram) {
    const std::string fault = FloorFault(Given("ARRAY_DEMO_EMULATOR"), Given("ARRAY_DEMO"));
    EXPECT_NE(fault.find("the counters give"), std::string::npos) << fault;
}

TEST(EmulatedCounters, RefuseAToolThatCountsNothing) {
    const std::string fault = FloorFault("true", Given("ARRAY_DEMO_FLOOR"));
    EXPECT_NE(fault.find("the counters give 0 and 0"), std::string::npos) << fault;
}

}  // namespace

// Where a code address lies in the sources, as the tests read a runtime error report.
#pragma once

#include <gtest/gtest.h>

#include "child_process.h"

#include <string>
#include <vector>

struct SourcePlace {
    std::string function;  // the routine the code lies in
    std::string file;
    int line = 0;
};

// Skips the running test where `tool` is missing, naming it: the one way a test is skipped for
// want of a tool. tests/launchers/needs says the same of a script, and CTest counts either as
// skipped.
#define SKIP_WITHOUT(tool)                                                                      \
    do {                                                                                        \
        if (!ToolInstalled(tool)) GTEST_SKIP() << "skipped: " << (tool) << " is not installed"; \
    } while (false)

// The symbolizer that resolves every address the tests read (support/settings.h). It reads every
// debug format the builds make (DWARF in ELF and PE images, a PDB beside an image, a debug file an
// image names).
std::string Symbolizer();

// The place of code address `address` in `file`, as the symbolizer tells it: the routine the
// code lies in, after any routines inlined there. Empty when it cannot tell.
SourcePlace PlaceOf(const std::string& file, unsigned long long address);

// The place that the symbolizer's JSON answer for one address names.
SourcePlace PlaceInAnswer(const std::string& json);

// The source line `number` of a file, blanks around it taken off; empty when there is none.
std::string SourceLine(const std::string& file, int number);

// The settings the tests run with, from the environment (an empty variable counts as none),
// each read once, when first asked for.
#pragma once

#include <string>

struct TestSettings {
    std::string program;     // ARRAY_DEMO: the executable under test, else the one built here
    std::string wrapper;     // ARRAY_DEMO_WRAPPER: what starts it (a wine runner, an emulator)
    bool underWine = false;  // ARRAY_DEMO_UNDER_WINE: the program is a Windows one under wine
    std::string symbolizer;  // ARRAY_DEMO_SYMBOLIZER, else the one the build found
    std::string symbols;     // ARRAY_DEMO_SYMBOLS: where to read reports' addresses, else program
    unsigned long long reportBase = 0;  // ARRAY_DEMO_REPORT_BASE: added to a report's address
    std::string
        sourceFolder;  // ARRAY_DEMO_SOURCE_FOLDER: the folder a release names its sources by
    std::string
        shortWriteShim;  // ARRAY_DEMO_SHORT_WRITE_SHIM: the shim that cuts a write under wine
    std::string temporaryFolder;  // TMPDIR, else /tmp
};

const TestSettings& Settings();

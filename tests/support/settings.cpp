/*
 * Builds one settings object from the environment on the first request and hands the same one to
 * every later caller, so a variable changed after that has no effect.
 */
#include "settings.h"

#include <cstdlib>

namespace {

std::string Setting(const char* name, const char* otherwise = "") {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : otherwise;
}

TestSettings Read() {
    TestSettings settings;
    settings.program = Setting("ARRAY_DEMO", ARRAY_DEMO_PATH);
    settings.wrapper = Setting("ARRAY_DEMO_WRAPPER");
    // A non-empty value turns this on, even "0".
    settings.underWine = !Setting("ARRAY_DEMO_UNDER_WINE").empty();
    settings.symbolizer = Setting("ARRAY_DEMO_SYMBOLIZER", ARRAY_DEMO_SYMBOLIZER);
    // Falls back on the program just read, so it must come after it.
    settings.symbols = Setting("ARRAY_DEMO_SYMBOLS", settings.program.c_str());
    // Base 0 takes the number's own prefix: "0x10" gives 16, "010" gives 8, and text without a
    // number gives 0.
    settings.reportBase = std::strtoull(Setting("ARRAY_DEMO_REPORT_BASE", "0").c_str(), nullptr, 0);
    settings.sourceFolder = Setting("ARRAY_DEMO_SOURCE_FOLDER");
    settings.shortWriteShim = Setting("ARRAY_DEMO_SHORT_WRITE_SHIM");
    settings.temporaryFolder = Setting("TMPDIR", "/tmp");
    return settings;
}

}  // namespace

const TestSettings& Settings() {
    static const TestSettings settings = Read();
    return settings;
}

// The released files as a user gets them: ARRAY_DEMO_RELEASE, the folder tools/package wrote,
// whose BUILDINFO names ARRAY_DEMO_COMMIT; ARRAY_DEMO_RELEASED_WINDOWS, the Windows zips unpacked
// (each folder beside its -debug one); ARRAY_DEMO_RELEASED_EXECUTABLES, every executable
// unpacked from them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "images/image_files.h"
#include "support/child_process.h"

namespace {

std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.insert(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

// The text with each line ended by CR LF, as a Windows user's editor wants it.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST(ReleasedFiles, TheSumsListEachFileAndHold) {
    const std::string release = Given("ARRAY_DEMO_RELEASE");
    std::set<std::string> listed;
    std::istringstream sums(TextOf(release + "/SHA256SUMS"));
    for (std::string sum, name; sums >> sum >> name;) listed.insert(name);
    std::set<std::string> released = FilesIn(release);
    released.erase("SHA256SUMS");
    EXPECT_EQ(listed, released) << "SHA256SUMS lists other files than those released";
    const ToolRun check = RunTool({"sha256sum", "--quiet", "-c", "SHA256SUMS"}, release);
    EXPECT_TRUE(ExitedWith(check.ending, 0)) << check.output << check.errors;
}

TEST(ReleasedFiles, BuildInfoNamesTheCommit) {
    const std::string info = TextOf(Given("ARRAY_DEMO_RELEASE") + "/BUILDINFO");
    EXPECT_NE(info.find("\ncommit " + Given("ARRAY_DEMO_COMMIT") + "\n"), std::string::npos)
        << info;
}

// A user's zip holds the program, its README for Windows users and the licence; its debug zip
// keeps the PDB where a symbol store does, under its GUID and age.
TEST(ReleasedFiles, EachZipHoldsTheProgramItsReadmeAndTheLicence) {
    const std::vector<std::string> zips = GivenList("ARRAY_DEMO_RELEASED_WINDOWS");
    ASSERT_FALSE(zips.empty());
    const std::string readme = WithCrLf(TextOf(ARRAY_DEMO_SOURCE_DIR "/doc/README-windows.txt"));
    for (const std::string& zip : zips) {
        EXPECT_EQ(FilesIn(zip), (std::set<std::string>{"LICENSE", "README.txt", "array-demo.exe"}))
            << zip;
        EXPECT_TRUE(TextOf(zip + "/README.txt") == readme)
            << zip << ": README.txt is not doc/README-windows.txt with CR LF line ends";
        std::set<std::string> pdbs;
        for (const std::string& file : FilesIn(zip + "-debug"))
            if (file.ends_with(".pdb")) pdbs.insert(file);
        ASSERT_EQ(pdbs.size(), 1U) << zip << "-debug holds " << pdbs.size() << " PDBs";
        const std::string stored = *pdbs.begin();
        const std::string key = Must(image_facts::StoreKeyOf(zip + "-debug/" + stored));
        EXPECT_EQ(stored, "array-demo.pdb/" + key + "/array-demo.pdb") << zip;
    }
}

// Each released executable carries no debug information, and names the debug file that does.
TEST(ReleasedFiles, EachExecutableNamesItsDebugFileAndHoldsNone) {
    const std::vector<std::string> executables = GivenList("ARRAY_DEMO_RELEASED_EXECUTABLES");
    ASSERT_FALSE(executables.empty());
    for (const std::string& exe : executables) {
        const auto sections = Must(image_facts::SectionsOf(exe));
        const auto named = [&](auto&& is) {
            return std::any_of(sections.begin(), sections.end(), is);
        };
        EXPECT_FALSE(named([](const auto& section) { return section.name.starts_with(".debug_"); }))
            << exe << " carries debug sections";
        EXPECT_TRUE(named([](const auto& section) { return section.name == ".gnu_debuglink"; }))
            << exe << " does not name its debug file";
    }
}

}  // namespace

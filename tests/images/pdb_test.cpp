// A clang-built Windows image names its PDB by file name alone, with no folder of the building
// machine, and the PDB of that name beside it is the one it was linked with: the GUID and age of
// the image's CodeView record are the PDB's own, which is what a debugger and a symbol server
// match them by; and that PDB holds the debug information. Its reports are read from the PDB
// alone, in a copy of the image without its DWARF, which PdbOnly makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "image_facts.h"
#include "images/image_files.h"

Faults PdbFaults(const std::string& exe) {
    const image_facts::CodeView record = Must(image_facts::CodeViewOf(exe));
    Faults faults;
    if (record.pdb != "array-demo.pdb")
        faults.push_back("names its PDB as '" + record.pdb + "', not as array-demo.pdb");
    const std::string pdb = std::filesystem::path(exe).parent_path() / "array-demo.pdb";
    if (!std::filesystem::is_regular_file(pdb)) return {"has no array-demo.pdb beside it"};
    const image_facts::PdbIdentity own = Must(image_facts::PdbOf(pdb));
    if (record.guid != own.guid)
        faults.push_back("records the GUID {" + record.guid + "}; its PDB's is {" + own.guid + "}");
    if (record.age != own.age)
        faults.push_back("records the age " + std::to_string(record.age) + "; its PDB's is " +
                         std::to_string(own.age));
    return faults;
}

Faults DwarfFaults(const std::string& exe) {
    Faults faults;
    for (const auto& [name, size] : Must(image_facts::SectionsOf(exe)))
        if (name.starts_with(".debug_")) faults.push_back("DWARF is left in " + exe + ": " + name);
    return faults;
}

TEST(Pdb, IsTheOneBesideTheImage) { EXPECT_EQ(PdbFaults(Given("ARRAY_DEMO_IMAGE")), Faults{}); }

// The copy and its PDB are each made apart and put in place whole, so that a test reading the
// folder never sees half a file, whoever else makes them at the same time.
TEST(PdbOnly, CopyWithoutDwarfBesideThePdb) {
    const std::string exe = Given("ARRAY_DEMO_IMAGE");
    const std::filesystem::path folder = Given("ARRAY_DEMO_PDB_ONLY");
    std::filesystem::create_directories(folder);
    std::string made = (folder / ".new.XXXXXX").string();
    ASSERT_NE(mkdtemp(made.data()), nullptr) << "no folder in " << folder;
    const std::filesystem::path copy = std::filesystem::path(made) / "array-demo.exe";
    ASSERT_EQ(ToolStatus({Given("ARRAY_DEMO_OBJCOPY"), "--strip-debug", exe, copy}), 0);
    std::filesystem::copy_file(exe.substr(0, exe.size() - 4) + ".pdb",
                               copy.parent_path() / "array-demo.pdb");
    for (const char* name : {"array-demo.exe", "array-demo.pdb"})
        std::filesystem::rename(std::filesystem::path(made) / name, folder / name);
    std::filesystem::remove_all(made);
    EXPECT_EQ(DwarfFaults(folder / "array-demo.exe"), Faults{});
}

// The image reader against the images the build made: the Windows builds with no C runtime,
// each with its image, the base it was linked at as the build wrote it (image-base), and its PDB
// where it has one; and a Linux executable. Each answer is checked against a fact known apart
// from the reader: the linked base, the imports (cmake/windows-machines.txt), a PDB's GUID and
// age against its image's CodeView record, the base of a copy relocated to another, a section
// added to a copy of the ELF file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "image_facts.h"
#include "images/image_files.h"

namespace {

// Its entry is four instructions: the frame record, x29, the call of main, a break.
void Arm64EntryFaults(const std::string& exe, Faults& faults) {
    const std::uint64_t entry = Must(image_facts::EntryOf(exe));
    const std::vector<std::uint64_t> calls = Must(image_facts::CallsOf(exe));
    if (std::find(calls.begin(), calls.end(), entry + 8) == calls.end())
        faults.push_back(exe + ": the entry's call of main, at " + Hex(entry) +
                         " + 8, is not among its calls");
    const auto table = Must(image_facts::FunctionTableOf(exe));
    if (std::none_of(table.begin(), table.end(), [&](const image_facts::Range& range) {
            return range.begin == entry && range.end == entry + 16;
        }))
        faults.push_back(exe + ": no function-table entry of 16 bytes at its entry, " + Hex(entry));
}

void PdbIdentityFaults(const std::string& exe, const std::string& pdb, Faults& faults) {
    const image_facts::CodeView record = Must(image_facts::CodeViewOf(exe));
    const image_facts::PdbIdentity identity = Must(image_facts::PdbOf(pdb));
    if (identity.guid != record.guid || identity.age != record.age)
        faults.push_back(pdb + " is " + identity.guid + " " + std::to_string(identity.age) +
                         ", not its image's " + record.guid + " " + std::to_string(record.age));
    std::string key = record.guid;
    key.erase(std::remove(key.begin(), key.end(), '-'), key.end());
    char age[16];
    std::snprintf(age, sizeof age, "%X", record.age);
    if (Must(image_facts::StoreKeyOf(pdb)) != key + age)
        faults.push_back(pdb + ": its store key is " + Must(image_facts::StoreKeyOf(pdb)) +
                         ", not " + key + age);
}

}  // namespace

Faults ReaderFaults(const std::string& build) {
    const std::string exe = build + "/array-demo.exe";
    const std::uint64_t base = std::strtoull(TextOf(build + "/image-base").c_str(), nullptr, 0);
    Faults faults;
    if (Must(image_facts::BaseOf(exe)) != base)
        faults.push_back(exe + ": " + Hex(Must(image_facts::BaseOf(exe))) +
                         ", not the base it was linked at, " + Hex(base));
    if (Must(image_facts::ReportBaseOf(exe)) != (base >> 32 != 0 ? base : 0))
        faults.push_back(exe + ": its report base is " + Hex(Must(image_facts::ReportBaseOf(exe))));
    const std::string machine = Must(image_facts::HeadersOf(exe)).machine;
    const image_facts::Imports imports = Must(image_facts::ImportsOf(exe));
    const std::string known = MachineField(machine, "imports");
    if (known.empty()) faults.push_back(exe + ": its machine's imports are not known");
    if (Joined(imports.dlls) != "KERNEL32.dll" || Joined(imports.services) != known)
        faults.push_back(exe + ": imports " + Joined(imports.dlls) + ": " +
                         Joined(imports.services));
    if (machine == "arm64") Arm64EntryFaults(exe, faults);
    Scratch scratch;
    const std::string relocated = scratch.path() + "/relocated.exe";
    Must(image_facts::Relocate(exe, relocated, 0x1230000));
    if (Must(image_facts::BaseOf(relocated)) != 0x1230000)
        faults.push_back(exe +
                         ", relocated to 0x1230000: " + Hex(Must(image_facts::BaseOf(relocated))));
    if (std::filesystem::exists(build + "/array-demo.pdb"))
        PdbIdentityFaults(exe, build + "/array-demo.pdb", faults);
    return faults;
}

Faults AddedSectionFaults(const std::string& elf) {
    Scratch scratch;
    const std::string added = scratch.path() + "/added", copy = scratch.path() + "/added.elf";
    WriteFile(added, std::string(4099, 'x'));
    if (ToolStatus({"objcopy", "--add-section", ".image_facts_check=" + added, elf, copy}) != 0)
        return {"objcopy could not add a section to a copy of " + elf};
    for (const auto& [name, size] : Must(image_facts::SectionsOf(copy)))
        if (name == ".image_facts_check" && size == 4099) return {};
    return {elf + ": the section added to a copy is not listed with its size"};
}

TEST(ImageFacts, ReadsEachBuildsImage) {
    const std::vector<std::string> builds = GivenBuilds();
    ASSERT_FALSE(builds.empty()) << "ARRAY_DEMO_WINDOWS_BUILDS names no build";
    for (const std::string& build : builds) EXPECT_EQ(ReaderFaults(build), Faults{});
}

TEST(ImageFacts, ListsASectionAddedToTheElfFile) {
    EXPECT_EQ(AddedSectionFaults(Given("ARRAY_DEMO_IMAGE")), Faults{});
}

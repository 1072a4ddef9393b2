// Each check can fail: on a file made wrong for it, and on a read that fails (a missing file, and
// one cut short), where the reader's refusal fails the check. The wrong files are made from a
// 64-bit clang Windows build with no C runtime (ARRAY_DEMO_WINDOWS_BUILD: image, PDB and DWARF),
// and, for the ELF checks, these tests' own executable, which the C library runs.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "image_facts.h"
#include "images/image_files.h"

namespace {

std::string Build() { return Given("ARRAY_DEMO_WINDOWS_BUILD"); }
std::string Exe() { return Build() + "/array-demo.exe"; }
std::string Self() { return std::filesystem::read_symlink("/proc/self/exe"); }

// The optional header's offset in the image.
std::uint64_t Optional(const std::string& exe) {
    return WordAt(Must(image_facts::BytesOf(exe)), 0x3C) + 24;
}

std::string Half(const std::string& file, const std::string& to) {
    CutCopy(file, std::filesystem::file_size(file) / 2, to);
    return to;
}

// A build's folder with `exe` as its image.
std::string FolderWith(const std::string& folder, void (*exe)(const std::string& to)) {
    std::filesystem::create_directories(folder);
    for (const char* name : {"image-base", "array-demo.pdb"})
        std::filesystem::copy_file(Build() + "/" + name, folder + "/" + name);
    exe(folder + "/array-demo.exe");
    return folder;
}

void HalfExe(const std::string& to) { Half(Exe(), to); }

// The image's CodeView record with one byte of its GUID changed, beside the PDB.
void OtherGuid(const std::string& to) {
    const std::vector<unsigned char> bytes = Must(image_facts::BytesOf(Exe()));
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t record = text.find("RSDS");
    ASSERT_NE(record, std::string_view::npos);
    ChangedCopy(Exe(), record + 4, {static_cast<unsigned char>(bytes[record + 4] ^ 0xFF)}, to);
}

struct Proof {
    const char* check;
    Faults (*faults)(const std::string& path);
    const char* finds;  // in one of its faults, on the wrong file
    std::string (*wrong)(const std::string& scratch);
    std::string (*cut)(const std::string& scratch);  // none: a missing file is its failed read
};

const Proof proofs[] = {
    {"PeForm",
     [](const std::string& exe) { return PeFormFaults(exe, Given("ARRAY_DEMO_VERSION")); },
     "not a console executable",
     [](const std::string& scratch) {
         ChangedCopy(Exe(), Optional(Exe()) + 68, {2, 0}, scratch + "/gui.exe");  // a GUI's
         return scratch + "/gui.exe";
     },
     [](const std::string& scratch) { return Half(Exe(), scratch + "/half.exe"); }},
    {"NoConstructors", NoConstructorsFaults, ".init_array section",
     [](const std::string&) { return Self(); },
     [](const std::string& scratch) { return Half(Exe(), scratch + "/half.exe"); }},
    {"NoCLibrary", NoCLibraryFaults, "the C library's", [](const std::string&) { return Self(); },
     [](const std::string& scratch) { return Half(Self(), scratch + "/half"); }},
    {"UnwindTables", UnwindTablesFaults, "lies in no function-table entry",
     [](const std::string& scratch) {
         // The function table cut to its first entries (of 12 bytes on x86-64, 8 on ARM64).
         ChangedCopy(Exe(), Optional(Exe()) + 112 + 8 * 3 + 4, {24, 0, 0, 0}, scratch + "/few.exe");
         return scratch + "/few.exe";
     },
     [](const std::string& scratch) { return Half(Exe(), scratch + "/half.exe"); }},
    {"Pdb", PdbFaults, "records the GUID",
     [](const std::string& scratch) {
         return FolderWith(scratch + "/b", OtherGuid) + "/array-demo.exe";
     },
     [](const std::string& scratch) {
         return FolderWith(scratch + "/b", HalfExe) + "/array-demo.exe";
     }},
    {"PdbOnly", DwarfFaults, "DWARF is left", [](const std::string&) { return Exe(); },
     [](const std::string& scratch) { return Half(Exe(), scratch + "/half.exe"); }},
    {"ImageFacts", ReaderFaults, "not the base it was linked at",
     [](const std::string& scratch) {
         return FolderWith(scratch + "/b", [](const std::string& to) {
             Must(image_facts::Relocate(Exe(), to, 0x1230000));
         });
     },
     [](const std::string& scratch) { return FolderWith(scratch + "/b", HalfExe); }},
    {"Refusals", [](const std::string& cases) { return RefusalFaults(CasesIn(cases)); },
     "was not refused",
     [](const std::string& scratch) {
         WriteFile(scratch + "/cases", "headers\t" + Exe() + "\n");  // a whole image
         return scratch + "/cases";
     },
     nullptr},
};

// Named by its check in googletest's messages.
void PrintTo(const Proof& proof, std::ostream* out) { *out << proof.check; }

// Whether the check, on `path`, fails its test by the reader's refusal: the failures are kept
// from the test itself.
bool RefusedOn(const Proof& proof, const std::string& path) {
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        proof.faults(path);
    }
    for (int i = 0; i < failures.size(); ++i) {
        const std::string_view message = failures.GetTestPartResult(i).message();
        if (message.find("the image reader refused: ") != std::string_view::npos) return true;
    }
    return false;
}

class CheckFails : public testing::TestWithParam<Proof> {};

TEST_P(CheckFails, OnAWrongFile) {
    Scratch scratch;
    const Faults faults = GetParam().faults(GetParam().wrong(scratch.path()));
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& fault) {
        return fault.find(GetParam().finds) != std::string::npos;
    })) << testing::PrintToString(faults);
}

TEST_P(CheckFails, OnAFailedRead) {
    Scratch scratch;
    EXPECT_TRUE(RefusedOn(GetParam(), scratch.path() + "/missing"));
    if (GetParam().cut != nullptr) {
        EXPECT_TRUE(RefusedOn(GetParam(), GetParam().cut(scratch.path())));
    }
}

INSTANTIATE_TEST_SUITE_P(Each, CheckFails, testing::ValuesIn(proofs),
                         [](const testing::TestParamInfo<Proof>& info) {
                             return std::string(info.param.check);
                         });

}  // namespace

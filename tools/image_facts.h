// The image reader's queries (image_facts.cpp says each), for its command, its fuzz target and
// the checks of the images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A file the reader refuses: what() names the file, then says why.
struct ImageFactsRefusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each query throws ImageFactsRefusal for a file it cannot read or that is not what it reads.
namespace image_facts {

struct Headers {
    std::string machine;  // i386, x86-64, arm64, else the field in hex
    std::string magic;    // PE32 or PE32+
    unsigned subsystem = 0;
    std::vector<std::string> flags;          // the image flags' names, sorted
    std::vector<std::string> resourceTypes;  // numbers, or "named"; sorted
};
Headers HeadersOf(const std::string& exe);
std::uint64_t BaseOf(const std::string& exe);
std::uint64_t ReportBaseOf(const std::string& exe);
std::uint64_t EntryOf(const std::string& exe);

struct Imports {
    std::vector<std::string> dlls, services;  // each sorted
};
Imports ImportsOf(const std::string& exe);

struct CodeView {
    std::string guid;
    unsigned age = 0;
    std::string pdb;  // the PDB's name as recorded
};
CodeView CodeViewOf(const std::string& exe);

struct Range {
    std::uint64_t begin = 0, end = 0;
};
std::vector<Range> FunctionTableOf(const std::string& exe);
std::vector<std::uint64_t> CallsOf(const std::string& arm64Exe);

std::string FormatOf(const std::string& file);  // PE or ELF
struct Section {
    std::string name;
    std::uint64_t size = 0;
};
std::vector<Section> SectionsOf(const std::string& file);
std::vector<std::string> SymbolsOf(const std::string& elf);
std::optional<std::uint64_t> SymbolOf(const std::string& name, const std::string& exe);

struct PdbIdentity {
    std::string guid;
    unsigned age = 0;
};
PdbIdentity PdbOf(const std::string& pdb);
std::string StoreKeyOf(const std::string& pdb);

void Relocate(const std::string& in, const std::string& out, std::uint64_t base);

// The file's bytes, whole.
std::vector<unsigned char> BytesOf(const std::string& file);

// A query's answer as the command prints it, of its words ("headers", FILE); none for words
// that ask no query.
std::optional<std::string> Answer(const std::vector<std::string>& words);

}  // namespace image_facts

// Answers the query of argv[1] on the files it names, on standard output; returns 0. A file it
// refuses is named on standard error and ends the process with status 1, after
// imageFactsRefusal, when set, which may leave by other means instead.
int ImageFacts(int argc, char** argv);

extern void (*imageFactsRefusal)();
// When set, told of every read of a file's bytes (its offset and size) before it is made: the
// tests cut files short within each of them.
extern void (*imageFactsRead)(std::uint64_t at, std::size_t size);

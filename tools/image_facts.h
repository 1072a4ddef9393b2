// The image reader's queries (image_facts.cpp says each), for its command, its fuzz target and
// the checks of the images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace image_facts {

// A query's answer, or its refusal of a file it cannot read or that is not what it reads: the
// refusal names the file, then says why.
template <class T>
struct Read {
    std::optional<T> value;
    std::string refusal;  // empty where it answered
};

struct Headers {
    std::string machine;  // i386, x86-64, arm64, else the field in hex
    std::string magic;    // PE32 or PE32+
    unsigned subsystem = 0;
    std::vector<std::string> flags;          // the image flags' names, sorted
    std::vector<std::string> resourceTypes;  // numbers, or "named"; sorted
};
Read<Headers> HeadersOf(const std::string& exe);
Read<std::uint64_t> BaseOf(const std::string& exe);
Read<std::uint64_t> ReportBaseOf(const std::string& exe);
Read<std::uint64_t> EntryOf(const std::string& exe);

struct Imports {
    std::vector<std::string> dlls, services;  // each sorted
};
Read<Imports> ImportsOf(const std::string& exe);

struct CodeView {
    std::string guid;
    unsigned age = 0;
    std::string pdb;  // the PDB's name as recorded
};
Read<CodeView> CodeViewOf(const std::string& exe);

struct Range {
    std::uint64_t begin = 0, end = 0;
};
Read<std::vector<Range>> FunctionTableOf(const std::string& exe);
Read<std::vector<std::uint64_t>> CallsOf(const std::string& arm64Exe);

Read<std::string> FormatOf(const std::string& file);  // PE or ELF
struct Section {
    std::string name;
    std::uint64_t size = 0;
};
Read<std::vector<Section>> SectionsOf(const std::string& file);
Read<std::vector<std::string>> SymbolsOf(const std::string& elf);
Read<std::optional<std::uint64_t>> SymbolOf(const std::string& name, const std::string& exe);
// How many relocations of the ELF file's code name the symbol NAME: in an object file, each call
// of a routine defined elsewhere has one.
Read<std::uint64_t> RelocationsOf(const std::string& name, const std::string& elf);

struct PdbIdentity {
    std::string guid;
    unsigned age = 0;
};
Read<PdbIdentity> PdbOf(const std::string& pdb);
Read<std::string> StoreKeyOf(const std::string& pdb);

Read<bool> Relocate(const std::string& in, const std::string& out, std::uint64_t base);

// The file's bytes, whole.
Read<std::vector<unsigned char>> BytesOf(const std::string& file);

// A query's answer as the command prints it, of its words ("headers", FILE); neither answer nor
// refusal for words that ask no query.
Read<std::string> Answer(const std::vector<std::string>& words);

}  // namespace image_facts

// Answers the query of argv[1] on the files it names, on standard output; returns 0. A file it
// refuses is named on standard error and ends the process with status 1.
int ImageFacts(int argc, char** argv);

// When set, told of every read of a file's bytes (its offset and size) before it is made: the
// tests cut files short within each of them.
extern void (*imageFactsRead)(std::uint64_t at, std::size_t size);

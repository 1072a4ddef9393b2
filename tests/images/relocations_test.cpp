// The image reader counts the relocations of an ELF file's code that name a symbol, in objects
// made here whose relocations are known, in each form the builds' objects take: 64-bit with
// addends (x86-64, ARM64, RISC-V, POWER), 32-bit without (i686, ARM), 64-bit big-endian
// (s390x). Only those of code count: not one of data naming the symbol, nor one naming another
// symbol or none (as RISC-V's R_RISCV_RELAX beside each call).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "image_facts.h"
#include "images/image_files.h"

namespace {

struct Form {
    const char* name;
    bool wide;  // 64-bit
    bool bigEndian;
    bool addends;  // SHT_RELA, else SHT_REL
};

const Form forms[] = {{"Elf64WithAddends", true, false, true},
                      {"Elf32WithoutAddends", false, false, false},
                      {"Elf64BigEndian", true, true, true}};

// Bytes in the form's width and order.
struct Writer {
    Form form;
    std::string bytes;
    void Put(std::uint64_t size, std::uint64_t value) {
        for (std::uint64_t i = 0; i < size; ++i)
            bytes += static_cast<char>(value >> 8 * (form.bigEndian ? size - 1 - i : i));
    }
    void Word(std::uint64_t value) { Put(form.wide ? 8 : 4, value); }
    void Zeros(std::size_t count) { bytes.append(count, '\0'); }
};

// The symbols, after the null one: _Z9KeptCheckv and Other, by their offsets in Names.
const std::string Names("\0_Z9KeptCheckv\0Other\0", 21);
std::string Symbols(const Form& form) {
    Writer symbols{form, {}};
    for (const std::uint64_t name : {0, 1, 15}) {
        symbols.Put(4, name);
        symbols.Zeros(form.wide ? 20 : 12);
    }
    return symbols.bytes;
}

// One relocation of the place 0 for each symbol of `named` (by its index; 0 names none).
std::string RelocationEntries(const Form& form, const std::vector<std::uint64_t>& named) {
    Writer entries{form, {}};
    for (const std::uint64_t symbol : named) {
        entries.Word(0);
        entries.Word(form.wide ? symbol << 32 | 2 : symbol << 8 | 2);
        if (form.addends) entries.Word(0);
    }
    return entries.bytes;
}

struct Section {
    std::string name;
    std::uint64_t type, flags, link, info;
    std::string data;
};

// The sections an object has: code and data, each with its relocations, the symbols.
std::vector<Section> ObjectSections(const Form& form, const std::vector<std::uint64_t>& named) {
    const std::uint64_t relocations = form.addends ? 4 : 9;
    const std::string prefix = form.addends ? ".rela" : ".rel";
    return {{".text", 1, 6, 0, 0, std::string(16, '\0')},
            {".data", 1, 3, 0, 0, std::string(8, '\0')},
            {".symtab", 2, 0, 4, 1, Symbols(form)},
            {".strtab", 3, 0, 0, 0, Names},
            {prefix + ".text", relocations, 0, 3, 1, RelocationEntries(form, named)},
            {prefix + ".data", relocations, 0, 3, 2, RelocationEntries(form, {1})}};
}

void PutHeader(Writer& file, std::uint64_t sectionTable, std::uint64_t count) {
    file.bytes = std::string("\177ELF", 4) + static_cast<char>(file.form.wide ? 2 : 1) +
                 static_cast<char>(file.form.bigEndian ? 2 : 1) + std::string("\1", 1);
    file.Zeros(9);
    file.Put(2, 1);  // a relocatable file
    file.Put(2, 0);
    file.Put(4, 1);
    file.Word(0);
    file.Word(0);
    file.Word(sectionTable);
    file.Put(4, 0);
    file.Put(2, file.form.wide ? 64 : 52);
    file.Put(2, 0);  // no program headers
    file.Put(2, 0);
    file.Put(2, file.form.wide ? 64 : 40);
    file.Put(2, count);
    file.Put(2, count - 1);  // the section names, last
}

void PutSectionHeader(Writer& file, const Section& section, std::uint64_t name, std::uint64_t at) {
    file.Put(4, name);
    file.Put(4, section.type);
    file.Word(section.flags);
    file.Word(0);
    file.Word(at);
    file.Word(section.data.size());
    file.Put(4, section.link);
    file.Put(4, section.info);
    file.Word(1);
    file.Word(0);
}

// An object file whose code has a relocation naming each symbol of `named`.
std::string ObjectFile(const Form& form, const std::vector<std::uint64_t>& named) {
    std::vector<Section> sections = ObjectSections(form, named);
    std::string names(1, '\0');
    for (const Section& section : sections) names += section.name + '\0';
    sections.push_back({".shstrtab", 3, 0, 0, 0, names + ".shstrtab" + '\0'});
    std::string data;
    for (const Section& section : sections) data += section.data;
    Writer file{form, {}};
    const std::uint64_t header = form.wide ? 64 : 52;
    PutHeader(file, header + data.size(), sections.size() + 1);
    file.bytes += data;
    file.bytes.append(form.wide ? 64 : 40, '\0');  // the null section
    for (std::uint64_t i = 0, name = 1, at = header; i < sections.size(); ++i) {
        PutSectionHeader(file, sections[i], name, at);
        name += sections[i].name.size() + 1;
        at += sections[i].data.size();
    }
    return file.bytes;
}

void PrintTo(const Form& form, std::ostream* out) { *out << form.name; }

class Relocations : public testing::TestWithParam<Form> {};

TEST_P(Relocations, CountedForTheSymbolTheyName) {
    Scratch scratch;
    const std::string object = scratch.path() + "/made.o";
    WriteFile(object, ObjectFile(GetParam(), {1, 2, 1, 0}));
    const std::vector<std::pair<const char*, std::uint64_t>> counts = {
        {"_Z9KeptCheckv", 2}, {"Other", 1}, {"Missing", 0}};
    for (const auto& [symbol, count] : counts)
        EXPECT_EQ(Must(image_facts::RelocationsOf(symbol, object)), count) << symbol;
}

TEST_P(Relocations, OfASymbolBeyondTheTableAreRefused) {
    Scratch scratch;
    const std::string object = scratch.path() + "/made.o";
    WriteFile(object, ObjectFile(GetParam(), {1, 3}));
    const image_facts::Read<std::uint64_t> read = image_facts::RelocationsOf("Other", object);
    EXPECT_EQ(read.refusal, object + ": a relocation of a symbol beyond its table");
}

INSTANTIATE_TEST_SUITE_P(Each, Relocations, testing::ValuesIn(forms),
                         [](const testing::TestParamInfo<Form>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

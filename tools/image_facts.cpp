// image_facts QUERY FILE...: what the checks need to know of a PE image, a PDB or an ELF file, read
// from the file's own bytes, so that no tool's printed text (which changes from one
// release of the tool to the next) stands between the file and the check.
//   headers EXE         machine, magic, subsystem, image flags and resource types, one a line
//   base EXE            the base the image is linked at
//   entry EXE           the address of its entry point
//   report-base EXE     what to add to the program's report addresses to get the image's own:
//                       0 for an image linked below 4 GiB, else its linked base: its
//                       reports give offsets from the image's start
//   imports EXE         the DLLs on one line, the services imported by name on the next; sorted
//   codeview EXE        GUID, age and PDB name of the image's CodeView record
//   function-table EXE  each function-table entry's begin and end address, one entry a line
//   calls EXE           the address of each call instruction of an ARM64 image, one a line
//   format FILE         PE or ELF: the kind of file it is (any other is refused)
//   sections FILE       each section's name and size, of a PE image or an ELF file
//   symbols ELF         the name of each symbol of an ELF file, one a line (none if stripped)
//   relocations NAME ELF  how many relocations of an ELF file's code name the symbol NAME: in
//                       an object file, each call of a routine defined elsewhere has one
//   symbol NAME EXE     the address of NAME in a PE image's COFF symbol table, where it has one
//   pdb PDB             the GUID and age of a PDB, which must hold debug information
//   store-key PDB       the folder a symbol store keeps PDB under: GUID digits, then age in hex
//   relocate IN OUT BASE  a copy of IN as the loader would leave it at BASE: every base
//                       relocation applied, and BASE recorded as the image's base
#include "image_facts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

void (*imageFactsRead)(std::uint64_t, std::size_t) = nullptr;

namespace {

using Bytes = std::vector<unsigned char>;

// The file being read, which every refusal names.
std::string reading;

// The query's first refusal: once refused, every read answers 0 and the answer is dropped.
std::string refusal;
bool Refused() { return !refusal.empty(); }

void Fail(const std::string& why) {
    if (!Refused()) refusal = reading + ": " + why;
}

Bytes Load(const std::string& path) {
    reading = path;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        Fail("cannot be read");
        return {};
    }
    Bytes bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) Fail("cannot be read");
    return bytes;
}

// Whether `size` bytes at `at` lie in the file, however large a corrupt header makes `at`.
bool Inside(const Bytes& file, std::uint64_t at, std::size_t size) {
    return at <= file.size() && size <= file.size() - at;
}

// Every read of the file's bytes: none lies outside it.
std::uint64_t Get(const Bytes& file, std::uint64_t at, std::size_t size) {
    if (Refused()) return 0;
    if (!Inside(file, at, size)) {
        Fail("file cut short");
        return 0;
    }
    if (imageFactsRead != nullptr) imageFactsRead(at, size);
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | file[at + i];
    return value;
}

char Byte(const Bytes& file, std::uint64_t at) { return static_cast<char>(Get(file, at, 1)); }

void Put(Bytes& file, std::uint64_t at, std::size_t size, std::uint64_t value) {
    if (!Inside(file, at, size)) {
        Fail("file cut short");
        return;
    }
    for (std::size_t i = 0; i < size; ++i, value >>= 8) file[at + i] = value & 0xFF;
}

// The parts of a PE image's headers that the queries start from.
struct Image {
    Bytes file;
    std::uint64_t pe = 0;        // file offset of the PE signature
    std::uint64_t optional = 0;  // of the optional header
    bool plus = false;           // PE32+ (64-bit) rather than PE32
    std::uint64_t sections = 0;  // of the section table
    std::uint64_t sectionCount = 0;
};

Image ImageOf(Bytes file) {
    Image image;
    image.file = std::move(file);
    image.pe = Get(image.file, 0x3C, 4);
    if (Get(image.file, 0, 2) != 0x5A4D || Get(image.file, image.pe, 4) != 0x4550)
        Fail("not a PE image");
    image.optional = image.pe + 24;
    image.plus = Get(image.file, image.optional, 2) == 0x20B;
    image.sections = image.optional + Get(image.file, image.pe + 20, 2);
    image.sectionCount = Get(image.file, image.pe + 6, 2);
    // Every section's data lies in the file: one cut short is refused whatever is asked of it.
    for (std::uint64_t i = 0; i < image.sectionCount; ++i) {
        const std::uint64_t header = image.sections + 40 * i;
        if (!Inside(image.file, Get(image.file, header + 20, 4), Get(image.file, header + 16, 4)))
            Fail("file cut short");
    }
    // And so does the COFF symbol table, with its string table after it, where there is one.
    if (const std::uint64_t symbols = Get(image.file, image.pe + 12, 4); symbols != 0) {
        const std::uint64_t strings = symbols + 18 * Get(image.file, image.pe + 16, 4);
        if (!Inside(image.file, strings, Get(image.file, strings, 4))) Fail("file cut short");
    }
    return image;
}

Image Open(const std::string& path) { return ImageOf(Load(path)); }

std::uint64_t BaseOffset(const Image& image) { return image.optional + (image.plus ? 24 : 28); }
std::size_t BaseSize(const Image& image) { return image.plus ? 8 : 4; }
std::uint64_t Base(const Image& image) {
    return Get(image.file, BaseOffset(image), BaseSize(image));
}

// A data directory's relative virtual address and size (0, 0 when the image has none).
struct Directory {
    std::uint64_t rva = 0;
    std::uint64_t size = 0;
};
enum : unsigned {
    ImportTable = 1,
    ResourceTable = 2,
    ExceptionTable = 3,
    BaseRelocations = 5,
    DebugTable = 6
};

Directory DirectoryOf(const Image& image, unsigned index) {
    const std::uint64_t count = Get(image.file, image.optional + (image.plus ? 108 : 92), 4);
    if (index >= count) return {};
    const std::uint64_t at = image.optional + (image.plus ? 112 : 96) + 8 * index;
    return {Get(image.file, at, 4), Get(image.file, at + 4, 4)};
}

// The file offset of a relative virtual address that lies in a section's file data.
std::uint64_t FileOffset(const Image& image, std::uint64_t rva) {
    for (std::uint64_t i = 0; i < image.sectionCount; ++i) {
        const std::uint64_t header = image.sections + 40 * i;
        const std::uint64_t start = Get(image.file, header + 12, 4);
        const std::uint64_t rawSize = Get(image.file, header + 16, 4);
        if (rva >= start && rva < start + rawSize)
            return Get(image.file, header + 20, 4) + rva - start;
    }
    Fail("an address outside the file's section data");
    return 0;
}

// The NUL-terminated text at file offset `at`.
std::string TextAtOffset(const Bytes& file, std::uint64_t at) {
    std::string text;
    for (; Get(file, at, 1) != 0; ++at) text += Byte(file, at);
    return text;
}

std::string TextAt(const Image& image, std::uint64_t rva) {
    return TextAtOffset(image.file, FileOffset(image, rva));
}

std::string Hex(std::uint64_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string Joined(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

std::uint64_t Machine(const Image& image) { return Get(image.file, image.pe + 4, 2); }
constexpr std::uint64_t Arm64 = 0xAA64;

image_facts::Headers HeadersOf(const Image& image) {
    image_facts::Headers headers;
    const std::uint64_t machine = Machine(image);
    headers.machine = machine == 0x14C    ? "i386"
                      : machine == 0x8664 ? "x86-64"
                      : machine == Arm64  ? "arm64"
                                          : Hex(machine, 4);
    headers.magic = image.plus ? "PE32+" : "PE32";
    headers.subsystem = static_cast<unsigned>(Get(image.file, image.optional + 68, 2));
    const std::uint64_t flags = Get(image.file, image.optional + 70, 2);
    const std::pair<unsigned, const char*> names[] = {
        {0x0020, "HIGH_ENTROPY_VA"}, {0x0040, "DYNAMIC_BASE"},         {0x0080, "FORCE_INTEGRITY"},
        {0x0100, "NX_COMPAT"},       {0x0200, "NO_ISOLATION"},         {0x0400, "NO_SEH"},
        {0x0800, "NO_BIND"},         {0x1000, "APPCONTAINER"},         {0x2000, "WDM_DRIVER"},
        {0x4000, "GUARD_CF"},        {0x8000, "TERMINAL_SERVER_AWARE"}};
    for (const auto& [bit, name] : names)
        if (flags & bit) headers.flags.push_back(name);
    std::sort(headers.flags.begin(), headers.flags.end());
    // The resource directory's first level: one entry a resource type, named or numbered.
    std::vector<std::string>& types = headers.resourceTypes;
    const Directory resources = DirectoryOf(image, ResourceTable);
    if (resources.size != 0) {
        const std::uint64_t at = FileOffset(image, resources.rva);
        const std::uint64_t count = Get(image.file, at + 12, 2) + Get(image.file, at + 14, 2);
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t id = Get(image.file, at + 16 + 8 * i, 4);
            types.push_back(id & 0x80000000 ? "named" : std::to_string(id));
        }
    }
    std::sort(types.begin(), types.end());
    return headers;
}

image_facts::Imports ImportsOf(const Image& image) {
    image_facts::Imports listed;
    std::vector<std::string>& dlls = listed.dlls;
    std::vector<std::string>& services = listed.services;
    const Directory imports = DirectoryOf(image, ImportTable);
    const std::size_t thunkSize = image.plus ? 8 : 4;
    const std::uint64_t byOrdinal = image.plus ? 1ULL << 63 : 1ULL << 31;
    for (std::uint64_t entry = imports.size != 0 ? FileOffset(image, imports.rva) : 0;
         imports.size != 0 && Get(image.file, entry + 12, 4) != 0; entry += 20) {
        dlls.push_back(TextAt(image, Get(image.file, entry + 12, 4)));
        std::uint64_t thunks = Get(image.file, entry, 4);  // the lookup table, else the bound one
        if (thunks == 0) thunks = Get(image.file, entry + 16, 4);
        for (std::uint64_t at = FileOffset(image, thunks);; at += thunkSize) {
            const std::uint64_t thunk = Get(image.file, at, thunkSize);
            if (thunk == 0) break;
            services.push_back(thunk & byOrdinal
                                   ? std::string("#").append(std::to_string(thunk & 0xFFFF))
                                   : TextAt(image, (thunk & 0x7FFFFFFF) + 2));
        }
    }
    std::sort(dlls.begin(), dlls.end());
    std::sort(services.begin(), services.end());
    return listed;
}

// A GUID as Windows writes it: its first three fields are stored little-endian.
std::string GuidAt(const Bytes& file, std::uint64_t at) {
    // Appended piece by piece: GCC 12 warns of an overflow that is none where a text is put
    // before a string with +.
    std::string guid = Hex(Get(file, at, 4), 8);
    guid.append("-").append(Hex(Get(file, at + 4, 2), 4));
    guid.append("-").append(Hex(Get(file, at + 6, 2), 4)).append("-");
    for (int i = 8; i < 16; ++i)
        guid.append(i == 10 ? "-" : "").append(Hex(Get(file, at + i, 1), 2));
    return guid;
}

image_facts::CodeView CodeViewOf(const Image& image) {
    const Directory debug = DirectoryOf(image, DebugTable);
    for (std::uint64_t i = 0; debug.size != 0 && i < debug.size / 28 && !Refused(); ++i) {
        const std::uint64_t entry = FileOffset(image, debug.rva) + 28 * i;
        if (Get(image.file, entry + 12, 4) != 2) continue;  // IMAGE_DEBUG_TYPE_CODEVIEW
        const std::uint64_t at = Get(image.file, entry + 24, 4);
        if (Get(image.file, at, 4) != 0x53445352) continue;  // "RSDS": a PDB 7.0 record
        return {GuidAt(image.file, at + 4), static_cast<unsigned>(Get(image.file, at + 20, 4)),
                TextAtOffset(image.file, at + 24)};
    }
    Fail("the image has no CodeView record of a PDB");
    return {};
}

// An ARM64 entry's routine length, in bytes: packed into the entry itself, or the first field of
// the unwind data (.xdata) that it points at; either way counted in 4-byte instructions.
std::uint64_t Arm64RoutineLength(const Image& image, std::uint64_t unwind) {
    if ((unwind & 3) != 0) return 4 * ((unwind >> 2) & 0x7FF);
    return 4 * (Get(image.file, FileOffset(image, unwind), 4) & 0x3FFFF);
}

// The entries of x86-64 (begin, end and unwind data, 12 bytes) or of ARM64 (begin and unwind
// data, 8 bytes).
std::vector<image_facts::Range> FunctionTableOf(const Image& image) {
    const Directory table = DirectoryOf(image, ExceptionTable);
    if (!image.plus || table.size == 0) {
        Fail("the image has no function table");
        return {};
    }
    const std::uint64_t base = Base(image);
    const bool arm64 = Machine(image) == Arm64;
    const std::uint64_t entrySize = arm64 ? 8 : 12;
    const std::uint64_t first = FileOffset(image, table.rva);
    std::vector<image_facts::Range> entries;
    for (std::uint64_t at = first; at < first + table.size && !Refused(); at += entrySize) {
        const std::uint64_t begin = Get(image.file, at, 4);
        const std::uint64_t end =
            arm64 ? begin + Arm64RoutineLength(image, Get(image.file, at + 4, 4))
                  : Get(image.file, at + 4, 4);
        entries.push_back({base + begin, base + end});
    }
    return entries;
}

// Every call instruction of an ARM64 image's code, BL or BLR: its instructions are words, and
// the image keeps its constants out of its code sections.
std::vector<std::uint64_t> CallsOf(const Image& image) {
    if (Machine(image) != Arm64) {
        Fail("calls are read from ARM64 images alone");
        return {};
    }
    std::vector<std::uint64_t> calls;
    const std::uint64_t base = Base(image);
    for (std::uint64_t i = 0; i < image.sectionCount; ++i) {
        const std::uint64_t header = image.sections + 40 * i;
        if ((Get(image.file, header + 36, 4) & 0x20000000) == 0) continue;  // not executable
        const std::uint64_t rva = Get(image.file, header + 12, 4);
        const std::uint64_t size =
            std::min(Get(image.file, header + 8, 4), Get(image.file, header + 16, 4));
        const std::uint64_t data = Get(image.file, header + 20, 4);
        for (std::uint64_t offset = 0; offset + 4 <= size; offset += 4) {
            const std::uint64_t word = Get(image.file, data + offset, 4);
            if ((word & 0xFC000000) == 0x94000000 || (word & 0xFFFFFC1F) == 0xD63F0000)
                calls.push_back(base + rva + offset);
        }
    }
    return calls;
}

// The COFF string table, which holds the section and symbol names longer than eight bytes: it
// follows the symbol table, which a PE image keeps where its linker left one.
std::string CoffName(const Image& image, std::uint64_t at) {
    // Eight bytes, NUL-padded: a name, or "/" and the decimal offset of one.
    std::string field;
    for (std::uint64_t c = at; c < at + 8; ++c) field += Byte(image.file, c);
    field.resize(std::strlen(field.c_str()));
    if (Get(image.file, at, 4) == 0 || field.starts_with('/')) {
        const std::uint64_t strings =
            Get(image.file, image.pe + 12, 4) + 18 * Get(image.file, image.pe + 16, 4);
        const std::uint64_t offset = field.starts_with('/')
                                         ? std::strtoull(field.c_str() + 1, nullptr, 10)
                                         : Get(image.file, at + 4, 4);
        return TextAtOffset(image.file, strings + offset);
    }
    return field;
}

bool IsElf(const Bytes& file) {
    return file.size() > 0x40 && Get(file, 0, 4) == 0x464C457F;  // "\177ELF"
}

// An ELF file's section table, 32- or 64-bit, in either byte order: little-endian, or, where
// its header says so (as on s390x), big-endian.
struct Elf {
    const Bytes& file;
    bool bigEndian = false;
    bool wide = false;
    std::uint64_t table = 0;
    std::uint64_t entry = 0;
    std::uint64_t count = 0;

    std::uint64_t Field(std::uint64_t at, std::size_t size) const {
        const std::uint64_t value = Get(file, at, size);
        if (!bigEndian) return value;
        std::uint64_t swapped = 0;
        for (std::size_t i = 0; i < size; ++i) swapped = swapped << 8 | (value >> 8 * i & 0xFF);
        return swapped;
    }
    // Field `narrow` of section i's header in a 32-bit file, at `far` in a 64-bit one; the
    // address-sized fields are twice as wide there.
    std::uint64_t Section(std::uint64_t i, std::uint64_t narrow, std::uint64_t far,
                          bool addressSized) const {
        return Field(table + entry * i + (wide ? far : narrow), addressSized && wide ? 8 : 4);
    }
    std::uint64_t Type(std::uint64_t i) const { return Section(i, 4, 4, false); }
    std::uint64_t Offset(std::uint64_t i) const { return Section(i, 16, 24, true); }
    std::uint64_t Size(std::uint64_t i) const { return Section(i, 20, 32, true); }
    std::uint64_t Link(std::uint64_t i) const { return Section(i, 24, 40, false); }
};

// The section table, every section with data in the file having all of it there.
Elf OpenElf(const Bytes& file) {
    Elf elf{file};
    const char order = Byte(file, 5);
    if (order != 1 && order != 2) Fail("an ELF file of no byte order");
    elf.bigEndian = order == 2;
    elf.wide = Byte(file, 4) == 2;
    elf.table = elf.Field(elf.wide ? 0x28 : 0x20, elf.wide ? 8 : 4);
    elf.entry = elf.Field(elf.wide ? 0x3A : 0x2E, 2);
    elf.count = elf.Field(elf.wide ? 0x3C : 0x30, 2);
    if (!Inside(file, elf.table, elf.entry * elf.count)) Fail("file cut short");
    for (std::uint64_t i = 1; i < elf.count; ++i) {
        const bool noBits = elf.Type(i) == 8;
        if (!noBits && !Inside(file, elf.Offset(i), elf.Size(i))) Fail("file cut short");
    }
    return elf;
}

// Each section's name and size.
std::vector<image_facts::Section> ElfSections(const Bytes& file) {
    const Elf elf = OpenElf(file);
    const std::uint64_t names = elf.Field(elf.wide ? 0x3E : 0x32, 2);
    std::vector<image_facts::Section> sections;
    for (std::uint64_t i = 1; i < elf.count; ++i)
        sections.push_back(
            {TextAtOffset(file, elf.Offset(names) + elf.Section(i, 0, 0, false)), elf.Size(i)});
    return sections;
}

// The name of every symbol of an ELF file's symbol table: none, where it is stripped.
std::vector<std::string> ElfSymbols(const std::string& path) {
    const Bytes file = Load(path);
    if (!IsElf(file)) Fail("not an ELF file");
    const Elf elf = OpenElf(file);
    const std::uint64_t symbolSize = elf.wide ? 24 : 16;
    std::vector<std::string> symbols;
    for (std::uint64_t i = 1; i < elf.count; ++i) {
        if (elf.Type(i) != 2) continue;  // SHT_SYMTAB
        const std::uint64_t strings = elf.Link(i);
        if (strings >= elf.count) Fail("a symbol table whose names lie in no section");
        const std::uint64_t table = elf.Offset(i), size = elf.Size(i), names = elf.Offset(strings);
        for (std::uint64_t at = symbolSize; at + symbolSize <= size; at += symbolSize) {
            const std::uint64_t name = elf.Field(table + at, 4);
            if (name != 0) symbols.push_back(TextAtOffset(file, names + name));
        }
    }
    return symbols;
}

// The name of the symbol `index` of the symbol table in section `table`.
std::string ElfSymbolName(const Elf& elf, std::uint64_t table, std::uint64_t index) {
    const std::uint64_t strings = elf.Link(table), symbolSize = elf.wide ? 24 : 16;
    if (strings >= elf.count) Fail("a symbol table whose names lie in no section");
    if ((index + 1) * symbolSize > elf.Size(table))
        Fail("a relocation of a symbol beyond its table");
    if (Refused()) return "";
    const std::uint64_t name = elf.Field(elf.Offset(table) + index * symbolSize, 4);
    return TextAtOffset(elf.file, elf.Offset(strings) + name);
}

// The entries of the relocation section that name the symbol: an entry is its place, its
// symbol and type (info), and in SHT_RELA an addend, each a word of the file's width.
std::uint64_t RelocationsNaming(const Elf& elf, std::uint64_t section, const std::string& name) {
    const std::uint64_t word = elf.wide ? 8 : 4, symbols = elf.Link(section);
    const std::uint64_t entry = (elf.Type(section) == 4 ? 3 : 2) * word;
    if (symbols >= elf.count || (elf.Type(symbols) != 2 && elf.Type(symbols) != 11))
        Fail("relocations whose symbols lie in no symbol table");
    std::uint64_t count = 0;
    for (std::uint64_t at = 0; at + entry <= elf.Size(section) && !Refused(); at += entry) {
        const std::uint64_t info = elf.Field(elf.Offset(section) + at + word, word);
        const std::uint64_t index = elf.wide ? info >> 32 : info >> 8;
        count += index != 0 && ElfSymbolName(elf, symbols, index) == name;
    }
    return count;
}

// How many relocations of the sections of instructions name the symbol: those of data (a
// pointer to the routine, debug information) are no calls.
std::uint64_t ElfRelocations(const std::string& name, const std::string& path) {
    const Bytes file = Load(path);
    if (!IsElf(file)) Fail("not an ELF file");
    const Elf elf = OpenElf(file);
    std::uint64_t count = 0;
    for (std::uint64_t i = 1; i < elf.count && !Refused(); ++i) {
        if (elf.Type(i) != 4 && elf.Type(i) != 9) continue;  // SHT_RELA, SHT_REL
        const std::uint64_t target = elf.Section(i, 28, 44, false);
        if (target >= elf.count) Fail("relocations of no section");
        if ((elf.Section(target, 8, 8, true) & 4) == 0) continue;  // SHF_EXECINSTR
        count += RelocationsNaming(elf, i, name);
    }
    return count;
}

// PE or ELF, as the file is: either is read whole as the other queries read it.
std::string Format(const std::string& path) {
    Bytes file = Load(path);
    if (IsElf(file)) {
        ElfSections(file);
        return "ELF";
    }
    ImageOf(std::move(file));
    return "PE";
}

// Each section's name and size, of a PE image or an ELF file.
std::vector<image_facts::Section> Sections(const std::string& path) {
    Bytes file = Load(path);
    if (IsElf(file)) return ElfSections(file);
    const Image image = ImageOf(std::move(file));
    std::vector<image_facts::Section> sections;
    for (std::uint64_t i = 0; i < image.sectionCount; ++i) {
        const std::uint64_t header = image.sections + 40 * i;
        sections.push_back({CoffName(image, header), Get(image.file, header + 8, 4)});
    }
    return sections;
}

// The address of the symbol NAME in a PE image's COFF symbol table, where it has one.
std::optional<std::uint64_t> Symbol(const std::string& name, const std::string& path) {
    const Image image = Open(path);
    const std::uint64_t table = Get(image.file, image.pe + 12, 4);
    const std::uint64_t count = Get(image.file, image.pe + 16, 4);
    for (std::uint64_t i = 0; table != 0 && i < count && !Refused(); ++i) {
        const std::uint64_t at = table + 18 * i;
        const std::uint64_t section = Get(image.file, at + 12, 2);
        if (CoffName(image, at) == name && section >= 1 && section <= image.sectionCount) {
            const std::uint64_t start =
                Get(image.file, image.sections + 40 * (section - 1) + 12, 4);
            return Base(image) + start + Get(image.file, at + 8, 4);
        }
        i += Get(image.file, at + 17, 1);  // its auxiliary records
    }
    return std::nullopt;
}

// A PDB is a multi-stream file (MSF 7.0): a directory of streams, each a list of blocks. Stream 1
// holds the PDB's version, signature, age and GUID; stream 3, the debug information.
struct Pdb {
    Bytes file;
    std::uint64_t blockSize = 0;
    std::vector<std::uint64_t> directory;  // the stream directory's words
};

// The size of stream `index`, 0 for a missing one.
std::uint64_t StreamSize(const Pdb& pdb, std::uint64_t index) {
    if (index >= pdb.directory[0]) return 0;
    const std::uint64_t size = pdb.directory[1 + index];
    return size == 0xFFFFFFFF ? 0 : size;
}

Pdb OpenPdb(const std::string& path) {
    static const char magic[] =
        "Microsoft C/C++ MSF 7.00\r\n\x1a"
        "DS\0\0";
    Pdb pdb;
    pdb.file = Load(path);
    for (std::uint64_t i = 0; i < sizeof magic; ++i) {
        if (pdb.file.size() < 56 || Byte(pdb.file, i) != magic[i]) {
            Fail("not a PDB (MSF 7.0)");
            return {};
        }
    }
    pdb.blockSize = Get(pdb.file, 32, 4);
    const std::uint64_t directoryBytes = Get(pdb.file, 44, 4);
    if (pdb.blockSize != 512 && pdb.blockSize != 1024 && pdb.blockSize != 2048 &&
        pdb.blockSize != 4096) {
        Fail("a PDB block size other than 512, 1024, 2048 or 4096");
        return {};
    }
    if (!Inside(pdb.file, 0, Get(pdb.file, 40, 4) * pdb.blockSize)) Fail("file cut short");
    if (directoryBytes > pdb.file.size()) Fail("a PDB stream directory larger than the file");
    if (Refused()) return {};
    const std::uint64_t map = Get(pdb.file, 52, 4) * pdb.blockSize;
    for (std::uint64_t word = 0; word < directoryBytes / 4; ++word) {
        const std::uint64_t block = Get(pdb.file, map + 4 * (word * 4 / pdb.blockSize), 4);
        pdb.directory.push_back(Get(pdb.file, block * pdb.blockSize + word * 4 % pdb.blockSize, 4));
    }
    if (Refused()) return {};
    // The directory holds the stream count, each stream's size and each stream's blocks: every
    // count it gives must fit in what was read.
    if (pdb.directory.empty() || pdb.directory[0] >= pdb.directory.size()) {
        Fail("a PDB stream count larger than its stream directory");
        return {};
    }
    std::uint64_t words = 1 + pdb.directory[0];
    for (std::uint64_t s = 0; s < pdb.directory[0]; ++s)
        words += (StreamSize(pdb, s) + pdb.blockSize - 1) / pdb.blockSize;
    if (words > pdb.directory.size()) Fail("a PDB's stream directory cut short");
    return pdb;
}

// The file offset of byte `at` of stream `index`.
std::uint64_t StreamOffset(const Pdb& pdb, std::uint64_t index, std::uint64_t at) {
    if (at >= StreamSize(pdb, index)) {
        Fail("a PDB stream cut short");
        return 0;
    }
    std::uint64_t word = 1 + pdb.directory[0];
    for (std::uint64_t s = 0; s < index; ++s)
        word += (StreamSize(pdb, s) + pdb.blockSize - 1) / pdb.blockSize;
    word += at / pdb.blockSize;
    return pdb.directory[word] * pdb.blockSize + at % pdb.blockSize;
}

// The GUID and age of a PDB that holds debug information.
image_facts::PdbIdentity PdbIdentityOf(const std::string& path) {
    const Pdb pdb = OpenPdb(path);
    if (Refused()) return {};
    if (StreamSize(pdb, 3) == 0) Fail("holds no debug information");
    Bytes guid(16);
    for (std::uint64_t i = 0; i < 16; ++i)
        guid[i] = static_cast<unsigned char>(Get(pdb.file, StreamOffset(pdb, 1, 12 + i), 1));
    return {GuidAt(guid, 0), static_cast<unsigned>(Get(pdb.file, StreamOffset(pdb, 1, 8), 4))};
}

bool Relocate(const std::string& in, const std::string& out, std::uint64_t newBase) {
    Image image = Open(in);
    const std::uint64_t delta = newBase - Base(image);
    const Directory relocations = DirectoryOf(image, BaseRelocations);
    if (relocations.size == 0) Fail("the image has no base relocations");
    const std::uint64_t first = FileOffset(image, relocations.rva);
    for (std::uint64_t block = first; block < first + relocations.size && !Refused();) {
        const std::uint64_t page = Get(image.file, block, 4);
        const std::uint64_t blockSize = Get(image.file, block + 4, 4);
        // A block lies within the table: its size, read from the file, bounds the walk below.
        if (blockSize < 8 || blockSize > first + relocations.size - block) {
            Fail("broken relocation block");
            return false;
        }
        for (std::uint64_t entry = block + 8; entry < block + blockSize && !Refused(); entry += 2) {
            const std::uint64_t word = Get(image.file, entry, 2);
            const unsigned type = word >> 12;
            if (type == 0) continue;  // padding
            const std::size_t size = type == 3 ? 4 : type == 10 ? 8 : 0;
            if (size == 0) {
                Fail("relocation type other than HIGHLOW or DIR64");
                return false;
            }
            const std::uint64_t at = FileOffset(image, page + (word & 0xFFF));
            Put(image.file, at, size, Get(image.file, at, size) + delta);
        }
        block += blockSize;
    }
    Put(image.file, BaseOffset(image), BaseSize(image), newBase);
    if (Refused()) return false;
    std::ofstream copy(out, std::ios::binary);
    copy.write(reinterpret_cast<const char*>(image.file.data()),
               static_cast<std::streamsize>(image.file.size()));
    if (!copy.good()) Fail("cannot write " + out);
    return true;
}

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: image_facts "
                 "headers|base|entry|report-base|imports|codeview|function-table|calls EXE"
                 " | format|sections FILE"
                 " | symbol NAME EXE | relocations NAME ELF"
                 " | pdb|store-key PDB | relocate IN OUT BASE\n");
    std::exit(2);
}

}  // namespace

namespace image_facts {
namespace {

// The queries as the reader answers them, whose answers Asked drops on a refusal.
namespace plain {

Headers HeadersOf(const std::string& exe) { return ::HeadersOf(Open(exe)); }
std::uint64_t BaseOf(const std::string& exe) { return Base(Open(exe)); }

// As the build shows addresses: an image linked above 4 GiB gives offsets from its start.
std::uint64_t ReportBaseOf(const std::string& exe) {
    const std::uint64_t base = BaseOf(exe);
    return base >> 32 != 0 ? base : 0;
}

std::uint64_t EntryOf(const std::string& exe) {
    const Image image = Open(exe);
    return Base(image) + Get(image.file, image.optional + 16, 4);
}

Imports ImportsOf(const std::string& exe) { return ::ImportsOf(Open(exe)); }
CodeView CodeViewOf(const std::string& exe) { return ::CodeViewOf(Open(exe)); }
std::vector<Range> FunctionTableOf(const std::string& exe) { return ::FunctionTableOf(Open(exe)); }
std::vector<std::uint64_t> CallsOf(const std::string& exe) { return ::CallsOf(Open(exe)); }
std::string FormatOf(const std::string& file) { return Format(file); }
std::vector<Section> SectionsOf(const std::string& file) { return Sections(file); }
std::vector<std::string> SymbolsOf(const std::string& elf) { return ElfSymbols(elf); }
std::uint64_t RelocationsOf(const std::string& name, const std::string& elf) {
    return ElfRelocations(name, elf);
}

std::optional<std::uint64_t> SymbolOf(const std::string& name, const std::string& exe) {
    return Symbol(name, exe);
}

PdbIdentity PdbOf(const std::string& pdb) { return PdbIdentityOf(pdb); }

std::string StoreKeyOf(const std::string& pdb) {
    const auto [guid, age] = PdbOf(pdb);
    std::string digits = guid;
    digits.erase(std::remove(digits.begin(), digits.end(), '-'), digits.end());
    return digits + Hex(age, 1);
}

bool Relocate(const std::string& in, const std::string& out, std::uint64_t base) {
    return ::Relocate(in, out, base);
}

std::string HexAddress(std::uint64_t value) { return "0x" + Hex(value, 1); }

std::string LowerHex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string HeadersText(const Headers& headers) {
    return "machine " + headers.machine + "\nmagic " + headers.magic + "\nsubsystem " +
           std::to_string(headers.subsystem) + "\nflags " + Joined(headers.flags) +
           "\nresource types " + Joined(headers.resourceTypes) + "\n";
}

// The answer to a query of one file, as the command prints it.
std::optional<std::string> FileAnswer(const std::string& query, const std::string& file) {
    std::string text;
    if (query == "headers") return HeadersText(HeadersOf(file));
    if (query == "base") return HexAddress(BaseOf(file)) + "\n";
    if (query == "report-base") return HexAddress(ReportBaseOf(file)) + "\n";
    if (query == "entry") return LowerHex(EntryOf(file)) + "\n";
    if (query == "format") return FormatOf(file) + "\n";
    if (query == "store-key") return StoreKeyOf(file) + "\n";
    if (query == "imports") {
        const Imports imports = ImportsOf(file);
        return Joined(imports.dlls) + "\n" + Joined(imports.services) + "\n";
    }
    if (query == "codeview") {
        const CodeView record = CodeViewOf(file);
        return record.guid + " " + std::to_string(record.age) + " " + record.pdb + "\n";
    }
    if (query == "pdb") {
        const PdbIdentity pdb = PdbOf(file);
        return pdb.guid + " " + std::to_string(pdb.age) + "\n";
    }
    if (query == "function-table") {
        for (const Range& entry : FunctionTableOf(file))
            text += LowerHex(entry.begin) + " " + LowerHex(entry.end) + "\n";
    } else if (query == "calls") {
        for (const std::uint64_t call : CallsOf(file)) text += LowerHex(call) + "\n";
    } else if (query == "sections") {
        for (const Section& section : SectionsOf(file))
            text += section.name + " " + std::to_string(section.size) + "\n";
    } else if (query == "symbols") {
        for (const std::string& symbol : SymbolsOf(file)) text += symbol + "\n";
    } else {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> Answer(const std::vector<std::string>& words) {
    if (words.size() == 4 && words[0] == "relocate") {
        Relocate(words[1], words[2], std::strtoull(words[3].c_str(), nullptr, 0));
        return "";
    }
    if (words.size() == 3 && words[0] == "symbol") {
        const std::optional<std::uint64_t> address = SymbolOf(words[1], words[2]);
        return address ? LowerHex(*address) + "\n" : "";
    }
    if (words.size() == 3 && words[0] == "relocations")
        return std::to_string(RelocationsOf(words[1], words[2])) + "\n";
    if (words.size() != 2) return std::nullopt;
    return FileAnswer(words[0], words[1]);
}

}  // namespace plain

// The query's answer, or its first refusal.
template <class Query>
auto Asked(Query query) -> Read<decltype(query())> {
    refusal.clear();
    auto value = query();
    if (Refused()) return {std::nullopt, refusal};
    return {std::move(value), ""};
}

}  // namespace

Read<Headers> HeadersOf(const std::string& exe) {
    return Asked([&] { return plain::HeadersOf(exe); });
}
Read<std::uint64_t> BaseOf(const std::string& exe) {
    return Asked([&] { return plain::BaseOf(exe); });
}
Read<std::uint64_t> ReportBaseOf(const std::string& exe) {
    return Asked([&] { return plain::ReportBaseOf(exe); });
}
Read<std::uint64_t> EntryOf(const std::string& exe) {
    return Asked([&] { return plain::EntryOf(exe); });
}
Read<Imports> ImportsOf(const std::string& exe) {
    return Asked([&] { return plain::ImportsOf(exe); });
}
Read<CodeView> CodeViewOf(const std::string& exe) {
    return Asked([&] { return plain::CodeViewOf(exe); });
}
Read<std::vector<Range>> FunctionTableOf(const std::string& exe) {
    return Asked([&] { return plain::FunctionTableOf(exe); });
}
Read<std::vector<std::uint64_t>> CallsOf(const std::string& exe) {
    return Asked([&] { return plain::CallsOf(exe); });
}
Read<std::string> FormatOf(const std::string& file) {
    return Asked([&] { return plain::FormatOf(file); });
}
Read<std::vector<Section>> SectionsOf(const std::string& file) {
    return Asked([&] { return plain::SectionsOf(file); });
}
Read<std::vector<std::string>> SymbolsOf(const std::string& elf) {
    return Asked([&] { return plain::SymbolsOf(elf); });
}
Read<std::optional<std::uint64_t>> SymbolOf(const std::string& name, const std::string& exe) {
    return Asked([&] { return plain::SymbolOf(name, exe); });
}
Read<std::uint64_t> RelocationsOf(const std::string& name, const std::string& elf) {
    return Asked([&] { return plain::RelocationsOf(name, elf); });
}
Read<PdbIdentity> PdbOf(const std::string& pdb) {
    return Asked([&] { return plain::PdbOf(pdb); });
}
Read<std::string> StoreKeyOf(const std::string& pdb) {
    return Asked([&] { return plain::StoreKeyOf(pdb); });
}
Read<bool> Relocate(const std::string& in, const std::string& out, std::uint64_t base) {
    return Asked([&] { return plain::Relocate(in, out, base); });
}
Read<std::vector<unsigned char>> BytesOf(const std::string& file) {
    return Asked([&] { return Load(file); });
}

Read<std::string> Answer(const std::vector<std::string>& words) {
    Read<std::optional<std::string>> answer = Asked([&] { return plain::Answer(words); });
    if (!answer.value) return {std::nullopt, answer.refusal};
    return {std::move(*answer.value), ""};
}

}  // namespace image_facts

int ImageFacts(int argc, char** argv) {
    const image_facts::Read<std::string> answer =
        image_facts::Answer(std::vector<std::string>(argv + 1, argv + argc));
    if (!answer.refusal.empty()) {
        std::fprintf(stderr, "image_facts: %s\n", answer.refusal.c_str());
        std::exit(1);
    }
    if (!answer.value) Usage();
    std::fputs(answer.value->c_str(), stdout);
    return 0;
}

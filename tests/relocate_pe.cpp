// relocate_pe IN OUT BASE: writes a copy of the Windows image IN as the loader would leave it
// at another base: every base relocation applied for BASE, and BASE recorded in the header as
// the image's base, so that the copy is loaded there. PE32 and PE32+ images alike.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

[[noreturn]] void Fail(const char* why) {
    std::fprintf(stderr, "relocate_pe: %s\n", why);
    std::exit(1);
}

std::uint64_t Get(const Bytes& image, std::size_t at, std::size_t size) {
    if (at + size > image.size()) Fail("image cut short");
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | image[at + i];
    return value;
}

void Put(Bytes& image, std::size_t at, std::size_t size, std::uint64_t value) {
    if (at + size > image.size()) Fail("image cut short");
    for (std::size_t i = 0; i < size; ++i, value >>= 8) image[at + i] = value & 0xFF;
}

struct Layout {
    std::size_t sections;  // file offset of the section table
    std::size_t sectionCount;
};

// The file offset of a relative virtual address that lies in a section's file data.
std::size_t FileOffset(const Bytes& image, const Layout& layout, std::uint64_t rva) {
    for (std::size_t i = 0; i < layout.sectionCount; ++i) {
        const std::size_t header = layout.sections + 40 * i;
        const std::uint64_t start = Get(image, header + 12, 4);
        const std::uint64_t rawSize = Get(image, header + 16, 4);
        if (rva >= start && rva < start + rawSize) return Get(image, header + 20, 4) + rva - start;
    }
    Fail("relocation outside the file's section data");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) Fail("usage: relocate_pe IN OUT BASE");
    std::ifstream in(argv[1], std::ios::binary);
    Bytes image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::uint64_t newBase = std::strtoull(argv[3], nullptr, 0);

    const std::size_t pe = Get(image, 0x3C, 4);
    if (Get(image, pe, 4) != 0x4550) Fail("not a PE image");
    const std::size_t optional = pe + 24;
    const bool plus = Get(image, optional, 2) == 0x20B;
    const std::size_t baseAt = optional + (plus ? 24 : 28);
    const std::size_t baseSize = plus ? 8 : 4;
    const Layout layout{optional + Get(image, pe + 20, 2), Get(image, pe + 6, 2)};
    const std::size_t relocDirectory = optional + (plus ? 112 : 96) + 5 * 8;
    const std::uint64_t delta = newBase - Get(image, baseAt, baseSize);

    const std::uint64_t relocRva = Get(image, relocDirectory, 4);
    const std::uint64_t relocSize = Get(image, relocDirectory + 4, 4);
    if (relocSize == 0) Fail("the image has no base relocations");
    const std::size_t relocs = FileOffset(image, layout, relocRva);
    for (std::size_t block = relocs; block < relocs + relocSize;) {
        const std::uint64_t page = Get(image, block, 4);
        const std::uint64_t blockSize = Get(image, block + 4, 4);
        if (blockSize < 8) Fail("broken relocation block");
        for (std::size_t entry = block + 8; entry < block + blockSize; entry += 2) {
            const std::uint64_t word = Get(image, entry, 2);
            const unsigned type = word >> 12;
            if (type == 0) continue;  // padding
            const std::size_t size = type == 3 ? 4 : type == 10 ? 8 : 0;
            if (size == 0) Fail("relocation type other than HIGHLOW or DIR64");
            const std::size_t at = FileOffset(image, layout, page + (word & 0xFFF));
            Put(image, at, size, Get(image, at, size) + delta);
        }
        block += blockSize;
    }
    Put(image, baseAt, baseSize, newBase);

    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    return out.good() ? 0 : 1;
}

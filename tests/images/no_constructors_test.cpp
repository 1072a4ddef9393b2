// A build with no C runtime has nothing that would run its static constructors, so it must have
// none: no .init_array, .preinit_array or .ctors entries in an ELF image; in a Windows image no
// .CRT section and nothing between the linker's two sentinels of its constructor list, or,
// linked by lld, no such input section in the link map beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "image_facts.h"
#include "images/image_files.h"

namespace {

// GNU ld's constructor list is -1, the constructors, 0; the destructor list follows. lld makes
// none where nothing asks for it, and merges the input sections into .rdata: its link map,
// beside the image, lists them.
void ConstructorListFaults(const std::string& exe, Faults& faults) {
    const std::uint64_t sentinels = Must(image_facts::HeadersOf(exe)).magic == "PE32+" ? 16 : 8;
    const auto list = Must(image_facts::SymbolOf("__CTOR_LIST__", exe));
    const auto dtors = Must(image_facts::SymbolOf("__DTOR_LIST__", exe));
    const std::string map = exe.substr(0, exe.size() - (exe.ends_with(".exe") ? 4 : 0)) + ".map";
    if (list) {
        if (!dtors || *dtors - *list != sentinels)
            faults.push_back("a constructor list of " +
                             std::to_string(static_cast<long long>(dtors.value_or(0) - *list)) +
                             " bytes");
    } else if (std::filesystem::is_regular_file(map)) {
        // Map rows: address, size, alignment, then the input section as FILE:(SECTION).
        std::istringstream rows(TextOf(map));
        const std::regex constructors(":\\(\\.(ctors|CRT|init_array)");
        const std::regex none("^0+$");
        for (std::string row; std::getline(rows, row);) {
            std::istringstream fields(row);
            std::string address, size, alignment, section;
            fields >> address >> size >> alignment >> section;
            if (std::regex_search(section, constructors) && !std::regex_search(size, none))
                faults.push_back("its link map (" + map + ") has constructors: " + row);
        }
    } else {
        faults.push_back("no constructor list, and no link map beside it");
    }
}

}  // namespace

Faults NoConstructorsFaults(const std::string& exe) {
    Faults faults;
    const std::regex kept("^\\.(init_array|preinit_array|ctors|CRT)($|[.$])");
    for (const auto& [name, size] : Must(image_facts::SectionsOf(exe)))
        if (std::regex_search(name, kept) && size > 0)
            faults.push_back("a " + name + " section of " + std::to_string(size) +
                             " bytes, which nothing runs");
    if (Must(image_facts::FormatOf(exe)) == "PE") ConstructorListFaults(exe, faults);
    return faults;
}

TEST(NoConstructors, NoneInTheImage) {
    EXPECT_EQ(NoConstructorsFaults(Given("ARRAY_DEMO_IMAGE")), Faults{});
}

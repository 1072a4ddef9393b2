// A Linux build with no C runtime has none of the C library in it: no interpreter or dynamic
// section, none of the C runtime's start files (.init, .fini, the ABI note), no thread-local
// data, none of the C library's own sections or symbols (__libc_*, _IO_*, _dl_*). It must keep
// its symbol table, without which nothing could be told.
#include <gtest/gtest.h>

#include <regex>

#include "image_facts.h"
#include "images/image_files.h"

Faults NoCLibraryFaults(const std::string& elf) {
    const auto sections = Must(image_facts::SectionsOf(elf));
    const std::vector<std::string> symbols = Must(image_facts::SymbolsOf(elf));
    if (symbols.empty())
        return {"no symbol table, so the C library's symbols cannot be looked for"};
    Faults faults;
    const std::regex section(
        "^(\\.interp|\\.dynamic|\\.init|\\.fini|\\.note\\.ABI-tag|\\.tdata|\\.tbss|__libc_.*)$");
    for (const auto& [name, size] : sections)
        if (std::regex_search(name, section)) faults.push_back("the C library's section " + name);
    const std::regex symbol("^(__libc_|_IO_|_dl_)");
    for (const std::string& name : symbols)
        if (std::regex_search(name, symbol)) faults.push_back("the C library's symbol " + name);
    // A few name it.
    if (faults.size() > 20) faults.resize(20);
    return faults;
}

TEST(NoCLibrary, NoneInTheImage) {
    EXPECT_EQ(NoCLibraryFaults(Given("ARRAY_DEMO_IMAGE")), Faults{});
}

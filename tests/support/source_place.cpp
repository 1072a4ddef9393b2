#include "source_place.h"

#include "child_process.h"
#include "settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cxxabi.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>

namespace {

// A routine's name without its parameters. A PDB gives the linkage name even where the tool is
// asked to demangle (LLVM's tools demangle only Microsoft's names there), so an Itanium one is
// demangled here.
std::string RoutineName(const std::string& name) {
    std::string plain = name;
    int status = -1;
    if (char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status)) {
        if (status == 0) plain = demangled;
        std::free(demangled);
    }
    return plain.substr(0, plain.find('('));
}

}  // namespace

std::string Symbolizer() { return Settings().symbolizer; }

SourcePlace PlaceInAnswer(const std::string& json) {
    // One answer an address; its frames are listed innermost first: the routine the code lies
    // in, after those inlined into it, is the last. Anything else is no place.
    const nlohmann::json answer = nlohmann::json::parse(json, nullptr, false);
    if (!answer.is_array() || answer.size() != 1) return {};
    const nlohmann::json& frames = answer[0].value("Symbol", nlohmann::json());
    if (!frames.is_array() || frames.empty()) return {};
    const nlohmann::json& frame = frames.back();
    const nlohmann::json& file = frame.value("FileName", nlohmann::json());
    const nlohmann::json& function = frame.value("FunctionName", nlohmann::json());
    const nlohmann::json& line = frame.value("Line", nlohmann::json());
    if (!file.is_string() || file.get<std::string>().empty() || !function.is_string() ||
        !line.is_number_integer())
        return {};
    return {RoutineName(function.get<std::string>()), file.get<std::string>(), line.get<int>()};
}

SourcePlace PlaceOf(const std::string& file, unsigned long long address) {
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%llx", address);
    // The routines' own names: asked for linkage names, LLVM 14 prefers the symbol table's to
    // the debug information's, and names a routine after a symbol that GCC's link-time
    // optimisation leaves inside it on ppc64le (main.cpp.6c93064e).
    return PlaceInAnswer(ToolOutput(
        {Symbolizer(), "--output-style=JSON", "--functions=short", "--obj=" + file, hex}));
}

std::string SourceLine(const std::string& file, int number) {
    std::string text;
    const int fd = open(file.c_str(), O_RDONLY);
    char chunk[4096];
    for (ssize_t n; fd >= 0 && (n = read(fd, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    if (fd >= 0) close(fd);
    std::size_t at = 0;
    for (int n = 1; n < number && at < text.size(); ++n) {
        const std::size_t end = text.find('\n', at);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    if (number < 1 || at >= text.size()) return {};
    const std::string line = text.substr(at, text.find('\n', at) - at);
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first);
}

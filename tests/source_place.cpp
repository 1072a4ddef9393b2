#include "source_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cxxabi.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

std::string ToolOutput(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char chunk[512];
    for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
    pclose(pipe);
    return text;
}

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

// The value of the last "key" in a JSON text: a string's characters, unescaped, or a number's
// digits; empty when the key is not there.
std::string LastJsonValue(const std::string& object, const std::string& key) {
    std::size_t at = object.rfind("\"" + key + "\":");
    if (at == std::string::npos) return {};
    at += key.size() + 3;
    std::string value;
    if (at < object.size() && object[at] == '"') {
        for (++at; at < object.size() && object[at] != '"'; ++at)
            value += object[at] == '\\' && at + 1 < object.size() ? object[++at] : object[at];
    } else {
        for (; at < object.size() && std::isdigit(static_cast<unsigned char>(object[at])); ++at)
            value += object[at];
    }
    return value;
}

}  // namespace

std::string Symbolizer() {
    const char* named = std::getenv("ARRAY_DEMO_SYMBOLIZER");
    return named != nullptr && *named != '\0' ? named : ARRAY_DEMO_SYMBOLIZER;
}

bool ToolInstalled(const std::string& tool) {
    std::string command = "command -v '";
    command.append(tool).append("' 2>/dev/null");
    return !ToolOutput(command).empty();
}

SourcePlace PlaceInAnswer(const std::string& json) {
    // The frames of the address are listed innermost first: the routine the code lies in, after
    // those inlined into it, is the last.
    const std::string file = LastJsonValue(json, "FileName");
    if (file.empty()) return {};
    return {RoutineName(LastJsonValue(json, "FunctionName")), file,
            std::atoi(LastJsonValue(json, "Line").c_str())};
}

SourcePlace PlaceOf(const std::string& file, unsigned long long address) {
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%llx", address);
    // The routines' own names: asked for linkage names, LLVM 14 prefers the symbol table's to
    // the debug information's, and names a routine after a symbol that GCC's link-time
    // optimisation leaves inside it on ppc64le (main.cpp.6c93064e). The command is appended
    // piece by piece: GCC 12 warns of an overlap that is none in a chain of + here.
    std::string command = "'";
    command.append(Symbolizer()).append("' --output-style=JSON --functions=short --obj='");
    command.append(file).append("' ").append(hex);
    return PlaceInAnswer(ToolOutput(command));
}

std::string SourceLine(const std::string& file, int number) {
    std::string text;
    const int fd = open(file.c_str(), O_RDONLY);
    char chunk[4096];
    for (ssize_t n; fd >= 0 && (n = read(fd, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    if (fd >= 0) close(fd);
    const std::vector<std::string> lines = LinesOf(text);
    if (number < 1 || static_cast<std::size_t>(number) > lines.size()) return {};
    const std::string& line = lines[static_cast<std::size_t>(number) - 1];
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first);
}

#include "source_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cxxabi.h>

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

}  // namespace

SourcePlace PlaceOf(const std::string& addr2line, const std::string& file,
                    unsigned long long address) {
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%llx", address);
    // -i lists the routines inlined at the address innermost first, each a name line and a
    // location line: the routine the code lies in comes last.
    const std::vector<std::string> lines =
        LinesOf(ToolOutput(addr2line + " -C -f -i -e '" + file + "' " + hex));
    if (lines.size() < 2) return {};
    const std::string& name = lines[lines.size() - 2];
    const std::string& location = lines.back();  // FILE:LINE, maybe " (discriminator N)"
    const std::size_t colon = location.rfind(':');
    if (colon == std::string::npos) return {name, location, 0};
    return {RoutineName(name), location.substr(0, colon), std::atoi(location.c_str() + colon + 1)};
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

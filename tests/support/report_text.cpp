#include "report_text.h"

#include <string_view>

namespace {

bool IsAddress(std::string_view digits) {
    return digits.size() == 8 && digits.find_first_not_of("0123456789ABCDEF") == digits.npos;
}

// What follows `prefix` in `line`; empty when the line does not start with it.
std::string_view After(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix ? line.substr(prefix.size()) : "";
}

// The lines of a text that end in CR LF; any text after the last is left out.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != text.npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// The first line's address, when the second line repeats it.
std::string_view HeadAddress(const std::vector<std::string_view>& lines) {
    if (lines.size() < 2) return {};
    const std::string_view address = After(lines[0], "Runtime error 101 at $");
    return IsAddress(address) && After(lines[1], "  $") == address ? address : "";
}

}  // namespace

std::string ErrorAddress(const std::string& text) {
    return std::string(HeadAddress(LinesOf(text)));
}

bool ReadBacktrace(const std::string& text, std::vector<std::string>& backtrace) {
    backtrace.clear();
    const std::vector<std::string_view> lines = LinesOf(text);
    // The first line, its address again, none to nine backtrace lines, the empty line, and
    // nothing after it.
    if (!text.ends_with("\r\n") || lines.size() < 3 || lines.size() > 12 || !lines.back().empty() ||
        HeadAddress(lines).empty())
        return false;
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        const std::string_view frame = After(lines[i], "  $");
        if (!IsAddress(frame)) return false;
        backtrace.emplace_back(frame);
    }
    return true;
}

std::vector<std::string> ReportAddresses(const std::string& text) {
    std::vector<std::string> backtrace;
    if (!ReadBacktrace(text, backtrace) || backtrace.empty()) return {};
    backtrace.insert(backtrace.begin(), ErrorAddress(text));
    return backtrace;
}

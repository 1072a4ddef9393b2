// What a terminal shows of the bytes written to it, as the terminal tests read a run.
#include "terminal_screen.h"

#include <algorithm>

namespace {

// The first number of a control sequence's parameters, or `otherwise` where it has none.
std::size_t FirstParameter(const std::string& parameters, std::size_t otherwise) {
    const std::string first = parameters.substr(0, parameters.find(';'));
    return first.empty() || first[0] < '0' || first[0] > '9' ? otherwise : std::stoul(first);
}

}  // namespace

std::vector<std::string> Screen(const std::string& bytes) {
    std::vector<std::string> rows;
    std::size_t row = 0;
    std::size_t column = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char byte = bytes[at];
        if (byte == '\x1b' && at + 1 < bytes.size() && bytes[at + 1] == ']') {
            // A title, up to its BEL or its string terminator, ESC backslash.
            const std::size_t terminator = bytes.find("\x1b\\", at);
            at = std::min(bytes.find('\a', at),
                          terminator == std::string::npos ? terminator : terminator + 1);
            if (at == std::string::npos) break;
            continue;
        }
        if (byte == '\x1b' && at + 1 < bytes.size() && bytes[at + 1] == '[') {
            std::size_t end = at + 2;
            while (end < bytes.size() && (bytes[end] < '@' || bytes[end] > '~')) ++end;
            if (end == bytes.size()) break;
            const std::string parameters = bytes.substr(at + 2, end - at - 2);
            const std::size_t n = FirstParameter(parameters, 1);
            switch (bytes[end]) {
                case 'A':
                    row -= std::min(row, n);
                    break;
                case 'B':
                    row += n;
                    break;
                case 'C':
                    column += n;
                    break;
                case 'D':
                    column -= std::min(column, n);
                    break;
                case 'G':
                    column = n - 1;
                    break;
                case 'H':
                case 'f':
                    row = n - 1;
                    column =
                        parameters.find(';') == std::string::npos
                            ? 0
                            : FirstParameter(parameters.substr(parameters.find(';') + 1), 1) - 1;
                    break;
                case 'K':
                    if (row < rows.size() && FirstParameter(parameters, 0) == 0)
                        rows[row].resize(std::min(rows[row].size(), column));
                    break;
                case 'J':
                    if (FirstParameter(parameters, 0) == 2) rows.clear();
                    break;
                default:
                    break;
            }
            at = end;
        } else if (byte == '\x1b') {
            ++at;  // a two-byte escape
        } else if (byte == '\r') {
            column = 0;
        } else if (byte == '\n') {
            ++row;
        } else if (byte == '\b') {
            column -= std::min<std::size_t>(column, 1);
        } else if (static_cast<unsigned char>(byte) >= ' ') {
            if (rows.size() <= row) rows.resize(row + 1);
            if (rows[row].size() <= column) rows[row].resize(column + 1, ' ');
            rows[row][column++] = byte;
        }
    }
    for (std::string& text : rows) text.erase(text.find_last_not_of(' ') + 1);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

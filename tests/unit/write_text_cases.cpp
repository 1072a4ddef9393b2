// Calls of WriteText that the suite compiles, one case at a time (WRITE_TEXT_CASE_...): the
// forms the program uses compile; a char array that is no string literal must not, since
// taken as one it would lose its last byte.
#include <string>
#include <string_view>

#include "console/console_text.h"

void WriteCase(ConsoleText& channel, const std::string& text, char digit) {
#if defined(WRITE_TEXT_CASE_literal_and_view)
    WriteText(channel, "Element ");
    WriteText(channel, std::string_view(text));
    WriteText(channel, text);
    const char digits[3] = {digit, digit, digit};
    WriteText(channel, std::string_view(digits, sizeof digits));
#elif defined(WRITE_TEXT_CASE_array_filled_at_run_time)
    static_cast<void>(text);
    char digits[4] = {digit, digit, digit, '\0'};
    WriteText(channel, digits);
#elif defined(WRITE_TEXT_CASE_array_without_nul)
    static_cast<void>(text);
    static_cast<void>(digit);
    static constexpr char digits[3] = {'1', '2', '3'};
    WriteText(channel, digits);
#endif
}

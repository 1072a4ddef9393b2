// The tests' reading of a runtime error report, as the program writes it.
#pragma once

#include <string>
#include <vector>

// The addresses of a runtime error report, the error address first, then the backtrace, each as
// its eight hex digits; nothing when the text is not exactly such a report: its first line, the
// error address again, one to nine backtrace lines and the empty line that ends it, each line
// ending in CR LF.
std::vector<std::string> ReportAddresses(const std::string& text);

// The backtrace addresses of a text that is exactly a report, with none to nine of them (a
// report made with no entry to walk to has none), into `backtrace`; false when it is no report.
bool ReadBacktrace(const std::string& text, std::vector<std::string>& backtrace);

// The error address of a text that starts as a runtime error report does, with its first line
// and the address again, whatever follows (a report made with no entry to walk to has no
// backtrace); empty when it does not start so.
std::string ErrorAddress(const std::string& text);

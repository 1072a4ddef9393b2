// Where a code address lies in the sources, as the tests read a runtime error report.
#pragma once

#include <string>
#include <vector>

struct SourcePlace {
    std::string function;  // the routine the code lies in
    std::string file;
    int line = 0;
};

// The lines of a text, each without its line end.
std::vector<std::string> LinesOf(const std::string& text);

// What a shell command prints on its standard output.
std::string ToolOutput(const std::string& command);

// The place of code address `address` in `file`'s symbol table, as `addr2line` tells it.
SourcePlace PlaceOf(const std::string& addr2line, const std::string& file,
                    unsigned long long address);

// The source line `number` of a file, blanks around it taken off; empty when there is none.
std::string SourceLine(const std::string& file, int number);

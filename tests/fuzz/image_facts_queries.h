// Every query of the image reader, on the file "@", as its fuzz target and the cut-files maker
// ask them.
#pragma once

#include <string>
#include <vector>

inline const std::vector<std::vector<std::string>> imageFactsQueries = {
    {"headers", "@"},
    {"base", "@"},
    {"entry", "@"},
    {"report-base", "@"},
    {"imports", "@"},
    {"codeview", "@"},
    {"calls", "@"},
    {"function-table", "@"},
    {"sections", "@"},
    {"symbols", "@"},
    {"format", "@"},
    {"pdb", "@"},
    {"store-key", "@"},
    {"symbol", "ProgramEntry", "@"},
    {"relocations", "_Z9KeptCheckv", "@"},
    {"relocate", "@", "/dev/null", "0x1230000"}};

// The words of a query with "@" made `file`.
inline std::vector<std::string> QueryOn(std::vector<std::string> words, const std::string& file) {
    for (std::string& word : words)
        if (word == "@") word = file;
    return words;
}

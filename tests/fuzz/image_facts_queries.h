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
    {"relocate", "@", "/dev/null", "0x1230000"}};

// argv for ImageFacts: the words of a query with "@" made `file`; the words stay in `words`.
inline std::vector<char*> QueryArguments(std::vector<std::string>& words, const std::string& file) {
    std::vector<char*> argv{nullptr};
    for (std::string& word : words) {
        if (word == "@") word = file;
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return argv;
}

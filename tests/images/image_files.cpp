/*
 * Gathers what a check works on, from environment variables, files and child processes, and hands
 * it back as plain values. File contents are read through the image reader and Must, and each file
 * written goes through one routine that checks the stream. A problem met here is recorded as a
 * non-fatal test failure, so the caller carries on with an empty or zero result and has to
 * tolerate one.
 */
#include "images/image_files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "image_facts.h"
#include "support/child_process.h"

std::string Given(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to nothing counts as unset, so an empty path never reaches a check
    // unreported.
    if (value != nullptr && *value != '\0') return value;
    ADD_FAILURE() << variable << " names no file to check";
    return "";
}

std::string GivenIfAny(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr ? value : "";
}

std::vector<std::string> GivenList(const char* variable) {
    std::vector<std::string> words;
    for (std::string rest = GivenIfAny(variable); !rest.empty();) {
        // With no colon left, find gives npos and the minimum takes the whole rest. Empty items
        // are dropped: "a::b" gives "a" and "b".
        const std::size_t end = std::min(rest.find(':'), rest.size());
        if (end != 0) words.push_back(rest.substr(0, end));
        rest.erase(0, end + 1);
    }
    return words;
}

std::vector<std::string> GivenBuilds() { return GivenList("ARRAY_DEMO_WINDOWS_BUILDS"); }

testing::AssertionResult ExitedWith(const Ending& ending, int status) {
    // Both parts are needed, since statusCode holds the signal's number for a killed child: death
    // by signal 11 must not pass for exit status 11.
    if (ending.exited && ending.statusCode == status) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << (ending.exited ? "it exited with " : "it was killed by signal ") << ending.statusCode
           << "; expected: exit status " << status;
}

namespace {

// `size` must not exceed bytes.size(), as that many bytes are read from the vector's storage; each
// caller here keeps to that.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes,
                std::uint64_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!out.good()) ADD_FAILURE() << path << " cannot be written";
}

}  // namespace

void CutCopy(const std::string& from, std::uint64_t size, const std::string& to) {
    const std::vector<unsigned char> bytes = Must(image_facts::BytesOf(from));
    // A size beyond the file's end copies the whole file.
    WriteBytes(to, bytes, std::min<std::uint64_t>(size, bytes.size()));
}

void ChangedCopy(const std::string& from, std::uint64_t at, const std::vector<unsigned char>& bytes,
                 const std::string& to) {
    std::vector<unsigned char> file = Must(image_facts::BytesOf(from));
    // The change must lie wholly within the file: the copy keeps its length, and std::copy would
    // otherwise write past the vector.
    if (at + bytes.size() > file.size()) {
        ADD_FAILURE() << from << " is too short to change";
        return;
    }
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    WriteBytes(to, file, file.size());
}

void WriteFile(const std::string& path, const std::string& text) {
    WriteBytes(path, std::vector<unsigned char>(text.begin(), text.end()), text.size());
}

std::uint64_t WordAt(const std::vector<unsigned char>& bytes, std::uint64_t at) {
    if (at + 4 > bytes.size()) {
        ADD_FAILURE() << "a word beyond the file's end";
        return 0;
    }
    // The top byte is widened before its shift: as an int, 0x80 << 24 would be negative and would
    // fill the upper 32 bits of the result with ones.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           std::uint64_t{bytes[at + 3]} << 24;
}

std::string TextOf(const std::string& path) {
    const std::vector<unsigned char> bytes = Must(image_facts::BytesOf(path));
    return std::string(bytes.begin(), bytes.end());
}

int ToolStatus(std::vector<std::string> command) {
    const ToolRun run = RunTool(std::move(command));
    // What it said, for the test's log.
    std::fputs(run.output.c_str(), stdout);
    std::fputs(run.errors.c_str(), stderr);
    // Exit statuses are not negative, so -1 cannot be mistaken for one.
    return run.ending.exited ? run.ending.statusCode : -1;
}

std::string MachineField(const std::string& machine, const std::string& field) {
    const std::string source = ARRAY_DEMO_SOURCE_DIR;
    std::string value = ToolOutput({source + "/tools/table", source + "/cmake/windows-machines.txt",
                                    "machine=" + machine, field});
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

std::string Hex(std::uint64_t value) {
    // The longest text, 0x with 16 digits and the closing null, takes 19 bytes.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

// What the checks that run on this machine share (those of the images, and those of tests/checks
// beside them): the files and programs they are given, the copies they make, and each image
// check's faults, which the proofs hold them to finding.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image_facts.h"
#include "support/child_process.h"

// The reader's answer: a refusal is a failure of the test, which goes on with an empty answer.
template <class T>
T Must(const image_facts::Read<T>& read) {
    if (!read.value) ADD_FAILURE() << "the image reader refused: " << read.refusal;
    return read.value.value_or(T{});
}

// The variable's value: the files a check is given come by the environment. One unset fails
// the test.
std::string Given(const char* variable);
// The variable's value, or "" where it is unset: what a check may be given or not.
std::string GivenIfAny(const char* variable);
// The variable's colon-separated list; none where it is unset.
std::vector<std::string> GivenList(const char* variable);
// ARRAY_DEMO_WINDOWS_BUILDS: the folders of the Windows builds to read, colon-separated.
std::vector<std::string> GivenBuilds();

// Whether the child exited with `status`; where not, how it ended.
testing::AssertionResult ExitedWith(const Ending& ending, int status);

// Copies read through the image reader, so that a failed read fails: the first `size` bytes
// of `from`; `from` with the bytes at `at` replaced.
void CutCopy(const std::string& from, std::uint64_t size, const std::string& to);
void ChangedCopy(const std::string& from, std::uint64_t at, const std::vector<unsigned char>& bytes,
                 const std::string& to);
void WriteFile(const std::string& path, const std::string& text);
// The little-endian word at `at` of the file's bytes.
std::uint64_t WordAt(const std::vector<unsigned char>& bytes, std::uint64_t at);
// A text file's contents, read by the image reader.
std::string TextOf(const std::string& path);

// A program's exit status (-1: it did not exit), run with no shell between.
int ToolStatus(std::vector<std::string> command);
// cmake/windows-machines.txt's field of the machine's row, through tools/table.
std::string MachineField(const std::string& machine, const std::string& field);

std::string Hex(std::uint64_t value);                       // 0x and lowercase digits
std::string Joined(const std::vector<std::string>& words);  // a blank between each two

// Each check's faults in what it is given: none, where it passes.
using Faults = std::vector<std::string>;
Faults PeFormFaults(const std::string& exe, const std::string& version);
Faults NoConstructorsFaults(const std::string& exe);
Faults NoCLibraryFaults(const std::string& elf);
Faults UnwindTablesFaults(const std::string& exe);
Faults PdbFaults(const std::string& exe);
Faults DwarfFaults(const std::string& exe);
Faults ReaderFaults(const std::string& build);
Faults AddedSectionFaults(const std::string& elf);
// Each case is a query's words, which must be refused for the file it names.
Faults RefusalFaults(const std::vector<std::vector<std::string>>& cases);
// The cases of a file of them, a line each, its words tab-separated.
std::vector<std::vector<std::string>> CasesIn(const std::string& path);

// A 64-bit Windows image, x86-64 or ARM64, carries a function-table entry (.pdata, with its
// unwind data in .xdata) for every routine that calls another, as both calling conventions
// require: Windows' exception dispatch, debuggers, crash dumps and profilers walk the stack by
// them. Every call instruction of the image's code must lie within an entry's range. ARM64's
// calls are read from the image's words; x86-64's, whose instructions have no fixed length,
// from objdump's disassembly.
#include <gtest/gtest.h>

#include <sstream>

#include "image_facts.h"
#include "images/image_files.h"
#include "support/child_process.h"

namespace {

std::vector<std::uint64_t> X86Calls(const std::string& exe) {
    std::istringstream lines(ToolOutput({"objdump", "-d", "--no-show-raw-insn", exe}));
    std::vector<std::uint64_t> calls;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, instruction;
        fields >> address >> instruction;
        if (instruction.starts_with("call") && address.ends_with(':'))
            calls.push_back(std::stoull(address, nullptr, 16));
    }
    return calls;
}

}  // namespace

Faults UnwindTablesFaults(const std::string& exe) {
    const std::vector<image_facts::Range> table = Must(image_facts::FunctionTableOf(exe));
    const bool arm64 = Must(image_facts::HeadersOf(exe)).machine == "arm64";
    const std::vector<std::uint64_t> calls =
        arm64 ? Must(image_facts::CallsOf(exe)) : X86Calls(exe);
    if (calls.empty()) return {"no call instructions found"};
    Faults faults;
    for (const std::uint64_t call : calls) {
        bool covered = false;
        for (const auto& [begin, end] : table) covered = covered || (call >= begin && call < end);
        if (!covered)
            faults.push_back("the call at " + Hex(call) + " lies in no function-table entry");
    }
    if (!faults.empty())
        faults.push_back(std::to_string(faults.size()) + " of " + std::to_string(calls.size()) +
                         " calls lie in no function-table entry");
    return faults;
}

TEST(UnwindTables, EveryCallLiesInAnEntry) {
    EXPECT_EQ(UnwindTablesFaults(Given("ARRAY_DEMO_IMAGE")), Faults{});
}

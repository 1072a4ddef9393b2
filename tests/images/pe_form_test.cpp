// A Windows build with no C runtime is a console executable for i386 (PE32, the product), x86-64
// or ARM64 (PE32+) with an entry of its own: KERNEL32.dll is its only DLL, and the services of
// its machine's row of cmake/windows-machines.txt are all it imports (the console's, and on
// x86-64 the system unwinder's, which its report's backtrace walks with). It carries what
// Windows' own tools give an executable: the image flags, a version resource of its version
// and an application manifest that runs it as its invoker on Windows Vista to 11.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "image_facts.h"
#include "images/image_files.h"

namespace {

bool Has(const std::vector<std::string>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The image's runs of UTF-16LE text, of four printable characters or more (as `strings -el`
// finds them): the version resource's keys and values among them.
std::vector<std::string> WideTexts(const std::vector<unsigned char>& bytes) {
    std::vector<std::string> texts;
    std::string run;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const unsigned char c = bytes[at];
        if (bytes[at + 1] == 0 && ((c >= 0x20 && c < 0x7F) || c == '\t')) {
            run += static_cast<char>(c);
            continue;
        }
        if (run.size() >= 4) texts.push_back(run);
        run.clear();
    }
    if (run.size() >= 4) texts.push_back(run);
    return texts;
}

// Whether `key` is followed by `value` among the texts (any value, where none is given).
bool Keyed(const std::vector<std::string>& texts, std::string_view key, const char* value) {
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i] == key && (value == nullptr || texts[i + 1] == value)) return true;
    return false;
}

void FormFaults(const image_facts::Headers& headers, Faults& faults) {
    const std::string kind = headers.machine + " " + headers.magic;
    if (kind == "i386 PE32") {
        if (!Has(headers.flags, "NO_SEH"))
            faults.push_back("not marked as installing no exception handlers");
    } else if (kind == "x86-64 PE32+" || kind == "arm64 PE32+") {
        if (!Has(headers.flags, "HIGH_ENTROPY_VA"))
            faults.push_back("not marked for high-entropy addresses");
    } else {
        faults.push_back("neither a PE32 for i386 nor a PE32+ for x86-64 or ARM64: " + kind);
    }
    if (headers.subsystem != 3)
        faults.push_back("not a console executable: subsystem " +
                         std::to_string(headers.subsystem));
    for (const char* flag : {"DYNAMIC_BASE", "NX_COMPAT", "TERMINAL_SERVER_AWARE"})
        if (!Has(headers.flags, flag)) faults.push_back(std::string("not marked ") + flag);
    if (Joined(headers.resourceTypes) != "16 24")  // version, manifest
        faults.push_back("resource types: " + Joined(headers.resourceTypes));
}

void ResourceFaults(const std::string& exe, const std::string& version, Faults& faults) {
    const std::vector<unsigned char> bytes = Must(image_facts::BytesOf(exe));
    const std::vector<std::string> wide = WideTexts(bytes);
    for (const char* field : {"FileVersion", "ProductVersion"})
        if (!Keyed(wide, field, version.c_str()))
            faults.push_back(std::string(field) + " is not " + version);
    for (const char* field :
         {"FileDescription", "ProductName", "OriginalFilename", "InternalName", "LegalCopyright"})
        if (!Keyed(wide, field, nullptr)) faults.push_back(std::string("no ") + field);
    if (!Keyed(wide, "OriginalFilename", "array-demo.exe"))
        faults.push_back("OriginalFilename is not array-demo.exe");
    // The manifest is plain text in the image.
    const std::string text(bytes.begin(), bytes.end());
    if (text.find("requestedExecutionLevel level=\"asInvoker\"") == std::string::npos)
        faults.push_back("manifest: not asInvoker");
    for (const char* id :
         {"e2011457-1546-43c5-a5fe-008deee3d3f0", "35138b9a-5d96-4fbd-8e2d-a2440225f93a",
          "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38", "1f676c76-80e1-4239-95bb-83d0f6d0da78",
          "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
        if (text.find("supportedOS Id=\"{" + std::string(id) + "}\"") == std::string::npos)
            faults.push_back(std::string("manifest: no supportedOS ") + id);
}

}  // namespace

Faults PeFormFaults(const std::string& exe, const std::string& version) {
    Faults faults;
    const image_facts::Headers headers = Must(image_facts::HeadersOf(exe));
    FormFaults(headers, faults);
    const image_facts::Imports imports = Must(image_facts::ImportsOf(exe));
    if (Joined(imports.dlls) != "KERNEL32.dll")
        faults.push_back("needs DLLs: " + Joined(imports.dlls));
    if (Joined(imports.services) != MachineField(headers.machine, "imports"))
        faults.push_back("imports: " + Joined(imports.services));
    ResourceFaults(exe, version, faults);
    return faults;
}

TEST(PeForm, IsAConsoleExecutableOfItsOwn) {
    EXPECT_EQ(PeFormFaults(Given("ARRAY_DEMO_IMAGE"), Given("ARRAY_DEMO_VERSION")), Faults{});
}

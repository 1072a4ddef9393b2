// The install rules put each part where the system's conventions say: the build ARRAY_DEMO_BUILD,
// installed by ARRAY_DEMO_CMAKE into a scratch folder, has there the program, which may be run,
// its documents and its manual page, each with something in it, the manual page filled in (no
// @NAME@ of its template left).
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "images/image_files.h"
#include "support/child_process.h"

namespace {

const char* const Parts[] = {"bin/array-demo", "share/doc/array-demo/README.md",
                             "share/doc/array-demo/LICENSE", "share/man/man1/array-demo.1"};

// The line of `text` around `at`.
std::string LineAround(const std::string& text, std::size_t at) {
    const std::size_t before = text.rfind('\n', at);
    const std::size_t begin = before == std::string::npos ? 0 : before + 1;
    return text.substr(begin, text.find('\n', at) - begin);
}

TEST(InstallRules, PutEachPartWhereItBelongs) {
    Scratch prefix;
    const ToolRun install = RunTool({Given("ARRAY_DEMO_CMAKE"), "--install",
                                     Given("ARRAY_DEMO_BUILD"), "--prefix", prefix.path()});
    ASSERT_TRUE(ExitedWith(install.ending, 0)) << "cmake --install: " << install.errors;
    for (const char* part : Parts)
        EXPECT_NE(TextOf(prefix.path() + "/" + part), "") << part << " is missing or empty";
    EXPECT_EQ(access((prefix.path() + "/bin/array-demo").c_str(), X_OK), 0)
        << "bin/array-demo may not be run";
    const std::string manual = TextOf(prefix.path() + "/share/man/man1/array-demo.1");
    const std::size_t placeholder = manual.find('@');
    EXPECT_EQ(placeholder, std::string::npos)
        << "the manual page has a placeholder left: " << LineAround(manual, placeholder);
}

}  // namespace

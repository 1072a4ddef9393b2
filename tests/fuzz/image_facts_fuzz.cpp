// The image reader under libFuzzer: every query on one file of the fuzzer's bytes. A refusal is
// an answer; a crash, a read out of bounds or undefined behaviour is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "image_facts.h"
#include "image_facts_queries.h"

namespace {

struct Refused {};

[[noreturn]] void Refuse() { throw Refused{}; }

std::string input;  // the file the queries read

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* folder = std::getenv("TMPDIR");
    input = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
            "/image_facts_fuzz." + std::to_string(getpid());
    imageFactsRefusal = Refuse;
    // The answers are not looked at.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    for (std::vector<std::string> words : imageFactsQueries) {
        std::vector<char*> argv = QueryArguments(words, input);
        try {
            ImageFacts(static_cast<int>(argv.size() - 1), argv.data());
        } catch (const Refused&) {
        }
    }
    std::remove(input.c_str());
    return 0;
}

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

std::string input;  // the file the queries read

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* folder = std::getenv("TMPDIR");
    input = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
            "/image_facts_fuzz." + std::to_string(getpid());
    // The answers are not looked at.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    for (const std::vector<std::string>& words : imageFactsQueries) {
        const image_facts::Read<std::string> answer = image_facts::Answer(QueryOn(words, input));
        if (answer.value) std::fputs(answer.value->c_str(), stdout);
    }
    std::remove(input.c_str());
    return 0;
}

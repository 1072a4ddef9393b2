// Runs programs in alternation, standard output on /dev/null, and prints for each the median
// wall time of a complete run and its median count of minor page faults:
//   wall_time ROUNDS PROGRAM...
// Output, one line a program: median_us minor_faults
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double microseconds;
    long minorFaults;
};

Sample RunOnce(const char* program, const posix_spawn_file_actions_t& actions) {
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, &actions, nullptr, argv, environ) != 0) std::exit(2);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(3);
    return {std::chrono::duration<double, std::micro>(end - start).count(), usage.ru_minflt};
}

template <typename Field>
double Median(std::vector<Sample> samples, Field field) {
    std::sort(samples.begin(), samples.end(),
              [&](const Sample& a, const Sample& b) { return field(a) < field(b); });
    const std::size_t n = samples.size();
    return n % 2 == 1 ? field(samples[n / 2])
                      : (field(samples[n / 2 - 1]) + field(samples[n / 2])) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A median needs at least one sample of each program.
    char* end = nullptr;
    const long rounds = argc < 3 ? 0 : std::strtol(argv[1], &end, 10);
    if (rounds < 1 || rounds > 1000000 || *end != '\0') {
        std::fprintf(stderr, "usage: wall_time ROUNDS PROGRAM... (ROUNDS from 1 to 1000000)\n");
        return 2;
    }
    const int programs = argc - 2;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::vector<Sample>> samples(static_cast<std::size_t>(programs));
    for (long round = 0; round < rounds; ++round) {
        // Each round starts with the next program, so that none gains from its place.
        for (int i = 0; i < programs; ++i) {
            const auto p = static_cast<int>((round + i) % programs);
            samples[static_cast<std::size_t>(p)].push_back(RunOnce(argv[2 + p], actions));
        }
    }
    const auto time = [](const Sample& s) { return s.microseconds; };
    const auto faults = [](const Sample& s) { return static_cast<double>(s.minorFaults); };
    for (const auto& runs : samples)
        std::printf("%.1f %.0f\n", Median(runs, time), Median(runs, faults));
    return 0;
}

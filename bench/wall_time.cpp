// Runs two programs in alternation, standard output on /dev/null, and prints the median wall
// time of a complete run of each and their median peak resident memory:
//   wall_time ROUNDS PROGRAM_A PROGRAM_B
// Output, one line: median_us_a median_us_b max_rss_kib_a max_rss_kib_b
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
    long maxRssKib;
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
    return {std::chrono::duration<double, std::micro>(end - start).count(), usage.ru_maxrss};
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: wall_time ROUNDS PROGRAM_A PROGRAM_B\n");
        return 1;
    }
    const int rounds = std::atoi(argv[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<Sample> a, b;
    for (int round = 0; round < rounds; ++round) {
        // Each round swaps which goes first, so neither gains from running second.
        if (round % 2 == 0) {
            a.push_back(RunOnce(argv[2], actions));
            b.push_back(RunOnce(argv[3], actions));
        } else {
            b.push_back(RunOnce(argv[3], actions));
            a.push_back(RunOnce(argv[2], actions));
        }
    }
    const auto time = [](const Sample& s) { return s.microseconds; };
    const auto rss = [](const Sample& s) { return static_cast<double>(s.maxRssKib); };
    std::printf("%.1f %.1f %.0f %.0f\n", Median(a, time), Median(b, time), Median(a, rss),
                Median(b, rss));
    return 0;
}

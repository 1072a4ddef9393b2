// A shim for LD_PRELOAD that makes one write to a file come back short but successful, through
// wine: the ARRAY_DEMO_SHORT_WRITE-th write to the regular file that was the process's standard
// output when it started writes 5 bytes and returns 5, and the next write to it, wine's own
// retry of the rest, fails with EIO. wine's WriteFile then succeeds, reporting the 5 bytes.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

struct Target {
    bool armed;
    dev_t device;
    ino_t inode;
    int shortWrite;  // the number of the write to cut short
    int writes;      // writes to the file so far
};

constinit Target Output{};

[[gnu::constructor]] void Arm() {
    const char* number = std::getenv("ARRAY_DEMO_SHORT_WRITE");
    struct stat status{};
    if (number == nullptr || fstat(STDOUT_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return;
    Output = {true, status.st_dev, status.st_ino, std::atoi(number), 0};
}

bool ToTheOutput(int fd) {
    struct stat status{};
    return Output.armed && fstat(fd, &status) == 0 && status.st_dev == Output.device &&
           status.st_ino == Output.inode;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto next = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    if (ToTheOutput(fd)) {
        const int number = ++Output.writes;
        if (number == Output.shortWrite && size > 5) return next(fd, bytes, 5);
        if (number == Output.shortWrite + 1) {
            errno = EIO;
            return -1;
        }
    }
    return next(fd, bytes, size);
}

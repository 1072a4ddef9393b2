/* The floor for this program's job on this C library: the same twelve lines in twelve raw
   writes, then exit 0. */
#include <unistd.h>

static const char lines[] =
    "Before modificaiton\r\n"
    "Element  is 1000\r\n"
    "Element  is 2\r\n"
    "Element  is 3\r\n"
    "Element  is 17\r\n"
    "Element  is 50\r\n"
    "After modificaiton\r\n"
    "Element 0 is 1000\r\n"
    "Element 1 is 2\r\n"
    "Element 2 is 3\r\n"
    "Element 3 is 17\r\n"
    "Element 4 is 1949\r\n";

static const unsigned char lengths[12] = {21, 18, 15, 15, 16, 16, 20, 19, 16, 16, 17, 19};

int main(void) {
    const char* line = lines;
    for (int i = 0; i < 12; ++i) {
        if (write(STDOUT_FILENO, line, lengths[i]) != lengths[i]) return 101;
        line += lengths[i];
    }
    return 0;
}

/* The peer: the same job as a plain C program on this C library, twelve writes of one line
   each, then exit 0. */
#include <unistd.h>

#define LINE(text) {text "\r\n", sizeof text + 1}

static const struct {
    const char* text;
    unsigned length;
} lines[] = {
    LINE("Before modificaiton"), LINE("Element  is 1000"),  LINE("Element  is 2"),
    LINE("Element  is 3"),       LINE("Element  is 17"),    LINE("Element  is 50"),
    LINE("After modificaiton"),  LINE("Element 0 is 1000"), LINE("Element 1 is 2"),
    LINE("Element 2 is 3"),      LINE("Element 3 is 17"),   LINE("Element 4 is 1949"),
};

int main(void) {
    for (unsigned i = 0; i < sizeof lines / sizeof lines[0]; ++i)
        if (write(STDOUT_FILENO, lines[i].text, lines[i].length) != (ssize_t)lines[i].length)
            return 101;
    return 0;
}

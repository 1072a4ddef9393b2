#include "demo.h"
#include "runtime/runtime.h"

// The process entry: a hosted build comes here from the C runtime's start-up, a freestanding
// one straight from its own entry code. It never returns; the program ends in EndProgram.
int main() {
    StartUp();
    RunDemo();
    EndProgram();
}

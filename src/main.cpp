#include "console/runtime.h"
#include "demo.h"

int main() {
    StartUp(__builtin_frame_address(0));
    RunDemo();
    EndProgram();
}

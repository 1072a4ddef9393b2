#include "demo.h"

#include "runtime/runtime.h"

constinit NumberTable Numbers{1000, 2, 3, 17, 50};
constinit std::int16_t CurrentElement = 0;
constinit std::int16_t ElementIndex = 0;

// Every output operation is followed at once by its check, so that a failed line stops the
// run right there and the report points into this routine.
void RunDemo() {
    WriteText(ProgramOutput, "Before modificaiton");
    CheckIo();
    EndLine(ProgramOutput);
    CheckIo();
    for (const std::int16_t element : Numbers) {
        CurrentElement = element;
        WriteText(ProgramOutput, "Element  is ");
        CheckIo();
        WriteInteger(ProgramOutput, CurrentElement);
        CheckIo();
        EndLine(ProgramOutput);
        CheckIo();
    }

    ModifyElement(Numbers, 4, 5);

    WriteText(ProgramOutput, "After modificaiton");
    CheckIo();
    EndLine(ProgramOutput);
    CheckIo();
    for (std::int16_t index = 0; index < static_cast<std::int16_t>(Numbers.size()); ++index) {
        ElementIndex = index;  // keeps its last value, 4, like CurrentElement keeps 50
        WriteText(ProgramOutput, "Element ");
        CheckIo();
        WriteInteger(ProgramOutput, ElementIndex);
        CheckIo();
        WriteText(ProgramOutput, " is ");
        CheckIo();
        WriteInteger(ProgramOutput, Numbers[static_cast<std::size_t>(ElementIndex)]);
        CheckIo();
        EndLine(ProgramOutput);
        CheckIo();
    }
}

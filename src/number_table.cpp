/*
 * Replaces one table element, or prints a checked line instead.
 */
#include "number_table.h"

#include "runtime/runtime.h"

void ModifyElement(NumberTable& table, std::int16_t index, std::int16_t bound) {
    const bool inTable = index >= 0 && static_cast<std::size_t>(index) < table.size();
    // With index 7 and bound 10, the table's size of 5 still refuses the store.
    if (index < bound && inTable) {
        table[static_cast<std::size_t>(index)] = NewElementValue;
        return;
    }
    WriteText(ProgramOutput, " index is out of bounds");
    CheckIo();
    EndLine(ProgramOutput);
    CheckIo();
}

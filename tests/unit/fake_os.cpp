/*
 * Keeps the system layer in memory: console code writes through OsWrite into Fake, and tests
 * script Fake beforehand and read it afterwards. ResetConsole wipes that script, so it must come
 * first.
 */
#include "fake_os.h"

#include <unistd.h>

#include "console/console_text.h"
#include "runtime/runtime.h"

FakeOs Fake;

void ResetConsole() {
    Fake = {};
    IoResult = 0;
    ExitStatus = 0;
    RuntimeError = {};
    OpenConsoleText(ProgramOutput, OsStandardOutput());
    OpenConsoleText(ReportOutput, OsStandardOutput());
}

void OsStartUp() {}

OsHandle OsStandardOutput() { return 1; }

bool OsWrite(OsHandle, const char* bytes, std::uint32_t size, std::uint64_t& written) {
    Fake.writeSizes.push_back(size);
    // The size is recorded before this, so the first write counts as 1 and a troubledWrite of 0
    // matches none.
    const bool troubled = static_cast<int>(Fake.writeSizes.size()) == Fake.troubledWrite;
    written = size;
    if (troubled && Fake.trouble == Trouble::Fails) written = 0;
    if (troubled && Fake.trouble == Trouble::Short) written = size / 2;
    if (troubled && Fake.trouble == Trouble::Nothing) written = 0;
    Fake.output.append(bytes, static_cast<std::size_t>(written));
    // Set only after the append, which would otherwise read 2^32 bytes past the caller's data.
    if (troubled && Fake.trouble == Trouble::Overlong) written = size + (std::uint64_t{1} << 32);
    return !(troubled && Fake.trouble == Trouble::Fails);
}

bool OsConsoleOutputCodePage(OsHandle, std::uint32_t& codePage) {
    codePage = Fake.codePage;
    return Fake.console;
}

// The unit tests are linked position-dependent: their code lies where their symbol table says.
std::uintptr_t OsCodeAddressBias() { return 0; }

// Death tests read what the stopped program wrote from its standard error.
void OsExit(std::uint32_t status) {
    const ssize_t ignored = write(STDERR_FILENO, Fake.output.data(), Fake.output.size());
    static_cast<void>(ignored);
    // _exit skips exit handlers and stdio flushing, so ending adds no output of its own.
    _exit(static_cast<int>(status));
}

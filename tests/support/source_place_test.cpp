// The symbolizer's answers, as Debian 12's llvm-symbolizer 14 and Debian 13's 19 give them, read
// into the place a test compares: the routine the code lies in, its file and line.
#include "source_place.h"

#include <gtest/gtest.h>

namespace {

struct Answer {
    const char* what;
    // Held as text rather than as parsed JSON, so that a case can also be something no parser
    // accepts, such as the empty answer or the one cut short.
    const char* json;
    // The function is expected without its parameter list: "RunDemo()" in the answer becomes
    // "RunDemo" here.
    SourcePlace place;
};

const Answer Answers[] = {
    {"14, DWARF",
     R"j([{"Address":"0x401fa8","ModuleName":"build/test/array-demo","Symbol":[{"Column":16,)j"
     R"j("Discriminator":0,"FileName":"/work/main/src/demo.cpp","FunctionName":"RunDemo()",)j"
     R"j("Line":23,"StartAddress":"0x401ed0","StartFileName":"/work/main/src/demo.cpp",)j"
     R"j("StartLine":11}]}])j",
     {"RunDemo", "/work/main/src/demo.cpp", 23}},
    {"14, DWARF, a routine inlined at the address",
     R"j([{"Address":"0x401ed4","ModuleName":"build/test/array-demo","Symbol":[{"Column":75,)j"
     R"j("Discriminator":0,"FileName":"/work/main/src/console/console_text.h","FunctionName":)j"
     R"j("WriteText(ConsoleText&, TextLiteral)","Line":64,"StartAddress":"","StartFileName":)j"
     R"j("/work/main/src/console/console_text.h","StartLine":64},{"Column":14,"Discriminator":0,)j"
     R"j("FileName":"/work/main/src/demo.cpp","FunctionName":"RunDemo()","Line":12,)j"
     R"j("StartAddress":"0x401ed0","StartFileName":"/work/main/src/demo.cpp","StartLine":11}]}])j",
     {"RunDemo", "/work/main/src/demo.cpp", 12}},
    {"14, PDB",
     R"j([{"Address":"0x401c7f","ModuleName":"build/windows-clang-i686/array-demo.exe","Symbol":)j"
     R"j([{"Column":0,"Discriminator":0,"FileName":"/work/main/src/demo.cpp","FunctionName":)j"
     R"j("RunDemo","Line":23,"StartAddress":"","StartFileName":"","StartLine":0}]}])j",
     {"RunDemo", "/work/main/src/demo.cpp", 23}},
    {"14, an address in no routine",
     R"j([{"Address":"0x10","ModuleName":"build/test/array-demo","Symbol":[{"Column":0,)j"
     R"j("Discriminator":0,"FileName":"","FunctionName":"","Line":0,"StartAddress":"",)j"
     R"j("StartFileName":"","StartLine":0}]}])j",
     {}},
    {"14, no such file",
     R"j([{"Address":"0x10","Error":{"Message":"No such file or directory"},"ModuleName":)j"
     R"j("/nonexistent"}])j",
     {}},
    {"19, DWARF, a routine inlined at the address",
     R"j([{"Address":"0x402094","ModuleName":"build/release/array-demo","Symbol":[{"Column":75,)j"
     R"j("Discriminator":0,"FileName":"/root/array-demo/src/console/console_text.h",)j"
     R"j("FunctionName":"WriteText(ConsoleText&, TextLiteral)","Line":64,"StartAddress":"",)j"
     R"j("StartFileName":"/root/array-demo/src/console/console_text.h","StartLine":64},)j"
     R"j({"Column":14,"Discriminator":0,"FileName":"/root/array-demo/src/demo.cpp",)j"
     R"j("FunctionName":"RunDemo()","Line":12,"StartAddress":"0x402090","StartFileName":)j"
     R"j("/root/array-demo/src/demo.cpp","StartLine":11}]}])j",
     {"RunDemo", "/root/array-demo/src/demo.cpp", 12}},
    {"19, DWARF",
     R"j([{"Address":"0x4020a0","ModuleName":"build/release/array-demo","Symbol":[{"Column":16,)j"
     R"j("Discriminator":0,"FileName":"/root/array-demo/src/demo.cpp","FunctionName":)j"
     R"j("RunDemo()","Line":11,"StartAddress":"0x402090","StartFileName":)j"
     R"j("/root/array-demo/src/demo.cpp","StartLine":11}]}])j",
     {"RunDemo", "/root/array-demo/src/demo.cpp", 11}},
    {"19, an address in no routine",
     R"j([{"Address":"0x10","ModuleName":"build/release/array-demo","Symbol":[{"Column":0,)j"
     R"j("Discriminator":0,"FileName":"","FunctionName":"","Line":0,"StartAddress":"",)j"
     R"j("StartFileName":"","StartLine":0}]}])j",
     {}},
    {"19, no such file",
     R"j({"Address":"0x0","Error":{"Message":"No such file or directory"},"ModuleName":)j"
     R"j("/nonexistent"})j",
     {}},
    {"a linkage name, as a PDB gives it",
     R"j([{"Address":"0x7","Symbol":[{"FileName":"a.cpp","FunctionName":"_Z7RunDemov","Line":7}]}])j",
     {"RunDemo", "a.cpp", 7}},
    {"escapes in a string",
     R"j([{"Address":"0x8","Symbol":[{"FileName":"C:\\src\\\"a\".cpp","FunctionName":"main","Line":8}]}])j",
     {"main", R"j(C:\src\"a".cpp)j", 8}},
    {"no answer at all", "", {}},
    {"an answer cut short", R"j([{"Address":"0x8","Symbol":[{"FileName":"a.cpp","Func)j", {}},
    {"a line that is no number",
     R"j([{"Address":"0x8","Symbol":[{"FileName":"a.cpp","FunctionName":"main","Line":"8"}]}])j",
     {}},
};

// Runs no symbolizer, since the answers are fixed text, so it needs no tool installed. The three
// parts are compared one by one with EXPECT, so a failure names the case and the part that
// differs, and the remaining cases still run.
TEST(SymbolizerAnswer, NamesTheRoutineTheCodeLiesInWithItsFileAndLine) {
    for (const Answer& answer : Answers) {
        // Parsing throws nothing on bad JSON: the text cut short becomes a discarded value, which
        // is no array and so gives the empty place.
        const SourcePlace place = PlaceInAnswer(answer.json);
        EXPECT_EQ(place.function, answer.place.function) << answer.what;
        EXPECT_EQ(place.file, answer.place.file) << answer.what;
        // An answer is turned down whole: where "Line" is the string "8", the good file and
        // function must not come through either, and the line stays 0.
        EXPECT_EQ(place.line, answer.place.line) << answer.what;
    }
}

}  // namespace

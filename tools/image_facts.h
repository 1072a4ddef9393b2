// The image reader's queries (image_facts.cpp says each), for its command and its fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>

// Answers the query of argv[1] on the files it names, on standard output; returns 0. A file it
// refuses is named on standard error and ends the process with status 1, after
// imageFactsRefusal, when set, which may leave by other means instead.
int ImageFacts(int argc, char** argv);

extern void (*imageFactsRefusal)();
// When set, told of every read of a file's bytes (its offset and size) before it is made: the
// tests cut files short within each of them.
extern void (*imageFactsRead)(std::uint64_t at, std::size_t size);

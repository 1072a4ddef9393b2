// What a terminal shows of the bytes written to it.
#pragma once

#include <string>
#include <vector>

// Its rows of text, each without the blanks at its end, without the empty rows below the last.
// It follows what wine's console writes to a terminal around the text: cursor moves (CUP, CUU,
// CUD, CUF, CUB, CHA), erasing to the line's end (EL) or of the whole screen (ED), and modes,
// colours and titles, which show nothing.
std::vector<std::string> Screen(const std::string& bytes);

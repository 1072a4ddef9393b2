// What a terminal shows of the bytes written to it.
#pragma once

#include <string>
#include <vector>

// Its rows of text, each without the blanks at its end, without the empty rows below the last,
// as tmux shows them in a pane of 200 columns and 50 rows: whatever wine's console writes
// around the text (cursor moves, erasing, modes, colours, titles) is the terminal's to follow.
std::vector<std::string> Screen(const std::string& bytes);

// F1: the help page, over the whole screen until a key is pressed. Its last
// line names the build (RAMFONT or disk-font).
#pragma once

#include <array>
#include <string_view>

namespace ruk {

class Editor;

struct HelpLine {
    int row;
    std::string_view text;  // Shift-JIS
};

// The lines of the page with their screen rows; rows 0 and 2 stay blank.
std::array<HelpLine, 10> help_lines();

// Clears the screen, shows the page, waits for a key and clears the screen
// again; the caller redraws the text rows.
void show_help(Editor& editor);

}  // namespace ruk

#include "app/command_line_help.h"

#include "screen/kanji_font.h"

#ifndef RUK_VERSION
#define RUK_VERSION "unknown"
#endif

namespace ruk {

std::string_view help_text() {
    return "Usage: ruk [--] FILE\n"
           "       ruk -h | --help | -V | --version\n"
           "\n"
           "Edits the Shift-JIS text FILE (up to 16,000 bytes), or begins it when it does\n"
           "not exist. Its base name is an 8.3 name (MEMO.TXT), in any directory; a file\n"
           "whose name begins with a dash is given as ./-NAME or after --.\n"
           "\n"
           "Keys:\n"
           "  F1 help page   F2 save   F3 quit   F4 learning on/off   F10 kana/direct\n"
           "  Ctrl+C copy line   Ctrl+D cut line   Ctrl+V paste line   Ctrl+I text size\n"
           "  Ctrl+T top   Ctrl+E end   Home/End line start/end   arrows, Page Up/Down\n"
           "  Ctrl+Z undo   Ctrl+Y or Ctrl+Shift+Z redo   Delete delete at the cursor\n"
           "Japanese input (kana mode): type romaji (nn or n' for a syllabic n); Space\n"
           "converts to kanji, Space/Up next/previous candidate, Left/Right shorter/longer\n"
           "reading, Enter commits; F7 or Tab katakana, F8 as typed, F9 full width,\n"
           "Esc cancels.\n"
           "\n"
           "The manual: man ruk\n";
}

std::string_view version_text() {
    return RamFontBuild ? "ruk " RUK_VERSION " (RAMFONT)\n" : "ruk " RUK_VERSION "\n";
}

}  // namespace ruk

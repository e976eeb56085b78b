/*
 * Holds the console texts as string literals joined at compile time, so the returned views stay
 * valid for the whole run and nothing is allocated. The help is written out by hand: a change to
 * the key bindings, the options or the size limit does not reach it by itself.
 */
#include "app/command_line_help.h"

#include "screen/kanji_font.h"

#ifndef RUK_VERSION
// A build that defines this must give a quoted string literal, because it is pasted between other
// literals below.
#define RUK_VERSION "unknown"
#endif

namespace ruk {

std::string_view help_text() {
    // Adjacent literals become one string, so each line needs its own \n; without it two lines run
    // together. The parser also takes spellings not listed here, such as sjis and cp932.
    return "Usage: ruk [--encoding=utf-8|shift-jis] [--] FILE\n"
           "       ruk -h | --help | -V | --version\n"
           "\n"
           "Edits the text FILE (up to 16,000 bytes as Shift-JIS), or begins it when it does\n"
           "not exist. Its base name is an 8.3 name (MEMO.TXT), in any directory; a file\n"
           "whose name begins with a dash is given as ./-NAME or after --.\n"
           "A Shift-JIS file is kept byte for byte. A UTF-8 file (one that begins with a\n"
           "byte-order mark, or is all UTF-8 with Japanese in it) is edited as Shift-JIS\n"
           "and saved as the UTF-8 it was, with its line ends; one that holds a character\n"
           "Shift-JIS lacks is not opened. --encoding decides instead of the bytes; a new\n"
           "file is Shift-JIS without it.\n"
           "\n"
           "Keys:\n"
           "  F1 help page   F2 save   F3 quit   F4 learning on/off   F10 kana/direct\n"
           "  Ctrl+C copy line   Ctrl+D cut line   Ctrl+V paste line   Ctrl+I text size\n"
           "  Ctrl+T top   Ctrl+E end   Home/End line start/end   arrows, Page Up/Down\n"
           "  Ctrl+Z undo   Ctrl+Y or Ctrl+Shift+Z redo   Delete delete at the cursor\n"
           "  Ctrl+F search   F5/Shift+F5 search again forward/back   Ctrl+R replace\n"
           "  (y, n, a for all, Esc at each match; Ctrl+Z takes the whole replace back)\n"
           "Japanese input (kana mode): type romaji (nn for a syllabic n; n' gives it and\n"
           "an apostrophe); Space converts to kanji, Space/Up next/previous candidate of\n"
           "the reading shown, Left/Right shorter/longer reading, Enter commits; F7 or Tab\n"
           "katakana, F8 as typed, F9 full width; Backspace takes back the last kana, Esc\n"
           "cancels.\n"
           "Your own words: F6 while composing or converting asks for a word for the\n"
           "reading (typed as text is, Enter registers it); Ctrl+X on one of them while\n"
           "converting removes it. They are kept in dic/user.dic in the data folder\n"
           "(~/.local/share/ruk), a Shift-JIS text file of lines \"reading /word/word/\".\n"
           "Pasting (the terminal's paste, or Shift+Insert and the middle button in the\n"
           "window) puts the desktop's text in at the cursor, as Shift-JIS.\n"
           "\n"
           "The manual: man ruk\n";
}

std::string_view version_text() {
    // Without a defined version this prints "ruk unknown", followed by " (RAMFONT)" in that build.
    // Keep the space between each literal and RUK_VERSION: written together, the name would be
    // read as a literal suffix and not expanded.
    return RamFontBuild ? "ruk " RUK_VERSION " (RAMFONT)\n" : "ruk " RUK_VERSION "\n";
}

}  // namespace ruk

// The questions of F2 and F3 on the status row, and the single answers they
// (and every pause for a key) read from the console.
#pragma once

#include <cstdint>

namespace ruk {

class Editor;

// The way every prompt and pause reads its key, once its question is on the
// screen: flush_keys first, so that nothing typed or pasted before the
// question showed can answer it, then read_console_char, then flush_keys
// again, which drops whatever the key left pending.
std::uint8_t read_answer(Editor& editor);

// F2: asks whether to save; y saves, n or Esc does not. When the file was
// changed on disk since it was loaded or saved, y asks again before it is
// overwritten. The status row is blank afterwards.
void save_prompt(Editor& editor);

// F3: true when the program should end. An unchanged text ends at once;
// otherwise y saves and ends (a failed save, or a file changed on disk that
// the user chose not to overwrite, stays, so the text is not lost),
// n ends without saving, Esc goes on editing.
bool quit_prompt(Editor& editor);

}  // namespace ruk

// Ctrl+I: the size of the text on the status row.
#pragma once

#include <cstdint>
#include <string>

namespace ruk {

class Editor;

// "【テキストサイズ = N : P%】" in Shift-JIS for a TextBuffer of stored length
// L (document bytes plus the end marker): N = L - 2, P = L * 100 / 16,000.
std::string text_size_report(std::uint16_t stored_length);

void show_text_size(Editor& editor);

}  // namespace ruk

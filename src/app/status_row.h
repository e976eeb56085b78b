// The status row below the text: messages, prompts and reports, each
// replacing whatever the row showed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ruk {

class Editor;

// A text of app_texts.h (Shift-JIS, NUL-terminated) as its bytes.
template <std::size_t N>
constexpr std::string_view sjis_text(const std::uint8_t (&text)[N]) {
    return {reinterpret_cast<const char*>(text), N - 1};
}

void show_status(Editor& editor, const std::uint8_t* bytes, int count);
void show_status(Editor& editor, std::string_view bytes);
void clear_status(Editor& editor);

}  // namespace ruk

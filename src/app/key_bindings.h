// The key bindings of the command loop: a fixed table of (character code,
// scan code) pairs. A binding matches only when both codes are equal, so
// Ctrl+I (0x09, 0x17) is the size report while Tab (0x09, 0x0F) is text.
#pragma once

#include <optional>
#include <span>

#include "platform/pc_keys.h"

namespace ruk {

enum class Command {
    help,
    save,
    quit,
    toggle_kana,
    toggle_learning,
    cursor_left,
    cursor_right,
    line_up,
    line_down,
    page_up,
    page_down,
    line_home,
    line_end,
    text_end,
    text_top,
    copy_line,
    cut_line,
    paste_line,
    text_size,
    delete_char,
    undo,
    redo,
    paste_text,
    search,
    search_forward,
    search_backward,
    replace,
};

struct KeyBinding {
    KeyEvent key;
    Command command;
};

std::span<const KeyBinding> key_bindings();

// The command of the first binding whose codes both equal the key's; nothing
// for a key that goes to handle_text_key.
std::optional<Command> find_binding(KeyEvent key);

}  // namespace ruk

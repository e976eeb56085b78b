#include "app/key_bindings.h"

#include <array>
#include <cstdint>

namespace ruk {

namespace {

// Every pair of codes differs.
constexpr std::array<KeyBinding, 27> Bindings{{
    {{0x00, 0x3B}, Command::help},             // F1
    {{0x00, 0x3C}, Command::save},             // F2
    {{0x00, 0x3D}, Command::quit},             // F3
    {{0x00, 0x44}, Command::toggle_kana},      // F10
    {{0x00, 0x3E}, Command::toggle_learning},  // F4
    {{0x00, 0x4B}, Command::cursor_left},      // Left
    {{0x00, 0x4D}, Command::cursor_right},     // Right
    {{0x00, 0x48}, Command::line_up},          // Up
    {{0x00, 0x50}, Command::line_down},        // Down
    {{0x00, 0x49}, Command::page_up},          // Page Up
    {{0x00, 0x51}, Command::page_down},        // Page Down
    {{0x00, 0x47}, Command::line_home},        // Home
    {{0x00, 0x4F}, Command::line_end},         // End
    {{0x05, 0x12}, Command::text_end},         // Ctrl+E
    {{0x14, 0x14}, Command::text_top},         // Ctrl+T
    {{0x03, 0x2E}, Command::copy_line},        // Ctrl+C
    {{0x04, 0x20}, Command::cut_line},         // Ctrl+D
    {{0x16, 0x2F}, Command::paste_line},       // Ctrl+V
    {{0x09, 0x17}, Command::text_size},        // Ctrl+I
    {{0x00, 0x53}, Command::delete_char},      // Delete
    {{0x1A, 0x2C}, Command::undo},             // Ctrl+Z
    {{0x19, 0x15}, Command::redo},             // Ctrl+Y (and Ctrl+Shift+Z where the host tells it)
    {{0x00, 0xFE}, Command::paste_text},       // text pasted from the desktop
    {{0x06, 0x21}, Command::search},           // Ctrl+F
    {{0x00, 0x3F}, Command::search_forward},   // F5
    {{0x00, 0x58}, Command::search_backward},  // Shift+F5
    {{0x12, 0x13}, Command::replace},          // Ctrl+R
}};

// The bindings by key, for a look-up without a search: a character code
// below 0x20 has at most one binding (its scan code and command), and a key
// without a character (code 0) is found by its scan code. A printable
// character, the most common key, is text at once.
struct BindingIndex {
    std::array<std::uint8_t, 32> control_scan{};      // the scan code bound with a code
    std::array<std::int8_t, 32> control_command{};    // its binding, -1 for none
    std::array<std::int8_t, 256> extended_command{};  // bindings of code 0 by scan code
};

constexpr BindingIndex make_index() {
    BindingIndex index;
    index.control_command.fill(-1);
    index.extended_command.fill(-1);
    for (std::size_t i = 0; i < Bindings.size(); ++i) {
        const KeyEvent key = Bindings[i].key;
        const auto binding = static_cast<std::int8_t>(i);
        if (key.ascii >= 0x20) throw "a binding of a printable character";
        if (key.ascii == 0) {
            index.extended_command[key.scan] = binding;
        } else {
            if (index.control_command[key.ascii] >= 0) throw "two bindings of one control code";
            index.control_scan[key.ascii] = key.scan;
            index.control_command[key.ascii] = binding;
        }
    }
    return index;
}

constexpr BindingIndex Index = make_index();

}  // namespace

std::span<const KeyBinding> key_bindings() {
    return Bindings;
}

std::optional<Command> find_binding(KeyEvent key) {
    if (key.ascii >= 0x20) return std::nullopt;
    int binding = -1;
    if (key.ascii == 0)
        binding = Index.extended_command[key.scan];
    else if (Index.control_scan[key.ascii] == key.scan)
        binding = Index.control_command[key.ascii];
    if (binding < 0) return std::nullopt;
    return Bindings[static_cast<std::size_t>(binding)].command;
}

}  // namespace ruk

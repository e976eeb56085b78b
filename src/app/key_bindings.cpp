#include "app/key_bindings.h"

#include <array>

namespace ruk {

namespace {

// In the order they are tested; all pairs differ, so the order changes nothing.
constexpr std::array<KeyBinding, 23> Bindings{{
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
}};

}  // namespace

std::span<const KeyBinding> key_bindings() {
    return Bindings;
}

std::optional<Command> find_binding(KeyEvent key) {
    for (const KeyBinding& binding : Bindings)
        if (binding.key.ascii == key.ascii && binding.key.scan == key.scan) return binding.command;
    return std::nullopt;
}

}  // namespace ruk

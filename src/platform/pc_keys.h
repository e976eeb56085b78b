// Keystrokes as the PC BIOS keyboard service reports them: a character code
// (0 for keys without one) and a set-1 scan code. Every host translates its
// input into these pairs for a US layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ruk {

struct KeyEvent {
    std::uint8_t ascii = 0;
    std::uint8_t scan = 0;
    friend constexpr bool operator==(KeyEvent, KeyEvent) = default;
};

namespace keys {
inline constexpr KeyEvent F1{0x00, 0x3B}, F2{0x00, 0x3C}, F3{0x00, 0x3D}, F4{0x00, 0x3E},
    F5{0x00, 0x3F}, F6{0x00, 0x40}, F7{0x00, 0x41}, F8{0x00, 0x42}, F9{0x00, 0x43}, F10{0x00, 0x44};
inline constexpr KeyEvent Left{0x00, 0x4B}, Right{0x00, 0x4D}, Up{0x00, 0x48}, Down{0x00, 0x50},
    PageUp{0x00, 0x49}, PageDown{0x00, 0x51}, Home{0x00, 0x47}, End{0x00, 0x4F}, Insert{0x00, 0x52},
    Delete{0x00, 0x53};
inline constexpr KeyEvent Esc{0x1B, 0x01}, Tab{0x09, 0x0F}, ShiftTab{0x00, 0x0F}, Enter{0x0D, 0x1C},
    Backspace{0x08, 0x0E}, CtrlBackspace{0x7F, 0x0E}, Space{0x20, 0x39}, ShiftF5{0x00, 0x58};
// No key of the PC: a host delivers text pasted from the desktop as this key,
// with the text itself from Platform::take_pasted_text.
inline constexpr KeyEvent Paste{0x00, 0xFE};
}  // namespace keys

// Scan code of the key that types `ascii` on a US keyboard (with Shift where
// needed), or 0 when no key types it.
std::uint8_t scan_code_for_char(std::uint8_t ascii);

// The key that types a printable character (0x20..0x7E).
KeyEvent key_for_char(std::uint8_t ascii);

// Ctrl+letter: character code 1..26 with the letter's scan code.
KeyEvent ctrl_key(char letter);

// Alt+letter: character code 0 with the letter's scan code.
KeyEvent alt_key(char letter);

// A key by its symbolic name, as written in key scripts: "F1".."F10", "Left",
// "Right", "Up", "Down", "PgUp", "PgDn", "Home", "End", "Ins", "Del", "Esc", "Tab",
// "S-Tab", "S-F5", "Enter", "BS", "C-BS", "Space", "C-a".."C-z", "M-a".."M-z",
// and "Paste" for keys::Paste.
std::optional<KeyEvent> key_named(std::string_view name);

}  // namespace ruk

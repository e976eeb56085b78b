// Keys by their position on the keyboard, as the PC BIOS keyboard service
// (interrupt 16h, function 0) reported them on a US keyboard: the set-1 scan
// code of the position and the character code the BIOS derives from it and
// the modifiers. Positions are USB HID usage IDs of the keyboard page, which
// SDL's scancodes and the browser's KeyboardEvent.code both name, so the
// window and the web page share this one table.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc_keys.h"

namespace ruk {

// USB HID usage IDs (keyboard/keypad page) of the keys the table knows.
namespace usb {
inline constexpr std::uint16_t A = 0x04, Z = 0x1D, Digit1 = 0x1E, Digit0 = 0x27, Enter = 0x28,
                               Escape = 0x29, Backspace = 0x2A, Tab = 0x2B, Space = 0x2C,
                               Minus = 0x2D, Equal = 0x2E, BracketLeft = 0x2F, BracketRight = 0x30,
                               Backslash = 0x31, Semicolon = 0x33, Quote = 0x34, Backquote = 0x35,
                               Comma = 0x36, Period = 0x37, Slash = 0x38, CapsLock = 0x39,
                               F1 = 0x3A, F10 = 0x43, F11 = 0x44, F12 = 0x45, Insert = 0x49,
                               Home = 0x4A, PageUp = 0x4B, Delete = 0x4C, End = 0x4D,
                               PageDown = 0x4E, ArrowRight = 0x4F, ArrowLeft = 0x50,
                               ArrowDown = 0x51, ArrowUp = 0x52, NumLock = 0x53,
                               KeypadDivide = 0x54, KeypadMultiply = 0x55, KeypadSubtract = 0x56,
                               KeypadAdd = 0x57, KeypadEnter = 0x58, Keypad1 = 0x59, Keypad9 = 0x61,
                               Keypad0 = 0x62, KeypadDecimal = 0x63;
}  // namespace usb

// The modifiers that matter.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool caps_lock = false;
    bool num_lock = false;
};

// Nothing for keys the BIOS function does not deliver: modifier keys alone,
// lock keys, F11 and F12, and the combinations that only the enhanced
// function 10h reports (Ctrl+Up, Alt+Enter, Ctrl+Tab, ...). Alt goes before
// Ctrl, and Ctrl before Shift, as in the BIOS.
std::optional<KeyEvent> pc_key_for_usage(std::uint16_t usage, KeyModifiers modifiers);

}  // namespace ruk

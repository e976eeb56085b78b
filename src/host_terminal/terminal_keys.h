// The keys a terminal names (arrows, function keys, ...) and the characters it
// reports with modifiers, turned into the pairs the PC BIOS keyboard service
// (interrupt 16h, function 0) delivers for a US keyboard. Combinations that
// function 0 does not deliver give nothing: the key is swallowed.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc_keys.h"

namespace ruk::term {

enum class NamedKey : std::uint8_t {
    up,
    down,
    left,
    right,
    home,
    end,
    page_up,
    page_down,
    insert,
    del,
    begin,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    tab,
    enter,
    backspace,
    escape,
};

struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

// The modifier parameter of xterm and kitty sequences: 1 + Shift 1 + Alt 2 +
// Ctrl 4 (higher bits, such as Super or the lock keys, are ignored).
Modifiers modifiers_from_parameter(int parameter);

std::optional<KeyEvent> pc_key(NamedKey key, Modifiers mods);

// A character key reported with modifiers (kitty `CSI k;m u`, xterm
// `CSI 27;m;k ~`, Esc-prefixed Alt). Characters outside ASCII give nothing.
std::optional<KeyEvent> pc_key_for_char(std::uint32_t code, Modifiers mods);

// One byte typed on a terminal in raw mode without any prefix: printable
// ASCII, the Ctrl characters, 0x7F as Backspace.
std::optional<KeyEvent> pc_key_for_byte(std::uint8_t byte);

}  // namespace ruk::term

// SDL key events as the PC BIOS keyboard service (interrupt 16h, function 0)
// reported them on a US keyboard: the set-1 scan code of the key's position
// and the character code the BIOS derives from it and the modifiers. The key's
// position decides, not the desktop's layout, as with a PC's US keyboard.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>

#include "platform/pc_keys.h"

namespace ruk {

// The modifiers that matter, from SDL's KMOD_* bits.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool caps_lock = false;
    bool num_lock = false;
    static KeyModifiers from_sdl(std::uint16_t mod);
};

// Nothing for keys the BIOS function does not deliver: modifier keys alone,
// lock keys, F11 and F12, and the combinations that only the enhanced
// function 10h reports (Ctrl+Up, Alt+Enter, Ctrl+Tab, ...). Alt goes before
// Ctrl, and Ctrl before Shift, as in the BIOS.
std::optional<KeyEvent> pc_key_for(SDL_Scancode scancode, KeyModifiers modifiers);

// Shift+Insert, the desktop's paste key, which the window takes for pasting
// the clipboard rather than as the PC's Insert.
bool pastes_clipboard(SDL_Scancode scancode, KeyModifiers modifiers);

}  // namespace ruk

// SDL key events as the PC BIOS keyboard service (interrupt 16h, function 0)
// reported them on a US keyboard. SDL's scancodes are the USB usage IDs of
// the key positions, so the shared table (host_common/usb_key_table.h)
// decides: the key's position, not the desktop's layout, as with a PC's US
// keyboard.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>

#include "host_common/usb_key_table.h"

namespace ruk {

// The modifiers that matter, from SDL's KMOD_* bits.
KeyModifiers modifiers_from_sdl(std::uint16_t mod);

// Nothing for keys the BIOS function does not deliver (see pc_key_for_usage).
std::optional<KeyEvent> pc_key_for(SDL_Scancode scancode, KeyModifiers modifiers);

// Shift+Insert, the desktop's paste key, which the window takes for pasting
// the clipboard rather than as the PC's Insert.
bool pastes_clipboard(SDL_Scancode scancode, KeyModifiers modifiers);

}  // namespace ruk

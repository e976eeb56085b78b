/*
 * Translates SDL's modifier bits and scancodes for the shared USB key table; the caller tests for
 * a paste first, since Shift+Insert would otherwise reach the table as a key.
 */
#include "host_window/sdl_keys.h"

namespace ruk {

// SDL numbers its scancodes by the USB usage IDs; the table relies on it.
static_assert(SDL_SCANCODE_A == usb::A && SDL_SCANCODE_Z == usb::Z &&
              SDL_SCANCODE_1 == usb::Digit1 && SDL_SCANCODE_0 == usb::Digit0 &&
              SDL_SCANCODE_RETURN == usb::Enter && SDL_SCANCODE_GRAVE == usb::Backquote &&
              SDL_SCANCODE_SLASH == usb::Slash && SDL_SCANCODE_F1 == usb::F1 &&
              SDL_SCANCODE_F10 == usb::F10 && SDL_SCANCODE_INSERT == usb::Insert &&
              SDL_SCANCODE_UP == usb::ArrowUp && SDL_SCANCODE_KP_DIVIDE == usb::KeypadDivide &&
              SDL_SCANCODE_KP_1 == usb::Keypad1 && SDL_SCANCODE_KP_0 == usb::Keypad0 &&
              SDL_SCANCODE_KP_PERIOD == usb::KeypadDecimal);

KeyModifiers modifiers_from_sdl(std::uint16_t mod) {
    KeyModifiers m;
    // The shift, Ctrl and Alt masks each hold a left and a right bit, so either key counts.
    m.shift = (mod & KMOD_SHIFT) != 0;
    m.ctrl = (mod & KMOD_CTRL) != 0;
    m.alt = (mod & KMOD_ALT) != 0;
    m.caps_lock = (mod & KMOD_CAPS) != 0;
    m.num_lock = (mod & KMOD_NUM) != 0;
    return m;
}

std::optional<KeyEvent> pc_key_for(SDL_Scancode scancode, KeyModifiers modifiers) {
    // Checked before the cast to 16 bits, which would wrap 65540 to 4, the A key.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return std::nullopt;
    return pc_key_for_usage(static_cast<std::uint16_t>(scancode), modifiers);
}

bool pastes_clipboard(SDL_Scancode scancode, KeyModifiers modifiers) {
    // Keypad 0 has its own scancode, so it never pastes, even with Num Lock off.
    return scancode == SDL_SCANCODE_INSERT && modifiers.shift && !modifiers.ctrl && !modifiers.alt;
}

}  // namespace ruk

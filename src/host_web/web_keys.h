// The browser's keys as the PC BIOS keyboard service reported them. A
// KeyboardEvent.code names a key's position by its USB usage, so the page uses
// the window's table (host_common/usb_key_table.h), with a few page-only
// changes for what a browser keeps to itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host_common/usb_key_table.h"

namespace ruk {

// The USB usage of a KeyboardEvent.code ("KeyA", "Digit1", "ArrowUp",
// "Numpad7", "F1", ...); nothing for codes the table does not know.
std::optional<std::uint16_t> usage_for_code(std::string_view code);

// The pair the page hands to the editor for a key, or nothing when the key
// belongs to the browser (the page then leaves the event alone). Page-only
// changes to the shared table:
//   Ctrl+Home is Ctrl+T (text top): a browser never gives Ctrl+T to a page.
//   Ctrl+Shift+V and Shift+Insert stay the browser's paste, which the page
//   turns into pasted text.
std::optional<KeyEvent> web_key_for(std::string_view code, KeyModifiers modifiers);

}  // namespace ruk

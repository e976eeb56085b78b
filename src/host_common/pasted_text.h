// Text between the editor and the desktop: pasted UTF-8 made the editor's
// Shift-JIS (CP932, through the Shift-JIS tables), and a line of the editor
// made UTF-8 for the desktop's clipboard.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace ruk {

// Shift-JIS 0x81AC, 〓: what a character without a Shift-JIS form becomes.
inline constexpr std::string_view GetaMark = "\x81\xAC";

// Pasted UTF-8 as Shift-JIS: LF, CR LF and CR become CR LF, TAB stays, every
// other control character (C0, DEL, C1) is dropped, and a character that
// Shift-JIS lacks, or a byte that is no UTF-8, becomes 〓 and is counted.
PastedText pasted_text_from_utf8(std::string_view utf8);

// A line of the editor for the desktop: CR LF as LF, TAB kept, other control
// bytes left out, codes without a character as U+FFFD.
std::string clipboard_utf8_from_sjis(std::string_view sjis);

}  // namespace ruk

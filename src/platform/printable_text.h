// Text from outside (a file name typed on the command line) made safe to
// print on a terminal, where a control byte would reach it as a command, or
// on the editor's own Shift-JIS screen.
#pragma once

#include <string>
#include <string_view>

namespace ruk {

// Printable ASCII and well-formed UTF-8 stay as they are; control bytes
// (below 0x20, 0x7F, and the C1 controls U+0080 to U+009F) and bytes that are
// not UTF-8 become "\xHH".
std::string printable_text(std::string_view text);

// The same for the status row, whose bytes are Shift-JIS: a UTF-8 character
// becomes its Shift-JIS code, or 〓 where Shift-JIS lacks it; the rest as
// printable_text has it.
std::string printable_sjis_text(std::string_view text);

}  // namespace ruk

// Text from outside (a file name typed on the command line) made safe to
// print on a terminal: a control byte would reach it as a command.
#pragma once

#include <string>
#include <string_view>

namespace ruk {

// Printable ASCII and well-formed UTF-8 stay as they are; control bytes
// (below 0x20, 0x7F, and the C1 controls U+0080 to U+009F) and bytes that are
// not UTF-8 become "\xHH".
std::string printable_text(std::string_view text);

}  // namespace ruk

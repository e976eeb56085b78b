// Shift-JIS (CP932) to UTF-8 and back for the hosts and the tests, through
// the Shift-JIS tables made at build time (sjis/unicode_codes.h), so that
// every host, the web page's too, converts the same. Single bytes below 0x20
// and 0x7F never come out as control characters: they map to fixed printable
// stand-ins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ruk {

// A code without a character becomes U+FFFD.
std::string sjis_to_utf8(std::string_view sjis);
// Text that cannot be written in Shift-JIS is an error: empty result.
std::string utf8_to_sjis(std::string_view utf8);

// The printable stand-in for a single control byte (0x00..0x1F, 0x7F).
std::string_view control_stand_in(std::uint8_t byte);

}  // namespace ruk

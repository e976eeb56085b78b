// The character classes that end a composition of one unit: a digit or
// symbol keyed first is finished at once, and the next consonant commits it.
#pragma once

#include <cstdint>
#include <string_view>

namespace ruk {

// A composition whose first key is one of these is a finished unit.
inline constexpr std::string_view UnitStartSet = "0123456789*+/-`\\,.[{";

// Keyed after a finished unit, one of these letters (either case) commits it
// first. Every letter but U: a u joins the unit instead (1 then u gives １う).
inline constexpr std::string_view UnitBreakSet = "ABCDEFGHIJKLMNOPQRSTVWXYZ";

constexpr bool in_set(std::string_view set, std::uint8_t c) {
    return c != 0 && set.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace ruk

// UTF-8 one character at a time, strictly: what a file or a name holds is
// read as the standard defines it (no overlong forms, no surrogates, nothing
// past U+10FFFF), so that what is read can be written back the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ruk {

struct Utf8Character {
    char32_t character = 0;
    std::size_t length_bytes = 0;  // 0: the bytes at that place are not UTF-8
};

// The character whose bytes begin at `at` (which lies inside `bytes`).
Utf8Character read_utf8(std::span<const std::uint8_t> bytes, std::size_t at);

// Appends the UTF-8 bytes of a character (up to U+10FFFF, no surrogate).
void append_utf8(std::string& out, char32_t character);

}  // namespace ruk

// Full-width forms: to_full_width over every byte value, and widen_string
// with its length limit.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <string>

#include "input/full_width.h"

namespace ruk {
namespace {

// The symbols with a full-width form, as position in FullWidthSymbolTable
// (code 0x8140 + position) and byte.
const std::map<int, int> SymbolPositions = {
    {0, 0x20},  {1, 0xA4},  {2, 0xA1},  {3, 0x2C},  {4, 0x2E},  {5, 0xA5},  {6, 0x3A},
    {7, 0x3B},  {8, 0x3F},  {9, 0x21},  {10, 0xDE}, {11, 0xDF}, {15, 0x5E}, {17, 0x5F},
    {27, 0xB0}, {30, 0x2F}, {32, 0x7E}, {34, 0x7C}, {37, 0x60}, {38, 0x27}, {40, 0x22},
    {41, 0x28}, {42, 0x29}, {45, 0x5B}, {46, 0x5D}, {47, 0x7B}, {48, 0x7D}, {53, 0xA2},
    {54, 0xA3}, {59, 0x2B}, {60, 0x2D}, {65, 0x3D}, {67, 0x3C}, {68, 0x3E}, {79, 0x5C},
    {80, 0x24}, {83, 0x25}, {84, 0x23}, {85, 0x26}, {86, 0x2A}, {87, 0x40},
};

// Positions that SymbolPositions does not list must hold 0x20, the same byte as the real space at
// position 0. A space therefore matches many entries, and only position 0 gives its right code,
// 0x8140.
TEST(FullWidth, SymbolTable) {
    // An assertion that stops the test, because the loop below indexes up to 87.
    ASSERT_EQ(FullWidthSymbolTable.size(), 88u);
    for (int i = 0; i < 88; ++i) {
        auto found = SymbolPositions.find(i);
        EXPECT_EQ(FullWidthSymbolTable[static_cast<std::size_t>(i)],
                  found == SymbolPositions.end() ? 0x20 : found->second)
            << "position " << i;
    }
}

TEST(FullWidth, EveryByteValue) {
    // The position map turned round, from byte to code. No byte is listed twice, so no entry
    // overwrites another: '-' (0x2D) at position 60 gives 0x8140 + 60 = 0x817C.
    std::map<int, int> symbol_code;
    for (auto [position, byte] : SymbolPositions) symbol_code[byte] = 0x8140 + position;
    for (int c = 0; c < 256; ++c) {
        // A byte that no branch below claims must come back as itself, still one byte.
        int expected = c;
        if (c >= 'A' && c <= 'Z')
            expected = 0x8260 + (c - 'A');
        else if (c >= 'a' && c <= 'z')
            expected = 0x8281 + (c - 'a');
        else if (c >= '0' && c <= '9')
            expected = 0x824F + (c - '0');
        else if (symbol_code.count(c))
            expected = symbol_code[c];
        EXPECT_EQ(to_full_width(static_cast<std::uint8_t>(c)), expected)
            << "byte 0x" << std::hex << c;
    }
    // Spot checks against codes written out: the full-width space, ｰ and －.
    EXPECT_EQ(to_full_width(0x20), 0x8140);
    EXPECT_EQ(to_full_width(0xB0), 0x815B);
    EXPECT_EQ(to_full_width('-'), 0x817C);
    EXPECT_EQ(to_full_width(0x7F), 0x7F);
}

// What widen_string returned, and the buffer's text up to its first NUL.
struct Widened {
    int result;
    std::string text;
};

// The capacity limits only the span that widen_string sees. The array behind it is always 80
// bytes, so s may have at most 79 bytes with its NUL still fitting.
Widened widen(const std::string& s, std::size_t capacity = 41) {
    std::array<std::uint8_t, 80> buffer{};
    std::memcpy(buffer.data(), s.c_str(), s.size() + 1);
    int result = widen_string(std::span<std::uint8_t>(buffer.data(), capacity));
    return {result, reinterpret_cast<const char*>(buffer.data())};
}

// The result counts the bytes of the input, not of the output: "Az9-" gives 4 though 8 bytes are
// written. 0 stands for a refusal, with the text unchanged, and for an empty string.
TEST(FullWidth, WidenString) {
    struct Case {
        const char* what;
        std::string in;
        int result;
        std::string out;
    };
    const std::string seventeen = "abcdefghijklmnopq";
    std::string seventeen_wide;
    // Valid for lower-case letters only: 'a' is 0x61, and 0x61 + 0x20 = 0x81 makes the code
    // 0x8281.
    for (char c : seventeen) seventeen_wide += std::string{'\x82', static_cast<char>(c + 0x20)};
    // The limit of 17 is separate from the capacity: 18 letters would need 37 bytes, which the
    // default 41 could hold, yet they are refused.
    const Case cases[] = {
        {"17 bytes are widened", seventeen, 17, seventeen_wide},
        {"18 bytes stay", seventeen + "r", 0, seventeen + "r"},
        {"empty", "", 0, ""},
        {"digits, letters and symbols", "Az9-", 4, "\x82\x60\x82\x9A\x82\x58\x81\x7C"},
        {"two-byte characters go over whole",
         "\x82\xA9\x82\xC8"
         "a",
         5, "\x82\xA9\x82\xC8\x82\x81"},
        // ア is 0x83 0x41: its second byte is the code of A.
        {"a second byte is never widened", "\x83\x41", 2, "\x83\x41"},
        {"a byte without a full-width form stays alone",
         "\x7F\x83\x41"
         "b",
         4, "\x7F\x83\x41\x82\x82"},
        {"half-width katakana punctuation", "\xA4\xA1\xA5\xDE\xDF\xB0\xA2\xA3", 8,
         "\x81\x41\x81\x42\x81\x45\x81\x4A\x81\x4B\x81\x5B\x81\x75\x81\x76"},
        {"a lead byte at the end", "a\x82", 2, "\x82\x81\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Widened w = widen(c.in);
        EXPECT_EQ(w.result, c.result);
        EXPECT_EQ(w.text, c.out);
    }
}

TEST(FullWidth, WidenStringKeepsToItsBuffer) {
    // "abc" needs 7 bytes widened: a buffer of 6 refuses, 7 takes it.
    EXPECT_EQ(widen("abc", 6).result, 0);
    EXPECT_EQ(widen("abc", 6).text, "abc");
    EXPECT_EQ(widen("abc", 7).result, 3);
    // No NUL within the buffer: nothing is read past it.
    EXPECT_EQ(widen("abcdef", 3).result, 0);
}

}  // namespace
}  // namespace ruk

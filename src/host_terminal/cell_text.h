// What the terminal is sent for each character cell the screen reader finds:
// UTF-8 text, and whether every terminal agrees on its width. Built once at
// start-up from iconv's CP932 table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ruk::term {

struct CellText {
    std::array<char, 4> bytes{};
    std::uint8_t length = 0;
    // True when every terminal gives the character the cells it should: one
    // for a half-width cell, two for a full-width one. East Asian Ambiguous
    // characters (Greek, Cyrillic, box drawing, ※ ...) and the control
    // stand-ins are not sure, so the painter places what follows them
    // explicitly.
    bool width_certain = false;

    std::string_view text() const { return {bytes.data(), length}; }
};

// Shown for a code without a character: a full-width geta mark, a half-width '?'.
inline constexpr std::string_view FullWidthPlaceholder = "\u3013";
inline constexpr std::string_view HalfWidthPlaceholder = "?";

class CellTextTable {
public:
    // Converts every single byte and every double-byte Shift-JIS code.
    CellTextTable();

    const CellText& half(std::uint8_t byte) const { return half_[byte]; }
    // A code outside the double-byte range gives the placeholder.
    const CellText& full(std::uint16_t sjis) const;

private:
    std::array<CellText, 256> half_{};
    std::vector<CellText> full_;  // lead 0x81..0x9F, 0xE0..0xFC by trail 0x40..0xFC
    CellText full_placeholder_;
};

// Code points the terminal draws two cells wide whatever its settings: the
// East Asian Wide and Fullwidth blocks that CP932 reaches.
bool is_surely_wide(std::uint32_t code_point);

}  // namespace ruk::term

// What the terminal is sent for each character cell the screen reader finds:
// UTF-8 text, and whether every terminal agrees on its width. The table is
// made at build time from iconv's CP932 table (cell_text_tool.cpp), so that
// start-up converts nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

// The double-byte codes of the table: lead 0x81..0x9F and 0xE0..0xFC, trail
// 0x40..0xFC.
inline constexpr int LeadByteCount = 31 + 29;
inline constexpr int TrailByteCount = 0xFD - 0x40;
inline constexpr int lead_byte_index(int lead) {
    if (lead >= 0x81 && lead <= 0x9F) return lead - 0x81;
    if (lead >= 0xE0 && lead <= 0xFC) return lead - 0xE0 + 31;
    return -1;
}

// Made at build time (the generated cell_text_table.cpp).
extern const std::array<CellText, 256> HalfCellTexts;
extern const std::array<CellText, LeadByteCount * TrailByteCount> FullCellTexts;
extern const CellText FullPlaceholderText;

class CellTextTable {
  public:
    const CellText& half(std::uint8_t byte) const { return HalfCellTexts[byte]; }
    // A code outside the double-byte range gives the placeholder.
    const CellText& full(std::uint16_t sjis) const {
        const int li = lead_byte_index(sjis >> 8);
        const int trail = sjis & 0xFF;
        if (li < 0 || trail < 0x40 || trail > 0xFC) return FullPlaceholderText;
        return FullCellTexts[static_cast<std::size_t>(li * TrailByteCount + (trail - 0x40))];
    }
};

// Code points the terminal draws two cells wide whatever its settings: the
// East Asian Wide and Fullwidth blocks that CP932 reaches.
constexpr bool is_surely_wide(std::uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) ||
           (cp >= 0x3041 && cp <= 0x33FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA960 && cp <= 0xA97F) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF01 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6);
}

}  // namespace ruk::term

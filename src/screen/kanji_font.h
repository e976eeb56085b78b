// The kanji font: font.16 opened at start-up and kept open, and in the RAMFONT
// build its first 3,489 records (non-kanji and level-1 kanji) held in memory.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/adapter.h"

namespace ruk {

class Platform;

#ifndef RUK_RAMFONT
#define RUK_RAMFONT 0
#endif
inline constexpr bool RamFontBuild = RUK_RAMFONT != 0;

inline constexpr int GlyphRecordBytes = 32;
inline constexpr int RamFontGlyphs = 3489;
inline constexpr std::size_t RamFontBlockBytes = RamFontGlyphs * GlyphRecordBytes;  // 111,648

using GlyphBuffer = std::array<std::uint8_t, GlyphRecordBytes>;

class KanjiFont {
public:
    KanjiFont() = default;
    ~KanjiFont();
    KanjiFont(const KanjiFont&) = delete;
    KanjiFont& operator=(const KanjiFont&) = delete;

    // Opens font.16 at font_path, else at the fixed c: path; in the RAMFONT
    // build also reads the first 3,489 records. Ends the program with its
    // message when the font cannot be used.
    void load_font(Platform& platform, std::string_view font_path);

    // Draws the glyph of a JIS code with its top-left pixel at (x, y); x a
    // multiple of 8, y even. A code without a record leaves the cell as it is.
    void draw_glyph(Adapter& adapter, std::uint16_t jis, int x, int y);

    void close();
    bool is_open() const { return file_ != nullptr; }

    const GlyphBuffer& glyph_buffer() const { return glyph_buffer_; }

private:
    void blit_glyph(Adapter& adapter, int x, int y) const;

    std::FILE* file_ = nullptr;
    std::unique_ptr<std::uint8_t[]> ram_block_;
    GlyphBuffer glyph_buffer_{};
};

}  // namespace ruk

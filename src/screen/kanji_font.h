// The kanji font: font.16 opened at start-up and kept open, and in the RAMFONT
// build its first 3,489 records (non-kanji and level-1 kanji) held in memory.
// Records read from the file are kept in a small cache of blocks, so that
// drawing a glyph costs no system call once its block has been read.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adapter.h"
#include "platform/own_data_file.h"
#include "sjis/char_codes.h"

namespace ruk {

class Platform;

#ifndef RUK_RAMFONT
#define RUK_RAMFONT 0
#endif
inline constexpr bool RamFontBuild = RUK_RAMFONT != 0;

inline constexpr int GlyphRecordBytes = 32;
inline constexpr int RamFontGlyphs = 3489;
inline constexpr std::size_t RamFontBlockBytes = RamFontGlyphs * GlyphRecordBytes;  // 111,648

// The cache of records read from the file: blocks of 64 records (2 KB), at
// most 48 of them (96 KB), the least recently used one replaced.
inline constexpr int CachedBlockRecords = 64;
inline constexpr int CachedBlockBytes = CachedBlockRecords * GlyphRecordBytes;
inline constexpr int CachedBlockLimit = 48;

using GlyphBuffer = std::array<std::uint8_t, GlyphRecordBytes>;

// A whole font.16: one record for each assigned glyph.
inline constexpr std::int64_t FontFileBytes =
    static_cast<std::int64_t>(AssignedGlyphCount) * GlyphRecordBytes;  // 220,128

inline constexpr const char* InstalledFontPath = "c:\\font\\font.16";

// The font file to open: font_path, unless it is the user's own and not
// usable (not a regular file, unreadable, not FontFileBytes long: a short
// font would show its missing glyphs as blanks), else the installed one.
// `skipped` says why the user's was passed over.
std::string choose_font_path(const DosFiles& files, std::string_view font_path,
                             std::optional<SkippedDataFile>& skipped);

class KanjiFont {
  public:
    KanjiFont() = default;
    ~KanjiFont();
    KanjiFont(const KanjiFont&) = delete;
    KanjiFont& operator=(const KanjiFont&) = delete;

    // Opens the font that choose_font_path picks, else the installed one; in
    // the RAMFONT build also reads the first 3,489 records. Ends the program
    // with its message when no font can be used. Says which user's font was
    // skipped, and why.
    std::optional<SkippedDataFile> load_font(Platform& platform, std::string_view font_path);

    // Draws the glyph of a JIS code with its top-left pixel at (x, y); x a
    // multiple of 8, y even. A code without a record leaves the cell as it is.
    // `sjis` is the Shift-JIS code the text holds, which video memory keeps
    // with the glyph as the character drawn.
    void draw_glyph(Adapter& adapter, std::uint16_t jis, int x, int y, std::uint16_t sjis);

    void close();
    bool is_open() const { return file_ != nullptr; }

    const GlyphBuffer& glyph_buffer() const { return glyph_buffer_; }

    // Blocks read from the file so far (for measurements and tests).
    int blocks_read() const { return blocks_read_; }

  private:
    void blit_glyph(Adapter& adapter, int x, int y, std::uint16_t sjis) const;
    // Copies record `index` of the file into the glyph buffer, through the cache.
    void read_record(int index);

    struct CachedBlock {
        int block = -1;  // block number in the file, -1 while unused
        std::uint64_t last_use = 0;
        std::array<std::uint8_t, CachedBlockBytes> records{};
    };

    std::FILE* file_ = nullptr;
    std::vector<CachedBlock> cache_;
    std::vector<std::int16_t>
        slot_of_block_;  // index into cache_ of each block of the file, -1 if absent
    std::uint64_t use_clock_ = 0;
    int blocks_read_ = 0;
    std::unique_ptr<std::uint8_t[]> ram_block_;
    GlyphBuffer glyph_buffer_{};
};

}  // namespace ruk

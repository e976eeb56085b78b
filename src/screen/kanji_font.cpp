/*
 * Fetches 32-byte glyph records from a font file and hands them to the adapter to draw. load_font
 * must run first, as it opens the file and, in the RAMFONT build, fills the memory block. Each
 * drawn glyph passes through the one glyph_buffer_, filled from that block, from the block cache
 * or with zeros.
 */
#include "screen/kanji_font.h"

#include <cstring>
#include <new>
#include <string>

#include "platform/platform.h"
#include "sjis/char_codes.h"

namespace ruk {

std::string choose_font_path(const DosFiles& files, std::string_view font_path,
                             std::optional<SkippedDataFile>& skipped) {
    OwnDataFile own = check_own_data_file(files, font_path, FontFileBytes);
    skipped = own.skipped;
    return own.usable ? std::string(font_path) : std::string(InstalledFontPath);
}

KanjiFont::~KanjiFont() {
    close();
}

void KanjiFont::close() {
    // slot_of_block_ holds indexes into cache_, so both are emptied together; a slot number left
    // behind would point past the end.
    if (file_) std::fclose(file_);
    file_ = nullptr;
    cache_.clear();
    slot_of_block_.clear();
}

std::optional<SkippedDataFile> KanjiFont::load_font(Platform& platform,
                                                    std::string_view font_path) {
    std::optional<SkippedDataFile> skipped;
    const std::string chosen = choose_font_path(platform.files(), font_path, skipped);
    std::string failure;
    file_ = platform.files().open_first({chosen, InstalledFontPath}, "rb", failure);
    if (!file_) {
        platform.console_print("ERROR --- cannot open font.16 !!\n");
        platform.error_write(failure);
        platform.exit_program(-1);
    }
    // Reads go straight to the file in whole blocks (the cache below).
    std::setvbuf(file_, nullptr, _IONBF, 0);
    if constexpr (RamFontBuild) {
        ram_block_.reset(new (std::nothrow) std::uint8_t[RamFontBlockBytes]());
        if (!ram_block_) {
            close();
            platform.console_print("ERROR --- cannnot allocate RAMFONT \n");
            platform.exit_program(1);
        }
        // One read for the whole block; a shorter file leaves the rest zero.
        std::fseek(file_, 0, SEEK_SET);
        std::size_t got = std::fread(ram_block_.get(), 1, RamFontBlockBytes, file_);
        (void)got;
    }
    return skipped;
}

void KanjiFont::draw_glyph(Adapter& adapter, std::uint16_t jis, int x, int y, std::uint16_t sjis) {
    int index = glyph_index(jis);
    // Only -1 leaves the cell untouched; another negative index falls through to the zero fill
    // below and draws a blank.
    if (index == -1) return;
    if (RamFontBuild && ram_block_ && index >= 0 && index < RamFontGlyphs) {
        // The last record served from memory is 3488, at bytes 111,616 to 111,647 of the block.
        std::memcpy(glyph_buffer_.data(), ram_block_.get() + index * GlyphRecordBytes,
                    GlyphRecordBytes);
    } else if (index >= 0) {
        read_record(index);
    } else {
        glyph_buffer_.fill(0);
    }
    blit_glyph(adapter, x, y, sjis);
}

void KanjiFont::read_record(int index) {
    // Record 3500 lies in block 54 (records 3456 to 3519) as its record 44, so it is copied from
    // byte 1,408 of that block.
    const int block = index / CachedBlockRecords;
    if (static_cast<std::size_t>(block) >= slot_of_block_.size())
        slot_of_block_.resize(static_cast<std::size_t>(block) + 1, -1);
    // Taken after the resize, which could move the entries and leave this reference dangling.
    std::int16_t& slot = slot_of_block_[static_cast<std::size_t>(block)];
    if (slot < 0) {
        // A free slot, else the one used longest ago.
        if (cache_.size() < static_cast<std::size_t>(CachedBlockLimit)) {
            cache_.emplace_back();
            slot = static_cast<std::int16_t>(cache_.size() - 1);
        } else {
            std::size_t oldest = 0;
            for (std::size_t i = 1; i < cache_.size(); ++i)
                if (cache_[i].last_use < cache_[oldest].last_use) oldest = i;
            // The replaced block must be marked absent, or a later lookup would find another
            // block's glyphs in this slot.
            slot_of_block_[static_cast<std::size_t>(cache_[oldest].block)] = -1;
            slot = static_cast<std::int16_t>(oldest);
        }
        CachedBlock& fresh = cache_[static_cast<std::size_t>(slot)];
        // Eviction uses this number to find the slot_of_block_ entry to reset.
        fresh.block = block;
        // Records beyond the end of the file (or a failed read) stay zero and
        // draw blank cells.
        std::size_t got = 0;
        if (file_ && std::fseek(file_, static_cast<long>(block) * CachedBlockBytes, SEEK_SET) == 0)
            got = std::fread(fresh.records.data(), 1, fresh.records.size(), file_);
        // A reused slot still holds the old block's glyphs, so whatever was not read is cleared.
        // In a 220,128-byte font, block 107 gets 992 bytes and 1,056 are zeroed.
        std::memset(fresh.records.data() + got, 0, fresh.records.size() - got);
        ++blocks_read_;
    }
    CachedBlock& cached = cache_[static_cast<std::size_t>(slot)];
    // Hits and fresh reads both take a new, higher clock value, so the smallest last_use marks the
    // block to replace.
    cached.last_use = ++use_clock_;
    std::memcpy(glyph_buffer_.data(),
                cached.records.data() +
                    static_cast<std::size_t>(index % CachedBlockRecords) * GlyphRecordBytes,
                GlyphRecordBytes);
}

void KanjiFont::blit_glyph(Adapter& adapter, int x, int y, std::uint16_t sjis) const {
    // The adapter takes the column in bytes: x = 16 becomes 2.
    adapter.put_glyph16(x / 8, y, glyph_buffer_.data(), sjis);
}

}  // namespace ruk

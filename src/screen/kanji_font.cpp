#include "screen/kanji_font.h"

#include <cstring>
#include <new>
#include <string>

#include "platform/platform.h"
#include "sjis/char_codes.h"

namespace ruk {

namespace {
constexpr const char* FallbackFontPath = "c:\\font\\font.16";
}

KanjiFont::~KanjiFont() { close(); }

void KanjiFont::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void KanjiFont::load_font(Platform& platform, std::string_view font_path) {
    std::string failure;
    file_ = platform.files().open_first({font_path, FallbackFontPath}, "rb", failure);
    if (!file_) {
        platform.console_print("ERROR --- cannot open font.16 !!\n");
        platform.error_write(failure);
        platform.exit_program(-1);
    }
    // Every glyph drawn from the file is one seek and one 32-byte read, with no
    // cache in between: what is drawn is what the file holds at that moment.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    if constexpr (RamFontBuild) {
        ram_block_.reset(new (std::nothrow) std::uint8_t[RamFontBlockBytes]());
        if (!ram_block_) {
            close();
            platform.console_print("ERROR --- cannnot allocate RAMFONT \n");
            platform.exit_program(0);
        }
        // One read for the whole block; a shorter file leaves the rest zero.
        std::fseek(file_, 0, SEEK_SET);
        std::size_t got = std::fread(ram_block_.get(), 1, RamFontBlockBytes, file_);
        (void)got;
    }
}

void KanjiFont::draw_glyph(Adapter& adapter, std::uint16_t jis, int x, int y) {
    int index = glyph_index(jis);
    if (index == -1) return;
    if (RamFontBuild && ram_block_ && index >= 0 && index < RamFontGlyphs) {
        std::memcpy(glyph_buffer_.data(), ram_block_.get() + index * GlyphRecordBytes,
                    GlyphRecordBytes);
    } else {
        // A record beyond the end of the file (or a failed read) draws a blank
        // cell: never the glyph that happened to be in the buffer before.
        std::size_t got = 0;
        if (file_ && index >= 0 &&
            std::fseek(file_, static_cast<long>(index) * GlyphRecordBytes, SEEK_SET) == 0)
            got = std::fread(glyph_buffer_.data(), 1, GlyphRecordBytes, file_);
        if (got < GlyphRecordBytes) std::memset(glyph_buffer_.data() + got, 0, GlyphRecordBytes - got);
    }
    blit_glyph(adapter, static_cast<std::size_t>(y / 2) * BytesPerScanline + static_cast<std::size_t>(x / CellWidthPx));
}

void KanjiFont::blit_glyph(Adapter& adapter, std::size_t offset) const {
    VideoMemory& memory = adapter.memory();
    for (std::size_t j = 0; j < 8; ++j) {
        std::size_t even = offset + BytesPerScanline * j;
        std::size_t odd = BankOffsetBytes + offset + BytesPerScanline * j;
        // draw_row keeps x below 632, so even+1 stays inside the scanline; the
        // bounds test guards a caller that does not.
        if (odd + 1 >= memory.size()) return;
        memory[even] = glyph_buffer_[4 * j];
        memory[even + 1] = glyph_buffer_[4 * j + 1];
        memory[odd] = glyph_buffer_[4 * j + 2];
        memory[odd + 1] = glyph_buffer_[4 * j + 3];
    }
}

}  // namespace ruk

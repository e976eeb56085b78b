/*
 * Finds a character's bitmap by turning its code into a glyph index, then into a block and a
 * record within it. The first block needed opens the file, which is tried only once and kept open
 * for later blocks.
 */
#include "host_common/font_glyphs.h"

#include <cstring>

#include "sjis/char_codes.h"

namespace ruk {

const FontGlyphs::Block& FontGlyphs::block(std::size_t number) {
    // Growing the vector moves the pointers and not the blocks, so references handed out earlier
    // stay valid.
    if (number >= blocks_.size()) blocks_.resize(number + 1);
    std::unique_ptr<Block>& slot = blocks_[number];
    if (slot) return *slot;
    slot = std::make_unique<Block>();
    if (!opened_) {
        opened_ = true;
        file_.reset(std::fopen(font_file_.c_str(), "rb"));
    }
    // Records past the end of the file, or of a failed read, stay zero.
    constexpr std::size_t RecordBytes = sizeof(GlyphCatalog::Record);
    static_assert(sizeof(Block) == BlockRecords * RecordBytes);
    if (file_ && std::fseek(file_.get(), static_cast<long>(number * sizeof(Block)), SEEK_SET) == 0)
        (void)std::fread(slot->data(), 1, sizeof(Block), file_.get());
    return *slot;
}

const GlyphCatalog::Words& FontGlyphs::glyph_of(std::uint16_t sjis) {
    static constexpr GlyphCatalog::Words None{};
    const int index = glyph_index(sjis_to_jis(sjis));
    if (index < 0) return None;
    const auto at = static_cast<std::size_t>(index);
    // Index 130 is record 2 of block 2.
    return block(at / BlockRecords)[at % BlockRecords];
}

const GlyphCatalog& FontGlyphs::catalog() {
    if (!catalog_)
        catalog_ = std::make_unique<GlyphCatalog>(GlyphCatalog::from_font_file(font_file_));
    return *catalog_;
}

}  // namespace ruk

// The glyphs of font.16 as the screen reader needs them: the record of one
// character, to check that a cell drawn with it still shows it, read from the
// file a block at a time on first need; and the catalog of the whole font, to
// recognise a cell that video memory's record of drawn cells does not know,
// built on first need. Neither is made before a cell asks for it: a session
// whose cells are all known never reads the whole font.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "host_common/glyph_catalog.h"

namespace ruk {

class FontGlyphs {
  public:
    explicit FontGlyphs(std::filesystem::path font_file) : font_file_(std::move(font_file)) {}

    // The glyph that the editor draws for a Shift-JIS code, as words in a
    // record's memory order: the record of its JIS code's glyph index, zero
    // for a code whose record lies before the first or past the end of the
    // file (which the font draws blank) or an unreadable file.
    const GlyphCatalog::Words& glyph_of(std::uint16_t sjis);
    // The catalog of every glyph of the file, made on the first call.
    const GlyphCatalog& catalog();
    bool catalog_made() const { return catalog_ != nullptr; }

  private:
    static constexpr int BlockRecords = 64;
    using Block = std::array<GlyphCatalog::Words, BlockRecords>;
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    const Block& block(std::size_t number);

    std::filesystem::path font_file_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    bool opened_ = false;  // the file was tried (file_ stays null when it cannot be read)
    std::vector<std::unique_ptr<Block>> blocks_;  // by block number, null until read
    std::unique_ptr<GlyphCatalog> catalog_;
};

}  // namespace ruk

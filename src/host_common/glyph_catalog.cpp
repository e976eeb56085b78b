/*
 * Builds the catalog's two bitmap tables from the font file. Records are read in batches, blank
 * ones dropped and the rest split by whether their top or bottom quarter has ink; the slots come
 * last, as their number depends on the glyphs collected.
 */
#include "host_common/glyph_catalog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "sjis/char_codes.h"

namespace ruk {

namespace {

using Words = GlyphCatalog::Words;

// Only equality of bitmaps matters, so the words hold the bytes in memory order.
Words words_of(const std::uint8_t* record) {
    Words words;
    std::memcpy(words.data(), record, sizeof words);
    return words;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void GlyphCatalog::Table::make_slots() {
    // A power of two lets `& (size - 1)` wrap the probe, and the free half ends it: 100 glyphs get
    // 256 slots.
    std::size_t size = 1;
    while (size < 2 * bits.size()) size *= 2;
    slots.assign(bits.empty() ? 0 : size, 0);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        // Must hash the same masked bitmap as find does, or lookups would start at another slot.
        std::size_t slot = hash_of(without_last_column(bits[i])) & (size - 1);
        while (slots[slot]) slot = (slot + 1) & (size - 1);
        slots[slot] = static_cast<std::uint16_t>(i + 1);
    }
}

GlyphCatalog GlyphCatalog::from_font_file(const std::filesystem::path& path) {
    GlyphCatalog catalog;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return catalog;
    catalog.tall_.bits.reserve(AssignedGlyphCount);
    catalog.tall_.sjis.reserve(AssignedGlyphCount);
    // 256 records a read.
    constexpr int Batch = 256;
    std::vector<std::uint8_t> buffer(Batch * sizeof(Record));
    for (int index = 0; index < AssignedGlyphCount;) {
        const int want = std::min(Batch, AssignedGlyphCount - index);
        const std::size_t got =
            std::fread(buffer.data(), sizeof(Record), static_cast<std::size_t>(want), file.get());
        // `index` advances past blank records too, keeping it equal to the record's position in
        // the file.
        for (std::size_t r = 0; r < got; ++r, ++index) {
            const Words bits = words_of(buffer.data() + r * sizeof(Record));
            // A blank record reads as two spaces.
            if ((bits[0] | bits[1] | bits[2] | bits[3]) == 0) continue;
            // The table is chosen by the masked bitmap, as in find_whole_or_masked, so both pick
            // the same one.
            const Words key = without_last_column(bits);
            Table& table = (key[0] | key[3]) == 0 ? catalog.flat_ : catalog.tall_;
            table.add(bits, jis_to_sjis(jis_for_glyph_index(index)));
        }
        if (got < static_cast<std::size_t>(want)) break;
    }
    catalog.tall_.make_slots();
    catalog.flat_.make_slots();
    return catalog;
}

}  // namespace ruk

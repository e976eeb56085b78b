#include "host_common/glyph_catalog.h"

#include <algorithm>
#include <fstream>

#include "screen/char_codes.h"

namespace ruk {

namespace {

using Record = GlyphCatalog::Record;
using Words = std::array<std::uint64_t, 4>;
constexpr std::uint64_t MaskColumn15 = 0xFFFEFFFEFFFEFFFEull;  // bit 0 of every right half

Words masked_words(const Words& words) {
    return {words[0] & MaskColumn15, words[1] & MaskColumn15, words[2] & MaskColumn15, words[3] & MaskColumn15};
}

// The bit of a masked bitmap in the catalog's filter.
std::size_t filter_bit(const Words& masked) {
    std::uint64_t h = masked[0] ^ (masked[1] * 0x9E3779B97F4A7C15ull) ^ (masked[2] * 0xC2B2AE3D27D4EB4Full) ^
                      (masked[3] * 0x165667B19E3779F9ull);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::size_t>(h % (64 * 1024));
}

bool is_blank(const Record& record) {
    for (std::uint8_t b : record)
        if (b) return false;
    return true;
}

}  // namespace

GlyphCatalog::Words GlyphCatalog::words_of(const Record& record, bool right_column_masked) {
    Words words{};
    for (std::size_t w = 0; w < words.size(); ++w)
        for (std::size_t i = 0; i < 8; ++i) words[w] = words[w] << 8 | record[8 * w + i];
    return right_column_masked ? masked_words(words) : words;
}

GlyphCatalog GlyphCatalog::from_font_file(const std::filesystem::path& path) {
    struct Entry {
        Words bits;
        std::uint16_t sjis;
    };
    std::vector<Entry> entries;
    std::ifstream in(path, std::ios::binary);
    Record record{};
    for (int index = 0; index < AssignedGlyphCount; ++index) {
        if (!in.read(reinterpret_cast<char*>(record.data()), record.size())) break;
        // A blank record reads as two spaces.
        if (is_blank(record)) continue;
        entries.push_back({words_of(record, false), jis_to_sjis(jis_for_glyph_index(index))});
    }
    // Stable sorts, so that of equal glyphs the first in the font is found.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.bits < b.bits; });
    GlyphCatalog catalog;
    for (const Entry& entry : entries) {
        catalog.bits_.push_back(entry.bits);
        catalog.sjis_.push_back(entry.sjis);
    }
    catalog.masked_.resize(entries.size());
    for (std::size_t i = 0; i < catalog.masked_.size(); ++i) catalog.masked_[i] = static_cast<std::uint16_t>(i);
    std::stable_sort(catalog.masked_.begin(), catalog.masked_.end(), [&](std::uint16_t a, std::uint16_t b) {
        return masked_words(catalog.bits_[a]) < masked_words(catalog.bits_[b]);
    });
    catalog.filter_.assign(64 * 1024 / 64, 0);
    for (const Words& bits : catalog.bits_) {
        const std::size_t bit = filter_bit(masked_words(bits));
        catalog.filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    return catalog;
}

std::optional<std::uint16_t> GlyphCatalog::find(const Record& record, bool right_column_masked) const {
    if (bits_.empty()) return std::nullopt;
    // A bitmap that matches a glyph whole matches it masked too, so a clear
    // filter bit rules out both searches: most cells that are no glyph
    // (half-width text) stop here.
    const Words exact = words_of(record, false);
    const Words masked = masked_words(exact);
    const std::size_t bit = filter_bit(masked);
    if (!(filter_[bit / 64] >> (bit % 64) & 1)) return std::nullopt;
    if (!right_column_masked) {
        auto it = std::lower_bound(bits_.begin(), bits_.end(), exact);
        if (it == bits_.end() || *it != exact) return std::nullopt;
        return sjis_[static_cast<std::size_t>(it - bits_.begin())];
    }
    auto it = std::lower_bound(masked_.begin(), masked_.end(), masked,
                               [&](std::uint16_t e, const Words& w) { return masked_words(bits_[e]) < w; });
    if (it == masked_.end() || masked_words(bits_[*it]) != masked) return std::nullopt;
    return sjis_[*it];
}

}  // namespace ruk

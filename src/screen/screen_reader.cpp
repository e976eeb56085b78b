#include "screen/screen_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/font8x8.h"
#include "sjis/char_codes.h"
#include "platform/screen_geometry.h"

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

std::uint64_t pack(const Glyph8x8& glyph) {
    std::uint64_t value = 0;
    for (std::uint8_t row : glyph) value = value << 8 | row;
    return value;
}

constexpr std::uint64_t MaskColumn7 = 0xFEFEFEFEFEFEFEFEull;

// The bar is a lit pixel column: bit 0 of the byte left of its cell. The
// byte column of that byte when the bar stands in the row, else -1.
int bar_byte_in_row(std::optional<BarPlace> bar, int row) {
    if (bar && bar->y_px == row_top_px(row) && bar->x_px % 8 == 7) return bar->x_px / 8;
    return -1;
}

bool is_blank(const Record& record) {
    for (std::uint8_t b : record)
        if (b) return false;
    return true;
}

}  // namespace

std::string ScreenSnapshot::row_sjis(int row) const {
    std::string text;
    for (int k = 1; k < ScreenCells; ++k) {
        const ScreenCell& cell = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)];
        switch (cell.kind) {
            case ScreenCell::Kind::blank: text += ' '; break;
            case ScreenCell::Kind::half: text += static_cast<char>(cell.code); break;
            case ScreenCell::Kind::full_left:
                text += static_cast<char>(cell.code >> 8);
                text += static_cast<char>(cell.code & 0xFF);
                break;
            case ScreenCell::Kind::full_right: break;
            case ScreenCell::Kind::unknown: text += '?'; break;
        }
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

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

ScreenReader::ScreenReader(const GlyphCatalog* catalog) : catalog_(catalog) {
    for (int code = 0; code < 256; ++code) {
        std::uint64_t packed = pack(Font8x8[static_cast<std::size_t>(code)]);
        if (packed == 0) continue;
        half_exact_.emplace(packed, static_cast<std::uint8_t>(code));
        half_masked_.emplace(packed & MaskColumn7, static_cast<std::uint8_t>(code));
    }
}

ScreenSnapshot ScreenReader::read(const VideoMemory& memory, std::optional<BarPlace> bar) const {
    ScreenSnapshot snapshot;
    for (int row = 0; row < ScreenRows; ++row) read_row(memory, bar, row, snapshot);
    return snapshot;
}

void ScreenReader::read_row(const VideoMemory& memory, std::optional<BarPlace> bar, int row,
                            ScreenSnapshot& snapshot, int from_column) const {
    const int y0 = row_top_px(row);
    const int bar_byte = bar_byte_in_row(bar, row);
    if (bar_byte >= 0) {
        snapshot.bar_row = row;
        snapshot.bar_column = bar_byte + 1;
    }
    std::array<const std::uint8_t*, 16> scanlines{};
    for (int r = 0; r < 16; ++r) scanlines[static_cast<std::size_t>(r)] = memory.data() + scanline_offset(y0 + r);
    auto byte_at = [&](int column, int y) -> std::uint8_t {
        std::uint8_t b = scanlines[static_cast<std::size_t>(y - y0)][column];
        if (column == bar_byte) b &= 0xFE;
        return b;
    };
    ScreenLine& line = snapshot.rows[static_cast<std::size_t>(row)];
    int k = from_column;
    while (k < ScreenCells) {
        auto cell_at = static_cast<std::size_t>(k);
        if (catalog_ && !catalog_->empty() && k + 1 < ScreenCells) {
            Record record{};
            bool any = false;
            for (int r = 0; r < 16; ++r) {
                record[static_cast<std::size_t>(2 * r)] = byte_at(k, y0 + r);
                record[static_cast<std::size_t>(2 * r + 1)] = byte_at(k + 1, y0 + r);
                any = any || record[static_cast<std::size_t>(2 * r)] ||
                      record[static_cast<std::size_t>(2 * r + 1)];
            }
            if (any) {
                // Hiding the bar erases its pixel column, the last one of
                // the cell to its left, and the cell keeps that gap until
                // its row is drawn again; so a cell that matches no glyph
                // whole is matched without that column.
                auto sjis = catalog_->find(record, k + 1 == bar_byte);
                if (!sjis) sjis = catalog_->find(record, true);
                if (sjis) {
                    line[cell_at] = {ScreenCell::Kind::full_left, *sjis};
                    line[cell_at + 1] = {ScreenCell::Kind::full_right, *sjis};
                    k += 2;
                    continue;
                }
            }
        }
        bool outside_blank = true;
        for (int r : {0, 1, 2, 3, 12, 13, 14, 15}) outside_blank = outside_blank && byte_at(k, y0 + r) == 0;
        Glyph8x8 glyph{};
        for (int r = 0; r < 8; ++r) glyph[static_cast<std::size_t>(r)] = byte_at(k, y0 + 4 + r);
        std::uint64_t packed = pack(glyph);
        if (outside_blank && packed == 0) {
            line[cell_at] = {ScreenCell::Kind::blank, 0x20};
        } else if (outside_blank) {
            // As for full-width cells: whole first, then without the
            // bar's pixel column.
            std::optional<std::uint8_t> code;
            if (k != bar_byte) {
                if (auto it = half_exact_.find(packed); it != half_exact_.end()) code = it->second;
            }
            if (!code) {
                if (auto it = half_masked_.find(packed & MaskColumn7); it != half_masked_.end()) code = it->second;
            }
            if (code)
                line[cell_at] = {ScreenCell::Kind::half, *code};
            else
                line[cell_at] = {ScreenCell::Kind::unknown, 0};
        } else {
            line[cell_at] = {ScreenCell::Kind::unknown, 0};
        }
        ++k;
    }
}

namespace {

// A row's 16 scanlines lie in two runs of 640 bytes, the even ones in the
// first bank and the odd ones in the second (rows start on even scanlines).
constexpr std::size_t RunBytes = 8 * BytesPerScanline;
static_assert(TopYPx % 2 == 0 && RowHeightPx == 16);

std::array<std::size_t, 2> runs_of(int row) {
    return {scanline_offset(row_top_px(row)), scanline_offset(row_top_px(row) + 1)};
}

// Scanlines of screen row `row` in `a` equal those of row `other` in `b`.
bool same_rows(const VideoMemory& a, int row, const VideoMemory& b, int other) {
    const auto mine = runs_of(row);
    const auto theirs = runs_of(other);
    return std::memcmp(a.data() + mine[0], b.data() + theirs[0], RunBytes) == 0 &&
           std::memcmp(a.data() + mine[1], b.data() + theirs[1], RunBytes) == 0;
}

// The leftmost byte column in which row `row` of `a` and of `b` differ.
int first_difference(const VideoMemory& a, const VideoMemory& b, int row) {
    int first = ScreenCells;
    for (std::size_t run : runs_of(row))
        for (std::size_t line = run; line < run + RunBytes; line += BytesPerScanline) {
            // Most scanlines are equal left of the column found so far.
            const auto width = static_cast<std::size_t>(first);
            if (std::memcmp(a.data() + line, b.data() + line, width) == 0) continue;
            for (std::size_t i = 0; i < width; ++i)
                if (a[line + i] != b[line + i]) {
                    first = static_cast<int>(i);
                    break;
                }
        }
    return first;
}

}  // namespace

const ScreenSnapshot& ScreenRereader::read(const VideoMemory& memory, std::optional<BarPlace> bar) {
    const std::array<ScreenLine, ScreenRows> last_rows = snapshot_.rows;
    std::array<int, ScreenRows> bar_now{};
    std::array<bool, ScreenRows> changed{};
    snapshot_.bar_row.reset();
    snapshot_.bar_column.reset();
    for (int row = 0; row < ScreenRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        bar_now[r] = bar_byte_in_row(bar, row);
        if (bar_now[r] >= 0) {
            snapshot_.bar_row = row;
            snapshot_.bar_column = bar_now[r] + 1;
        }
        if (valid_ && seen_bar_[r] == bar_now[r] && same_rows(memory, row, seen_, row)) continue;
        changed[r] = true;
        // A scroll moves rows: one that another row showed at the last read
        // has that row's cells.
        bool moved = false;
        for (int other = 0; valid_ && !moved && other < ScreenRows; ++other) {
            const auto o = static_cast<std::size_t>(other);
            if (other != row && seen_bar_[o] == bar_now[r] && same_rows(memory, row, seen_, other)) {
                snapshot_.rows[r] = last_rows[o];
                moved = true;
            }
        }
        if (!moved) {
            // The cells that read only columns left of the first changed
            // one stay: a cell reads its own column and the next one, and
            // the bar's column is read without the bar.
            int from = 0;
            if (valid_) {
                int changed_at = first_difference(memory, seen_, row);
                if (seen_bar_[r] != bar_now[r])
                    for (int bar_byte : {seen_bar_[r], bar_now[r]})
                        if (bar_byte >= 0) changed_at = std::min(changed_at, bar_byte);
                const ScreenLine& line = snapshot_.rows[r];
                while (from + 1 < changed_at)
                    from += line[static_cast<std::size_t>(from)].kind == ScreenCell::Kind::full_left ? 2 : 1;
            }
            reader_.read_row(memory, bar, row, snapshot_, from);
        }
    }
    // Remembered only now: the rows above were compared with the last read.
    for (int row = 0; row < ScreenRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        if (!changed[r]) continue;
        for (std::size_t run : runs_of(row)) std::memcpy(seen_.data() + run, memory.data() + run, RunBytes);
        seen_bar_[r] = bar_now[r];
    }
    valid_ = true;
    return snapshot_;
}

}  // namespace ruk

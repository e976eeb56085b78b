#include "screen/screen_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/font8x8.h"
#include "screen/char_codes.h"
#include "screen/geometry.h"

namespace ruk {

namespace {

using Record = GlyphCatalog::Record;

// Orders bitmaps byte by byte; masked, the right half's bit 0 (pixel column
// 15) of every scanline is left out.
bool record_less(const Record& a, const Record& b, bool masked) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint8_t keep = masked && i % 2 == 1 ? 0xFE : 0xFF;
        const auto x = static_cast<std::uint8_t>(a[i] & keep);
        const auto y = static_cast<std::uint8_t>(b[i] & keep);
        if (x != y) return x < y;
    }
    return false;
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
    if (bar && bar->y_px == row_top_y(row) && bar->x_px % 8 == 7) return bar->x_px / 8;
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
    for (int k = 1; k < ScreenColumns; ++k) {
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

GlyphCatalog GlyphCatalog::from_font_file(const std::filesystem::path& path) {
    GlyphCatalog catalog;
    std::ifstream in(path, std::ios::binary);
    Record record{};
    for (int index = 0; index < AssignedGlyphCount; ++index) {
        if (!in.read(reinterpret_cast<char*>(record.data()), record.size())) break;
        // A blank record reads as two spaces.
        if (is_blank(record)) continue;
        catalog.entries_.push_back({record, jis_to_sjis(jis_for_glyph_index(index))});
    }
    // Stable sorts, so that of equal glyphs the first in the font is found.
    std::stable_sort(catalog.entries_.begin(), catalog.entries_.end(),
                     [](const Entry& a, const Entry& b) { return record_less(a.bits, b.bits, false); });
    catalog.masked_.resize(catalog.entries_.size());
    for (std::size_t i = 0; i < catalog.masked_.size(); ++i) catalog.masked_[i] = static_cast<std::uint16_t>(i);
    std::stable_sort(catalog.masked_.begin(), catalog.masked_.end(), [&](std::uint16_t a, std::uint16_t b) {
        return record_less(catalog.entries_[a].bits, catalog.entries_[b].bits, true);
    });
    return catalog;
}

std::optional<std::uint16_t> GlyphCatalog::find(const Record& record, bool right_column_masked) const {
    if (!right_column_masked) {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), record,
                                   [](const Entry& e, const Record& r) { return record_less(e.bits, r, false); });
        if (it == entries_.end() || record_less(record, it->bits, false)) return std::nullopt;
        return it->sjis;
    }
    auto it = std::lower_bound(masked_.begin(), masked_.end(), record, [&](std::uint16_t e, const Record& r) {
        return record_less(entries_[e].bits, r, true);
    });
    if (it == masked_.end() || record_less(record, entries_[*it].bits, true)) return std::nullopt;
    return entries_[*it].sjis;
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
                            ScreenSnapshot& snapshot) const {
    const int y0 = row_top_y(row);
    const int bar_byte = bar_byte_in_row(bar, row);
    if (bar_byte >= 0) {
        snapshot.bar_row = row;
        snapshot.bar_column = bar_byte + 1;
    }
    auto byte_at = [&](int column, int y) -> std::uint8_t {
        std::uint8_t b = memory[scanline_offset(y) + static_cast<std::size_t>(column)];
        if (column == bar_byte) b &= 0xFE;
        return b;
    };
    ScreenLine& line = snapshot.rows[static_cast<std::size_t>(row)];
    int k = 0;
    while (k < ScreenColumns) {
        auto cell_at = static_cast<std::size_t>(k);
        if (catalog_ && !catalog_->empty() && k + 1 < ScreenColumns) {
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

const ScreenSnapshot& ScreenRereader::read(const VideoMemory& memory, std::optional<BarPlace> bar) {
    snapshot_.bar_row.reset();
    snapshot_.bar_column.reset();
    for (int row = 0; row < ScreenRows; ++row) {
        const int bar_byte = bar_byte_in_row(bar, row);
        const auto r = static_cast<std::size_t>(row);
        bool same = valid_ && seen_bar_[r] == bar_byte;
        for (int y = row_top_y(row); same && y < row_top_y(row) + 16; ++y) {
            const std::size_t at = scanline_offset(y);
            same = std::memcmp(memory.data() + at, seen_.data() + at, BytesPerScanline) == 0;
        }
        if (same) {
            if (bar_byte >= 0) {
                snapshot_.bar_row = row;
                snapshot_.bar_column = bar_byte + 1;
            }
            continue;
        }
        reader_.read_row(memory, bar, row, snapshot_);
        for (int y = row_top_y(row); y < row_top_y(row) + 16; ++y) {
            const std::size_t at = scanline_offset(y);
            std::memcpy(seen_.data() + at, memory.data() + at, BytesPerScanline);
        }
        seen_bar_[r] = bar_byte;
    }
    valid_ = true;
    return snapshot_;
}

}  // namespace ruk

#include "host_common/screen_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/font8x8.h"
#include "platform/screen_geometry.h"
#include "sjis/char_codes.h"

namespace ruk {

namespace {

using Record = GlyphCatalog::Record;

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

void ScreenReader::HalfGlyphs::add(std::uint64_t bits, std::uint8_t code) {
    std::size_t slot = slot_of(bits);
    for (; codes_[slot] >= 0; slot = (slot + 1) % codes_.size())
        if (bits_[slot] == bits) return;
    bits_[slot] = bits;
    codes_[slot] = code;
}

std::optional<std::uint8_t> ScreenReader::HalfGlyphs::find(std::uint64_t bits) const {
    for (std::size_t slot = slot_of(bits); codes_[slot] >= 0; slot = (slot + 1) % codes_.size())
        if (bits_[slot] == bits) return static_cast<std::uint8_t>(codes_[slot]);
    return std::nullopt;
}

const DrawnRow& ScreenReader::unknown_row() {
    static constexpr DrawnRow Unknown = [] {
        DrawnRow row;
        row.fill({DrawnCell::Kind::unknown, 0});
        return row;
    }();
    return Unknown;
}

ScreenReader::ScreenReader(FontGlyphs* glyphs) : glyphs_(glyphs) {
    for (int code = 0; code < 256; ++code) {
        const std::uint64_t packed = pack(Font8x8[static_cast<std::size_t>(code)]);
        half_bits_[static_cast<std::size_t>(code)] = packed;
        if (packed == 0) continue;
        half_exact_.add(packed, static_cast<std::uint8_t>(code));
        half_masked_.add(packed & MaskColumn7, static_cast<std::uint8_t>(code));
    }
}

ScreenSnapshot ScreenReader::read(const VideoMemory& memory, std::optional<BarPlace> bar,
                                  const DrawnCells* drawn) const {
    ScreenSnapshot snapshot;
    for (int row = 0; row < ScreenRows; ++row) read_row(memory, bar, drawn, row, snapshot);
    return snapshot;
}

void ScreenReader::read_row(const VideoMemory& memory, std::optional<BarPlace> bar,
                            const DrawnCells* drawn, int row, ScreenSnapshot& snapshot,
                            int from_column) const {
    const RowView view = view_row(memory, bar, drawn, row);
    if (view.bar_byte >= 0) {
        snapshot.bar_row = row;
        snapshot.bar_column = view.bar_byte + 1;
    }
    ScreenLine& line = snapshot.rows[static_cast<std::size_t>(row)];
    for (int k = from_column; k < ScreenCells;) k = read_cell(view, k, line);
}

ScreenReader::RowView ScreenReader::view_row(const VideoMemory& memory, std::optional<BarPlace> bar,
                                             const DrawnCells* drawn, int row) const {
    RowView view;
    const int y0 = row_top_px(row);
    view.bar_byte = bar_byte_in_row(bar, row);
    view.drawn = drawn ? &drawn->row(row) : &unknown_row();
    // Which columns hold any ink, eight at a time, the bar's pixel column
    // cleared; a cell's bytes are read only when a cell starts there.
    std::array<std::uint64_t, ScreenCells / 8> ink_words{};
    for (std::size_t r = 0; r < 16; ++r) {
        view.scanlines[r] = memory.data() + scanline_offset(y0 + static_cast<int>(r));
        for (std::size_t w = 0; w < ink_words.size(); ++w) {
            std::uint64_t word;
            std::memcpy(&word, view.scanlines[r] + 8 * w, sizeof word);
            ink_words[w] |= word;
        }
    }
    view.ink[ScreenCells] = 0;
    std::memcpy(view.ink.data(), ink_words.data(), sizeof ink_words);
    const int bar_byte = view.bar_byte;
    if (bar_byte >= 0 && bar_byte < ScreenCells) {
        std::uint8_t any = 0;
        for (const std::uint8_t* scanline : view.scanlines)
            any = static_cast<std::uint8_t>(any | (scanline[bar_byte] & 0xFE));
        view.ink[static_cast<std::size_t>(bar_byte)] = any;
    }
    return view;
}

namespace {

// Column k's 16 bytes, the bar's pixel column cleared where it stands.
std::array<std::uint8_t, 16> column_of(const ScreenReader::RowView& view, int k) {
    const auto keep = static_cast<std::uint8_t>(k == view.bar_byte ? 0xFE : 0xFF);
    std::array<std::uint8_t, 16> column;
    for (std::size_t r = 0; r < 16; ++r)
        column[r] = static_cast<std::uint8_t>(view.scanlines[r][k] & keep);
    return column;
}

// Columns k and k + 1 as a font record, both bytes of a scanline at once,
// the bar's pixel column cleared only where it stands.
Record record_of(const ScreenReader::RowView& view, int k) {
    Record record;
    for (std::size_t r = 0; r < 16; ++r)
        std::memcpy(record.data() + 2 * r, view.scanlines[r] + k, 2);
    if (k == view.bar_byte || k + 1 == view.bar_byte) {
        const std::size_t cleared = k == view.bar_byte ? 0 : 1;
        for (std::size_t r = 0; r < 16; ++r) record[2 * r + cleared] &= 0xFE;
    }
    return record;
}

// The middle eight bytes of a column, where a half-width character stands,
// as one word; nullopt when the four above or below hold ink.
std::optional<std::uint64_t> half_width_bits(const std::array<std::uint8_t, 16>& column) {
    if ((column[0] | column[1] | column[2] | column[3] | column[12] | column[13] | column[14] |
         column[15]) != 0)
        return std::nullopt;
    std::uint64_t packed = 0;
    for (std::size_t r = 4; r < 12; ++r) packed = packed << 8 | column[r];
    return packed;
}

}  // namespace

int ScreenReader::read_cell(const RowView& view, int k, ScreenLine& line) const {
    const auto at = static_cast<std::size_t>(k);
    // What the record says was drawn, when the pixels agree; else the
    // pixels alone.
    const DrawnCell& drawn = (*view.drawn)[at];
    switch (drawn.kind) {
        case DrawnCell::Kind::blank:
            if (!view.ink[at]) {
                line[at] = ScreenCell{};
                return k + 1;
            }
            break;
        case DrawnCell::Kind::half:
            if (read_drawn_half(view, k, static_cast<std::uint8_t>(drawn.code), line)) return k + 1;
            break;
        case DrawnCell::Kind::full_left:
            if (k + 1 < ScreenCells &&
                (*view.drawn)[at + 1] == DrawnCell{DrawnCell::Kind::full_right, drawn.code} &&
                read_drawn_full(view, k, drawn.code, line))
                return k + 2;
            break;
        case DrawnCell::Kind::full_right:
        case DrawnCell::Kind::unknown: break;
    }
    return recognise_cell(view, k, line);
}

bool ScreenReader::read_drawn_half(const RowView& view, int k, std::uint8_t code,
                                   ScreenLine& line) const {
    const auto bits = half_width_bits(column_of(view, k));
    if (!bits) return false;
    const std::uint64_t glyph = half_bits_[code];
    // As the glyph is, or without its last pixel column, which the bar
    // stands in or left blank; only so where the bar stands.
    const bool shown =
        (k != view.bar_byte && *bits == glyph) || (*bits & MaskColumn7) == (glyph & MaskColumn7);
    if (!shown) return false;
    const auto at = static_cast<std::size_t>(k);
    if (glyph == 0)
        line[at] = ScreenCell{};
    else
        line[at] = {ScreenCell::Kind::half, code};
    return true;
}

bool ScreenReader::read_drawn_full(const RowView& view, int k, std::uint16_t sjis,
                                   ScreenLine& line) const {
    if (!glyphs_) return false;
    const Record record = record_of(view, k);
    GlyphCatalog::Words bitmap;
    std::memcpy(bitmap.data(), record.data(), sizeof bitmap);
    const GlyphCatalog::Words& glyph = glyphs_->glyph_of(sjis);
    // As for half-width cells: whole unless the bar stands in the last
    // column, else without that column.
    const bool shown =
        (k + 1 != view.bar_byte && bitmap == glyph) ||
        GlyphCatalog::without_last_column(bitmap) == GlyphCatalog::without_last_column(glyph);
    if (!shown) return false;
    const auto at = static_cast<std::size_t>(k);
    line[at] = {ScreenCell::Kind::full_left, sjis};
    line[at + 1] = {ScreenCell::Kind::full_right, sjis};
    return true;
}

int ScreenReader::recognise_cell(const RowView& view, int k, ScreenLine& line) const {
    const auto at = static_cast<std::size_t>(k);
    if (!view.ink[at] && !view.ink[at + 1]) {
        // Nothing in this column or the next: no glyph starts here.
        line[at] = ScreenCell{};
        return k + 1;
    }
    const int bar_byte = view.bar_byte;
    // Column k's 16 bytes: from the cell's bitmap when it was made.
    std::array<std::uint8_t, 16> column;
    const GlyphCatalog* catalog = glyphs_ && k + 1 < ScreenCells ? &glyphs_->catalog() : nullptr;
    if (catalog && !catalog->empty()) {
        const Record record = record_of(view, k);
        GlyphCatalog::Words bitmap;
        std::memcpy(bitmap.data(), record.data(), sizeof bitmap);
        // Hiding the bar erases its pixel column, the last one of the cell
        // to its left, and the cell keeps that gap until its row is drawn
        // again; so a cell that matches no glyph whole is matched without
        // that column, and the bar's own cell only so.
        if (auto sjis = catalog->find_whole_or_masked(bitmap, k + 1 != bar_byte)) {
            line[at] = {ScreenCell::Kind::full_left, *sjis};
            line[at + 1] = {ScreenCell::Kind::full_right, *sjis};
            return k + 2;
        }
        for (std::size_t r = 0; r < 16; ++r) column[r] = record[2 * r];
    } else {
        column = column_of(view, k);
    }
    const std::optional<std::uint64_t> bits = half_width_bits(column);
    if (bits && *bits == 0) {
        line[at] = ScreenCell{};
    } else if (bits) {
        // As for full-width cells: whole first, then without the bar's
        // pixel column.
        std::optional<std::uint8_t> code;
        if (k != bar_byte) code = half_exact_.find(*bits);
        if (!code) code = half_masked_.find(*bits & MaskColumn7);
        if (code)
            line[at] = {ScreenCell::Kind::half, *code};
        else
            line[at] = {ScreenCell::Kind::unknown, 0};
    } else {
        line[at] = {ScreenCell::Kind::unknown, 0};
    }
    return k + 1;
}

namespace {

// A row's 16 scanlines lie in two runs of 640 bytes, the even ones in the
// first bank and the odd ones in the second (rows start on even scanlines);
// the re-reader keeps a row it saw as those two runs one after the other.
constexpr std::size_t RunBytes = 8 * BytesPerScanline;
static_assert(TopYPx % 2 == 0 && RowHeightPx == 16);
static_assert(sizeof(std::array<std::uint8_t, 2 * RunBytes>) == 2 * RunBytes);

std::array<std::size_t, 2> runs_of(int row) {
    return {scanline_offset(row_top_px(row)), scanline_offset(row_top_px(row) + 1)};
}

// Scanlines of screen row `row` in `memory` equal a row as seen.
bool same_rows(const VideoMemory& memory, int row, const std::uint8_t* seen) {
    const auto mine = runs_of(row);
    return std::memcmp(memory.data() + mine[0], seen, RunBytes) == 0 &&
           std::memcmp(memory.data() + mine[1], seen + RunBytes, RunBytes) == 0;
}

// The leftmost byte column in [from, end) in which row `row` of `memory`
// and a row as seen differ; `end` when they agree there.
int first_difference(const VideoMemory& memory, const std::uint8_t* seen, int row, int from,
                     int end) {
    int first = end;
    const auto runs = runs_of(row);
    for (std::size_t half = 0; half < 2; ++half)
        for (std::size_t line = 0; line < RunBytes; line += BytesPerScanline) {
            // Most scanlines are equal left of the column found so far.
            const std::uint8_t* now = memory.data() + runs[half] + line + from;
            const std::uint8_t* then = seen + half * RunBytes + line + from;
            const auto width = static_cast<std::size_t>(first - from);
            if (first <= from || std::memcmp(now, then, width) == 0) continue;
            for (std::size_t i = 0; i < width; ++i)
                if (now[i] != then[i]) {
                    first = from + static_cast<int>(i);
                    break;
                }
        }
    return first;
}

// The leftmost cell in [from, end) whose record of what was drawn differs
// from the one seen; `end` when they agree there.
int first_drawn_difference(const DrawnRow& now, const DrawnRow& then, int from, int end) {
    // Most spans are a cell or two (the bar's column, a typed character).
    constexpr int Short = 8;
    if (end - from > Short) {
        const auto width = static_cast<std::size_t>(end - from);
        if (std::memcmp(now.data() + from, then.data() + from, width * sizeof(DrawnCell)) == 0)
            return end;
    }
    for (int k = from; k < end; ++k)
        if (now[static_cast<std::size_t>(k)] != then[static_cast<std::size_t>(k)]) return k;
    return end;
}

// Cells k and k + 1 of `now` are what cells q and q + 1 of `then` were: one
// comparison of their eight bytes.
bool same_drawn_pair(const DrawnRow& now, int k, const DrawnRow& then, int q) {
    static_assert(2 * sizeof(DrawnCell) == sizeof(std::uint64_t));
    std::uint64_t a, b;
    std::memcpy(&a, now.data() + k, sizeof a);
    std::memcpy(&b, then.data() + q, sizeof b);
    return a == b;
}

// For one row and a shift of d byte columns, which byte columns x hold in
// all 16 scanlines what column x - d held at the last read: diff[x] is 0
// there. Columns whose counterpart lies off the screen differ.
struct ShiftDifference {
    int shift = 0;  // 0: not made yet (no shift needs it)
    std::array<std::uint8_t, ScreenCells + 1> diff{};

    // `now`: the row's scanlines, top to bottom; `seen`: the row as seen.
    void make(const std::array<const std::uint8_t*, 16>& now, const std::uint8_t* seen, int d) {
        shift = d;
        diff.fill(0xFF);
        const int lo = std::max(0, d);
        const int hi = std::min(ScreenCells, ScreenCells + d);
        // Eight columns at a time; the last step overlaps the one before.
        for (int x = lo; x < hi; x += 8) {
            const int at = std::min(x, hi - 8);
            std::uint64_t acc = 0;
            for (std::size_t r = 0; r < now.size(); ++r) {
                const std::uint8_t* line = now[r];
                const std::uint8_t* then = seen + (r % 2) * RunBytes + (r / 2) * BytesPerScanline;
                std::uint64_t a, b;
                std::memcpy(&a, line + at, sizeof a);
                std::memcpy(&b, then + at - d, sizeof b);
                acc |= a ^ b;
            }
            std::memcpy(diff.data() + at, &acc, sizeof acc);
        }
    }
};

}  // namespace

void ScreenRereader::read_shifted_row(const VideoMemory& memory, std::optional<BarPlace> bar,
                                      const DrawnCells* drawn, int row, int from,
                                      ScreenChanges::Span written, const ScreenLine& last) {
    // Typing or deleting in a row moves the cells after it sideways by one
    // or two byte columns, text that wraps moves the rows below, and the bar
    // moving in or out of a row changes only the cells beside it: a cell
    // whose two byte columns hold, in every scanline, what two columns d
    // further left (d from -2 to 2) held at the last read, where a cell
    // started then, and whose two drawn cells are what those were then,
    // reads as that cell read (a cell depends on its own column and the next
    // one). The bar's columns, then and now, are read again. A shift is tried after a cell read
    // afresh comes out as the cell d columns away did; everything else is read afresh.
    const auto r = static_cast<std::size_t>(row);
    const ScreenReader::RowView view = reader_.view_row(memory, bar, drawn, row);
    const DrawnRow& drawn_now = *view.drawn;
    const DrawnRow& drawn_then = seen_drawn(row);
    const int bar_then = seen_bar_[r];
    ScreenLine& line = snapshot_.rows[r];
    ShiftDifference shifted;
    constexpr int NoShift = 3;  // none of -2..2
    int shift = NoShift;        // the shift whose cells are being copied
    int copied = 0;             // cells copied in a row with it
    // A shift begins near the change or where the last one ended: only the
    // first few characters read afresh after either are tried as its start.
    constexpr int FreshCellsTried = 6;
    int fresh_left = FreshCellsTried;
    auto copies = [&](int k, int d) {
        const int q = k - d;
        if (q < 0 || q + 1 >= ScreenCells || k + 1 >= ScreenCells) return false;
        if (last[static_cast<std::size_t>(q)].kind == ScreenCell::Kind::full_right) return false;
        if (view.bar_byte == k || view.bar_byte == k + 1 || bar_then == q || bar_then == q + 1)
            return false;
        // Unshifted bytes outside what was written hold what they held;
        // written ones were compared already, up to the first that differs.
        if (d == 0) return k >= written.end || k + 1 < written.first;
        if (!same_drawn_pair(drawn_now, k, drawn_then, q)) return false;
        if (shifted.shift != d) shifted.make(view.scanlines, seen_row(row), d);
        return (shifted.diff[static_cast<std::size_t>(k)] |
                shifted.diff[static_cast<std::size_t>(k + 1)]) == 0;
    };
    for (int k = from; k < ScreenCells;) {
        // Right of all that was written and of the bar, then and now, the
        // unshifted cells are those of the last read, which the row still
        // holds from k on.
        if (shift == 0 && k >= written.end && view.bar_byte < k && bar_then < k) break;
        if (shift != NoShift && copies(k, shift)) {
            const ScreenCell& cell = last[static_cast<std::size_t>(k - shift)];
            ++copied;
            line[static_cast<std::size_t>(k)] = cell;
            if (cell.kind == ScreenCell::Kind::full_left) {
                line[static_cast<std::size_t>(k + 1)] =
                    last[static_cast<std::size_t>(k - shift + 1)];
                k += 2;
            } else {
                k += 1;
            }
            continue;
        }
        const int next = reader_.read_cell(view, k, line);
        if (copied > 0 && shift != 0) fresh_left = FreshCellsTried;
        shift = NoShift;
        copied = 0;
        const ScreenCell& cell = line[static_cast<std::size_t>(k)];
        const bool character =
            cell.kind == ScreenCell::Kind::full_left || cell.kind == ScreenCell::Kind::half;
        // Unshifted cells can be copied only where nothing was written, and
        // blank ones only so: they match everywhere.
        const bool unwritten_next = next >= written.end || next + 1 < written.first;
        if (unwritten_next && last[static_cast<std::size_t>(k)] == cell)
            shift = 0;
        else if (character && fresh_left-- > 0)
            for (int candidate : {1, 2, -1, -2}) {
                const int q = k - candidate;
                if (q >= 0 && q < ScreenCells && last[static_cast<std::size_t>(q)] == cell) {
                    shift = candidate;
                    break;
                }
            }
        k = next;
    }
}

namespace {

// How many rows the last move of whole scanlines took text rows down (up
// when negative), when it moved whole text rows; 0 for none.
int rows_moved_by(ScreenChanges::Move move) {
    if (move.count <= 0 || move.from_y == move.to_y) return 0;
    const bool whole_rows =
        (move.from_y - TopYPx) % RowHeightPx == 0 && (move.to_y - TopYPx) % RowHeightPx == 0 &&
        move.count % RowHeightPx == 0 && move.from_y >= TopYPx && move.to_y >= TopYPx;
    return whole_rows ? (move.to_y - move.from_y) / RowHeightPx : 0;
}

}  // namespace

std::array<bool, ScreenRows> ScreenRereader::move_last_read(ScreenChanges::Move move, int by) {
    std::array<bool, ScreenRows> filled{};
    for (int row = 0; row < ScreenRows; ++row) {
        const int y = row_top_px(row);
        const int source = row - by;
        filled[static_cast<std::size_t>(row)] = y >= move.to_y &&
                                                y + RowHeightPx <= move.to_y + move.count &&
                                                source >= 0 && source < ScreenRows;
    }
    // The cells and the bar's column, moved as video memory was: upwards
    // from the first row when rows move up, else from the last, so that no
    // row is overwritten before it has moved.
    for (int i = 0; i < ScreenRows; ++i) {
        const int row = by < 0 ? i : ScreenRows - 1 - i;
        const auto r = static_cast<std::size_t>(row);
        if (!filled[r]) continue;
        const auto from = static_cast<std::size_t>(row - by);
        snapshot_.rows[r] = snapshot_.rows[from];
        seen_bar_[r] = seen_bar_[from];
    }
    // The rows as seen are not copied: a moved row takes the slot of the
    // row it came from, and a row left where it was whose slot went to a
    // moved row gets a copy of it in a slot that none uses any more.
    const std::array<std::uint8_t, ScreenRows> old_slot = seen_slot_;
    std::array<bool, ScreenRows> taken{};
    for (std::size_t r = 0; r < ScreenRows; ++r)
        if (filled[r]) {
            seen_slot_[r] = old_slot[static_cast<std::size_t>(static_cast<int>(r) - by)];
            taken[seen_slot_[r]] = true;
        }
    std::array<bool, ScreenRows> homeless{};
    for (std::size_t r = 0; r < ScreenRows; ++r) {
        if (filled[r]) continue;
        if (taken[old_slot[r]])
            homeless[r] = true;
        else
            taken[old_slot[r]] = true;
    }
    std::size_t free_slot = 0;
    for (std::size_t r = 0; r < ScreenRows; ++r) {
        if (!homeless[r]) continue;
        while (taken[free_slot]) ++free_slot;
        taken[free_slot] = true;
        seen_rows_[free_slot] = seen_rows_[old_slot[r]];
        seen_drawn_[free_slot] = seen_drawn_[old_slot[r]];
        seen_slot_[r] = static_cast<std::uint8_t>(free_slot);
    }
    return filled;
}

const ScreenSnapshot& ScreenRereader::read(const VideoMemory& memory, std::optional<BarPlace> bar,
                                           const ScreenChanges& changes, const DrawnCells* drawn) {
    auto drawn_row = [&](int row) -> const DrawnRow& {
        return drawn ? drawn->row(row) : ScreenReader::unknown_row();
    };
    // The cells of the last read of a row, kept aside before the row is
    // read again: rows below the one being read still hold theirs.
    std::array<bool, ScreenRows> kept{};
    auto last_row = [&](int row) -> const ScreenLine& {
        const auto r = static_cast<std::size_t>(row);
        return kept[r] ? kept_rows_[r] : snapshot_.rows[r];
    };
    // A scroll moves whole rows: the last read is moved first as video
    // memory was, and a moved row is then compared with the row it came
    // from only where either was written.
    const int rows_moved = valid_ ? rows_moved_by(changes.move()) : 0;
    std::array<bool, ScreenRows> moved_in{};
    if (rows_moved != 0) moved_in = move_last_read(changes.move(), rows_moved);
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
        const int y0 = row_top_px(row);
        const int y1 = y0 + RowHeightPx - 1;
        const ScreenChanges::Span written =
            moved_in[r] ? changes.span_since_moved(y0, y1) : changes.span(y0, y1);
        if (valid_ && seen_bar_[r] == bar_now[r] && written.empty()) continue;
        // The first byte column or drawn cell that differs from the last
        // read: outside the written span both hold what they held then.
        int changed_at = valid_ ? ScreenCells : 0;
        if (valid_ && !written.empty()) {
            // Drawn cells only left of the first changed byte: most often
            // none, as the change begins where the writing did.
            const int pixels =
                first_difference(memory, seen_row(row), row, written.first, written.end);
            const int differs =
                first_drawn_difference(drawn_row(row), seen_drawn(row), written.first, pixels);
            if (differs < written.end) changed_at = differs;
        }
        if (valid_ && seen_bar_[r] == bar_now[r] && changed_at == ScreenCells) continue;
        changed[r] = true;
        // A row drawn again where another row was (a scroll the record does
        // not hold) has that row's cells; equal scanlines and bar read as
        // equal cells, whichever row it was. The rows next to it first (a
        // scroll by one row), then the others. After a recorded move the
        // rows that moved are where they belong already.
        bool moved = false;
        auto take_if_same = [&](int other) {
            if (moved || other < 0 || other >= ScreenRows || other == row) return;
            const auto o = static_cast<std::size_t>(other);
            if (seen_bar_[o] == bar_now[r] && same_rows(memory, row, seen_row(other)) &&
                drawn_row(row) == seen_drawn(other)) {
                kept_rows_[r] = snapshot_.rows[r];
                kept[r] = true;
                snapshot_.rows[r] = last_row(other);
                moved = true;
            }
        };
        if (valid_ && rows_moved == 0) {
            take_if_same(row + 1);
            take_if_same(row - 1);
            for (int other = 0; other < ScreenRows; ++other)
                if (other != row + 1 && other != row - 1) take_if_same(other);
        }
        if (!moved) {
            // The cells that read only columns left of the first changed
            // one stay: a cell reads its own column and the next one, and
            // the bar's column is read without the bar.
            int from = 0;
            if (valid_) {
                int stop = changed_at;
                if (seen_bar_[r] != bar_now[r])
                    for (int bar_byte : {seen_bar_[r], bar_now[r]})
                        if (bar_byte >= 0) stop = std::min(stop, bar_byte);
                const ScreenLine& line = snapshot_.rows[r];
                while (from + 1 < stop)
                    from += line[static_cast<std::size_t>(from)].kind == ScreenCell::Kind::full_left
                                ? 2
                                : 1;
            }
            if (valid_) {
                if (!kept[r]) {
                    kept_rows_[r] = snapshot_.rows[r];
                    kept[r] = true;
                }
                read_shifted_row(memory, bar, drawn, row, from, written, kept_rows_[r]);
            } else
                reader_.read_row(memory, bar, drawn, row, snapshot_, from);
        }
    }
    // Remembered only now: the rows above were compared with the last read.
    for (int row = 0; row < ScreenRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        if (!changed[r]) continue;
        std::uint8_t* seen = seen_rows_[seen_slot_[r]].data();
        for (std::size_t run : runs_of(row)) {
            std::memcpy(seen, memory.data() + run, RunBytes);
            seen += RunBytes;
        }
        seen_drawn_[seen_slot_[r]] = drawn_row(row);
        seen_bar_[r] = bar_now[r];
    }
    valid_ = true;
    return snapshot_;
}

}  // namespace ruk

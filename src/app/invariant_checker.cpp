/*
 * Tests whether the editor's text, layout, cursor and screen agree, and describes the first
 * disagreement as a string. The layout is measured anew from the text, except for lines whose
 * bytes and entries match the last check that passed; the screen is compared bit by bit with rows
 * drawn on a second Screen. The checker therefore keeps state from key to key: a copy of the text
 * and table, and the reference rows. With RUK_CHECK_INVARIANTS defined, after_key installs a
 * checker as the editor's hook when none is set.
 */
#include "app/invariant_checker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "app/editor.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace ruk {

namespace {

// The machine the reference rows are drawn on: video memory and nothing else.
class ReferencePlatform final : public Platform {
  public:
    ReferencePlatform() : Platform(DosFiles(".")) {}
    bool set_graphics_mode() override { return true; }
    void restore_mode() override {}
    KeyEvent read_key() override { return {}; }
    void flush_keys() override {}
    void console_write(const std::uint8_t*, std::size_t) override {}

  protected:
    [[noreturn]] void end_program(int) override { std::abort(); }
};

// Backslash is escaped along with the bytes outside printable ASCII, so a backslash in the output
// always begins a hex pair: the bytes 82 A0 41 come out as \x82\xA0A.
std::string printable(const std::uint8_t* bytes, int count) {
    std::ostringstream out;
    for (int i = 0; i < count; ++i) {
        unsigned b = bytes[i];
        if (b >= 0x20 && b < 0x7F && b != '\\')
            out << static_cast<char>(b);
        else
            out << "\\x"
                << "0123456789ABCDEF"[b >> 4] << "0123456789ABCDEF"[b & 15];
    }
    return out.str();
}

}  // namespace

// Both are defined here because the header only declares Platform and Screen, and the unique_ptr
// members need the complete types to destroy them.
InvariantChecker::InvariantChecker() = default;
InvariantChecker::~InvariantChecker() = default;

// The order matters: check_table needs a sound text length, and the cursor and screen checks index
// the table that check_table has just proved. A later check must not run after an earlier one
// fails.
std::string InvariantChecker::check(Editor& editor) {
    std::string fault = check_text(editor);
    if (fault.empty()) fault = check_table(editor);
    if (fault.empty()) fault = check_cursor(editor);
    if (fault.empty()) fault = check_screen(editor);
    return fault;
}

std::string InvariantChecker::check_text(const Editor& editor) const {
    const TextModel& text = editor.text;
    const unsigned length = text.buffer.length;
    std::ostringstream out;
    // Testing for less than 2 first keeps the unsigned length - 2 from wrapping, here and in the
    // end marker test below.
    if (length < 2 || length - 2 > TextCapacity) {
        out << "length " << length << " outside 2.." << TextCapacity + 2;
        return out.str();
    }
    if (text.bytes()[length - 2] != 0x0D || text.bytes()[length - 1] != 0x0A)
        return "the end marker CR LF is not at the end of the text";
    const LineClipboard& clip = editor.clipboard;
    // The length is tested before it serves as an index, so a bad length is reported instead of
    // read through.
    if (clip.clip_length >= ClipboardSize || clip.clip_text[clip.clip_length] != 0) {
        out << "clipboard length " << clip.clip_length << " without its NUL";
        return out.str();
    }
    return {};
}

// Every current entry is a fresh measure of its start, each line starts where
// the one above ends, and the sentinel follows the last line: the table is
// the layout of the text from its start.
bool InvariantChecker::unchanged_since_last_check(const TextModel& text, int k) const {
    // Starts at -1, so the first check measures every line. The last line of the previous check is
    // excluded too, since it was held to other rules than the lines above it.
    if (k >= checked_through_) return false;
    auto index = static_cast<std::size_t>(k);
    const DisplayLineTable& now = text.table;
    // measure_line looks at most at the two bytes after the line's end.
    return now.line_start[index] == checked_table_.line_start[index] &&
           now.line_start[index + 1] == checked_table_.line_start[index + 1] &&
           now.line_chars[index] == checked_table_.line_chars[index] &&
           std::size_t{now.line_start[index + 1]} + 2 <= first_change_;
}

std::string InvariantChecker::check_table(const Editor& editor) {
    const TextModel& text = editor.text;
    const DisplayLineTable& table = text.table;
    std::ostringstream out;
    const int last = table.valid_through;
    // Comes before any indexing by last. The table also needs an entry past the last line, because
    // the sentinel is read at last + 1.
    if (last < 0 || last > LastLineIndex || table.line_count != last + 1) {
        out << "valid_through " << last << " with line_count " << table.line_count;
        return out.str();
    }
    if (table.line_start[0] != 0) return "display line 0 does not start at 0";
    // Where the text first differs from the text of the last check: lines
    // that end before it, with the same entries, were measured then.
    const std::size_t common = std::min<std::size_t>(text.buffer.length, checked_text_.size());
    // Compares blocks of 64 bytes, then single bytes: a first difference at 150 is reached by two
    // blocks to 128 and 22 single steps. When one text is the start of the other, the result is
    // the shorter length.
    first_change_ = 0;
    while (first_change_ + 64 <= common &&
           std::memcmp(text.bytes() + first_change_, checked_text_.data() + first_change_, 64) == 0)
        first_change_ += 64;
    while (first_change_ < common && text.bytes()[first_change_] == checked_text_[first_change_])
        ++first_change_;
    for (int k = 0; k <= last; ++k) {
        auto index = static_cast<std::size_t>(k);
        // The last line is always measured, because its rules depend on the text length and the
        // view. A skipped line cannot end the text: its next start lies at least 2 below
        // first_change_, which is at most the length.
        if (k < last && unchanged_since_last_check(text, k)) continue;
        MeasuredLine measured = text.measure_line(table.line_start[index]);
        const bool at_end = measured.next_start >= text.buffer.length;
        // The line that reaches the end of the text counts one character more than measure_line
        // returns: 5 measured means the table must hold 6.
        const int chars = measured.chars + (at_end ? 1 : 0);
        if (table.line_chars[index] != chars) {
            out << "line " << k << " at " << table.line_start[index] << " counts "
                << int(table.line_chars[index]) << " characters; measured " << chars;
            return out.str();
        }
        if (k < last) {
            if (at_end) {
                out << "line " << k << " ends the text, but the layout goes on to line " << last;
                return out.str();
            }
            if (table.line_start[index + 1] != measured.next_start) {
                out << "line " << k + 1 << " starts at " << table.line_start[index + 1] << "; line "
                    << k << " ends at " << measured.next_start;
                return out.str();
            }
        } else if (at_end) {
            if (table.line_start[index + 1] != text.buffer.length ||
                table.line_chars[index + 1] != 0)
                return "no sentinel after the last display line";
        } else if (k != LastLineIndex && k < text.view.top_line + TextRows) {
            // The line below the view must have a current start: the last
            // visible line ends there.
            out << "the layout stops at line " << k << ", inside the view from "
                << text.view.top_line;
            return out.str();
        }
    }
    // The snapshot is replaced only after every line has passed. Text, table and checked_through_
    // must change together, since unchanged_since_last_check reads them as one state.
    checked_text_.assign(text.bytes(), text.bytes() + text.buffer.length);
    checked_table_ = table;
    checked_through_ = last;  // lines before it were checked as lines that do not end the text
    return {};
}

std::string InvariantChecker::check_cursor(Editor& editor) const {
    TextModel& text = editor.text;
    const Cursor cursor = text.cursor;
    const int top = text.view.top_line;
    std::ostringstream out;
    if (top < 0 || cursor.line < top || cursor.line >= top + TextRows ||
        cursor.line >= text.table.line_count) {
        out << "cursor line " << cursor.line << " outside the view from " << top << " ("
            << text.table.line_count << " lines)";
        return out.str();
    }
    // The cursor may stand on the CR itself but not on the LF. check_text has already shown that
    // the length is at least 2, so the subtraction cannot wrap.
    if (cursor.offset > text.buffer.length - 2u) {
        out << "cursor offset " << cursor.offset << " past the end marker's CR";
        return out.str();
    }
    // On a character boundary of its display line, with current derived fields.
    unsigned p = text.table.line_start[static_cast<std::size_t>(cursor.line)];
    while (p < cursor.offset) p += text.two_byte_at(p) ? 2u : 1u;
    // locate_cursor works on text.cursor itself, so the result is copied out and the saved cursor
    // put back; the check leaves the editor as it found it.
    text.locate_cursor();
    const Cursor located = text.cursor;
    text.cursor = cursor;
    // p has walked whole characters from the line start, so a cursor inside one is overshot: with
    // a two-byte character at 10 and the cursor at 11, p ends at 12. A cursor before its line
    // start leaves p at that start, which differs as well.
    if (p != cursor.offset || located.column != cursor.column || located.offset != cursor.offset ||
        located.pixel_x != cursor.pixel_x || located.pixel_y != cursor.pixel_y) {
        out << "cursor (" << cursor.line << ", " << cursor.column << ") at " << cursor.offset
            << " x " << cursor.pixel_x << "; located: column " << located.column << " at "
            << located.offset << " x " << located.pixel_x;
        return out.str();
    }
    const CursorBar& bar = editor.screen.cursor_bar();
    if (bar.bar_enabled && bar.bar_depth != 1) {
        out << "cursor bar depth " << bar.bar_depth << " after a key";
        return out.str();
    }
    return {};
}

std::string InvariantChecker::check_screen(Editor& editor) {
    TextModel& text = editor.text;
    if (!reference_screen_) {
        // The platform is made first because the screen draws on it, and it is declared first in
        // the class so that it is destroyed last. The reference screen gets no cursor attached, so
        // the bar is accounted for separately below.
        reference_platform_ = std::make_unique<ReferencePlatform>();
        reference_screen_ = std::make_unique<Screen>(*reference_platform_, editor.font);
    }
    const int top = text.view.top_line;
    for (int row = 0; row < TextRows; ++row) {
        auto r = static_cast<std::size_t>(row);
        std::vector<std::uint8_t> expected;
        int line = top + row;
        // A row below the last display line keeps expected empty and is drawn with a count of 0,
        // so it must be blank on the real screen.
        if (line < text.table.line_count) {
            const std::uint8_t* start =
                text.bytes() + text.table.line_start[static_cast<std::size_t>(line)];
            // draw_row may read one byte past the count, the second byte of a
            // lead byte counted last; it belongs to what the row shows.
            expected.assign(start, start + text.line_byte_count(line) + 1);
        }
        // The drawn flag is needed for blank rows: an empty expected equals the initial reference
        // row, which would otherwise never be drawn.
        if (!reference_drawn_[r] || expected != reference_rows_[r]) {
            reference_screen_->draw_row(
                expected.data(), static_cast<int>(expected.size()) - (expected.empty() ? 0 : 1),
                row, DrawMode::whole_row);
            reference_rows_[r] = expected;
            reference_drawn_[r] = true;
        }
    }
    const VideoMemory& shown = editor.platform.adapter().memory();
    const VideoMemory& wanted = reference_platform_->adapter().memory();
    const CursorBar& bar = editor.screen.cursor_bar();
    const bool bar_shown = bar.bar_enabled && bar.bar_depth == 1;
    // The bar stands one pixel left of the cursor position. In cells 8 pixels wide, bar_x 23 falls
    // in cell 2 with the mask 0x80 >> 7, which is 0x01.
    const int bar_x = LeftXPx + text.cursor.pixel_x - 1;
    const int bar_y = TopYPx + text.cursor.pixel_y;
    for (int y = row_top_px(0); y < row_top_px(TextRows); ++y) {
        const std::size_t line_offset = scanline_offset(y);
        const std::uint8_t* shown_line = shown.data() + line_offset;
        const std::uint8_t* wanted_line = wanted.data() + line_offset;
        // An equal scanline is skipped except where the bar should be: the reference has no bar,
        // so equality there can mean that it is missing.
        if (std::memcmp(shown_line, wanted_line, BytesPerScanline) == 0 &&
            !(bar_shown && y >= bar_y && y < bar_y + RowHeightPx))
            continue;
        for (std::size_t cell = 0; cell < BytesPerScanline; ++cell) {
            unsigned lit = shown_line[cell];
            unsigned want = wanted_line[cell];
            // The bar stands on the last pixel column of a cell (bit 0) and is
            // erased without restoring what it covered, so there a pixel of
            // the character to its left may be missing; a lit one must not be
            // left behind.
            unsigned may_differ = want & ~lit & 0x01u;
            unsigned bar_mask = 0;
            if (bar_shown && y >= bar_y && y < bar_y + RowHeightPx &&
                bar_x / CellWidthPx == static_cast<int>(cell))
                bar_mask = 0x80u >> (bar_x % CellWidthPx);
            bool bar_missing = bar_mask != 0 && (lit & bar_mask) == 0;
            // With want 0x01 and lit 0x00 the cell passes through may_differ; with want 0x00 and
            // lit 0x01 it is a fault unless bar_mask covers that bit.
            if (((lit ^ want) & ~may_differ & ~bar_mask) == 0 && !bar_missing) continue;
            int row = (y - TopYPx) / RowHeightPx;
            const auto& bytes = reference_rows_[static_cast<std::size_t>(row)];
            std::ostringstream out;
            out << "row " << row << " differs in cell " << cell << " of scanline " << y
                << (bar_missing ? ": the cursor bar is missing" : "")
                << "; it should show display line " << top + row << ": \""
                << printable(bytes.data(), static_cast<int>(bytes.size()) - (bytes.empty() ? 0 : 1))
                << "\"";
            return out.str();
        }
    }
    return {};
}

void after_key(Editor& editor) {
#ifdef RUK_CHECK_INVARIANTS
    // A hook that is already set is kept, so a test's own hook replaces this checker instead of
    // running beside it.
    if (!editor.after_key) {
        // Shared because std::function needs a callable that can be copied and InvariantChecker
        // cannot be; it also keeps the same checker, with its snapshot, from key to key.
        auto checker = std::make_shared<InvariantChecker>();
        editor.after_key = [checker](Editor& checked) {
            std::string fault = checker->check(checked);
            if (fault.empty()) return;
            std::fprintf(stderr, "ruk: broken invariant: %s\n", fault.c_str());
            std::abort();
        };
    }
#endif
    if (editor.after_key) editor.after_key(editor);
}

}  // namespace ruk

#include "host_terminal/screen_painter.h"

#include <algorithm>

namespace ruk::term {

namespace {

using Kind = ScreenCell::Kind;

void append_number(FrameBytes& out, int n) {
    out.append_number(n);
}

// CUP with 1-based coordinates, the defaults left out.
void cursor_position(FrameBytes& out, int row, int column) {
    out += "\x1b[";
    if (row > 0 || column > 0) append_number(out, row + 1);
    if (column > 0) {
        out += ';';
        append_number(out, column + 1);
    }
    out += 'H';
}

void cursor_column(FrameBytes& out, int column) {
    out += "\x1b[";
    if (column > 0) append_number(out, column + 1);
    out += 'G';
}

// A cell's text: one to four bytes.
void append_text(FrameBytes& out, const CellText& text) {
    out.append_four(text.bytes.data(), text.length);
}

}  // namespace

std::string_view ScreenPainter::paint(const ScreenSnapshot& screen, TerminalSize size) {
    FrameBytes& out = frame_;
    out.clear();
    if (size.rows < NeededSize.rows || size.columns < NeededSize.columns) {
        if (notice_shown_ != size) paint_notice(out, size);
        return out.view();
    }
    notice_shown_.reset();
    if (!valid_) {
        // Bar cursor, the text rows as the scrolling region, home, clear:
        // the terminal is blank, and so is our picture of it.
        out += "\x1b[6 q\x1b[1;";
        append_number(out, ScreenRows - 1);
        out += "r\x1b[H\x1b[2J";
        for (ScreenLine& line : shown_) line.fill(ScreenCell{});
        cursor_ = Cursor{0, 0, true};
        valid_ = true;
    }
    scroll_to_match(out, screen);
    for (int row = 0; row < ScreenRows; ++row)
        paint_row(out, screen.rows[static_cast<std::size_t>(row)], row, size);

    if (screen.bar_row && screen.bar_column) {
        int column = *screen.bar_column < ScreenCells ? *screen.bar_column : ScreenCells - 1;
        move_to(out, *screen.bar_row, column, shown_[static_cast<std::size_t>(*screen.bar_row)]);
        if (cursor_visible_ != true) out += "\x1b[?25h";
        cursor_visible_ = true;
    } else if (cursor_visible_ != false) {
        out += "\x1b[?25l";
        cursor_visible_ = false;
    }
    return out.view();
}

void ScreenPainter::paint_notice(FrameBytes& out, TerminalSize size) {
    out += "\x1b[?25l\x1b[H\x1b[2J";
    cursor_visible_ = false;
    const std::string lines[] = {
        "ruk needs a terminal of at least 80x12.",
        "This one is " + std::to_string(size.columns) + "x" + std::to_string(size.rows) +
            ": please enlarge it.",
    };
    for (int row = 0; row < 2 && row < size.rows; ++row) {
        std::size_t room = static_cast<std::size_t>(size.columns - (row == size.rows - 1 ? 1 : 0));
        cursor_position(out, row, 0);
        out += lines[row].substr(0, room);
    }
    notice_shown_ = size;
    valid_ = false;
    cursor_.known = false;
}

void ScreenPainter::scroll_to_match(FrameBytes& out, const ScreenSnapshot& screen) {
    // The text rows scroll; the status row below them stays.
    constexpr int Rows = ScreenRows - 1;
    auto want = [&](int row) -> const ScreenLine& {
        return screen.rows[static_cast<std::size_t>(row)];
    };
    auto shown = [&](int row) -> const ScreenLine& {
        return shown_[static_cast<std::size_t>(row)];
    };
    int differing = 0;
    for (int row = 0; row < Rows; ++row) differing += !same_cells(want(row), shown(row));
    if (differing < 3) return;
    // Rows that a scroll by one row would bring to what is wanted.
    int up = 0, down = 0;
    for (int row = 0; row < Rows; ++row) {
        if (same_cells(want(row), shown(row))) continue;
        if (row + 1 < Rows && same_cells(want(row), shown(row + 1))) ++up;
        if (row > 0 && same_cells(want(row), shown(row - 1))) ++down;
    }
    if (2 * std::max(up, down) < differing) return;
    // Delete or insert line at the top of the scrolling region (the text
    // rows) moves the rows below inside it; the status row stays.
    const bool moving_up = up >= down;
    cursor_position(out, 0, 0);
    out += moving_up ? "\x1b[M" : "\x1b[L";
    if (moving_up) {
        for (int row = 0; row + 1 < Rows; ++row)
            shown_[static_cast<std::size_t>(row)] = shown_[static_cast<std::size_t>(row + 1)];
        shown_[Rows - 1].fill(ScreenCell{});
    } else {
        for (int row = Rows - 1; row > 0; --row)
            shown_[static_cast<std::size_t>(row)] = shown_[static_cast<std::size_t>(row - 1)];
        shown_[0].fill(ScreenCell{});
    }
    // Terminals differ on where delete and insert line leave the cursor's column.
    cursor_.known = false;
}

void ScreenPainter::paint_row(FrameBytes& out, const ScreenLine& want, int row, TerminalSize size) {
    ScreenLine& shown = shown_[static_cast<std::size_t>(row)];
    if (same_cells(want, shown)) return;  // most rows of most frames
    // The cells from the first to the last that differ.
    int first = 0;
    while (want[static_cast<std::size_t>(first)] == shown[static_cast<std::size_t>(first)]) ++first;
    int last = ScreenCells - 1;
    while (want[static_cast<std::size_t>(last)] == shown[static_cast<std::size_t>(last)]) --last;
    // A full-width character is written whole, and writing over half of one
    // that is shown blanks its other half: both halves join the change.
    // In rows as the reader reads them, where a left half is always
    // followed by its right half, both already differ; the marking keeps
    // any other row right. Left halves pass the change rightwards, in the
    // same pass that finds the differing cells; right halves leftwards,
    // and only when one marked a cell that did not differ does a pass go
    // back. A cell marked by its neighbour passes the change on only away
    // from it, and outside the differing cells a chain ends at the first
    // cell it does not mark.
    auto is = [](const ScreenCell& cell, Kind kind) { return cell.kind == kind; };
    std::array<bool, ScreenCells> dirty{};
    bool leftwards = false;
    int end = first;
    for (int c = first; c < ScreenCells; ++c) {
        const auto at = static_cast<std::size_t>(c);
        if (!dirty[at]) dirty[at] = c <= last && !(want[at] == shown[at]);
        if (!dirty[at]) {
            if (c > last) break;
            continue;
        }
        end = c + 1;
        if (c + 1 < ScreenCells &&
            (is(shown[at], Kind::full_left) || is(want[at], Kind::full_left)))
            dirty[at + 1] = true;
        if (c > 0 && !dirty[at - 1] &&
            (is(shown[at], Kind::full_right) || is(want[at], Kind::full_right))) {
            dirty[at - 1] = true;
            leftwards = true;
        }
    }
    if (leftwards)
        for (int c = end - 1; c > 0 && (c >= first || dirty[static_cast<std::size_t>(c)]); --c) {
            const auto at = static_cast<std::size_t>(c);
            if (dirty[at] && (is(shown[at], Kind::full_right) || is(want[at], Kind::full_right)))
                dirty[at - 1] = true;
        }
    int begin = first;
    while (begin > 0 && dirty[static_cast<std::size_t>(begin - 1)]) --begin;
    const bool bottom_row = row == size.rows - 1;
    for (int c = begin; c < end; ++c) {
        auto at = static_cast<std::size_t>(c);
        if (!dirty[at]) continue;
        const ScreenCell& cell = want[at];
        const bool covers_last =
            bottom_row &&
            (c == size.columns - 1 || (cell.kind == Kind::full_left && c + 1 == size.columns - 1));
        if (cell.kind == Kind::full_right && c > 0 && want[at - 1].kind == Kind::full_left) {
            shown[at] = cell;  // drawn with its left half
            continue;
        }
        // Writing the terminal's last cell could scroll it; that cell is
        // outside the text area and stays as it is.
        if (!covers_last) {
            // Most changed cells follow the one written just before them,
            // and most characters have a width that every terminal agrees on.
            const CellText* text = cell.kind == Kind::half
                                       ? &texts_.half(static_cast<std::uint8_t>(cell.code))
                                   : cell.kind == Kind::full_left ? &texts_.full(cell.code)
                                                                  : nullptr;
            if (text && text->width_certain && cursor_.known && cursor_.row == row &&
                cursor_.column == c) {
                append_text(out, *text);
                cursor_.column = c + (cell.kind == Kind::full_left ? 2 : 1);
            } else {
                move_to(out, row, c, shown);
                put_cell(out, cell, c, size);
            }
        }
        shown[at] = cell;
        if (cell.kind == Kind::full_left && at + 1 < shown.size()) shown[at + 1] = want[at + 1];
    }
}

void ScreenPainter::move_to(FrameBytes& out, int row, int column, const ScreenLine& line) {
    if (cursor_.known && cursor_.row == row) {
        if (cursor_.column == column) return;
        // A step of a few cells over shown ASCII is cheaper rewritten than jumped.
        int gap = column - cursor_.column;
        if (gap > 0 && gap <= 3) {
            std::string text;
            for (int c = cursor_.column; c < column; ++c) {
                const ScreenCell& cell = line[static_cast<std::size_t>(c)];
                if (cell.kind == Kind::blank) {
                    text += ' ';
                } else if (cell.kind == Kind::half && cell.code >= 0x20 && cell.code < 0x7F) {
                    text += static_cast<char>(cell.code);
                } else {
                    text.clear();
                    break;
                }
            }
            if (!text.empty()) {
                out += text;
                cursor_.column = column;
                return;
            }
        }
        cursor_column(out, column);
    } else {
        cursor_position(out, row, column);
    }
    cursor_ = Cursor{row, column, true};
}

void ScreenPainter::put_cell(FrameBytes& out, const ScreenCell& cell, int column,
                             TerminalSize size) {
    switch (cell.kind) {
        case Kind::blank:
            out += ' ';
            cursor_.column = column + 1;
            return;
        case Kind::unknown:
        case Kind::full_right:  // a right half without its left: never from the reader
            out += HalfWidthPlaceholder;
            cursor_.column = column + 1;
            return;
        case Kind::half: {
            const CellText& text = texts_.half(static_cast<std::uint8_t>(cell.code));
            append_text(out, text);
            cursor_.column = column + 1;
            cursor_.known = text.width_certain;
            return;
        }
        case Kind::full_left: {
            const CellText& text = texts_.full(cell.code);
            if (!text.width_certain) {
                // Two blanks first, so that a terminal drawing the character
                // one cell wide leaves the second cell blank; the next cell
                // is then placed explicitly.
                out += "  ";
                if (column + 2 < size.columns)
                    out += "\b\b";
                else
                    cursor_column(out, column);
            }
            append_text(out, text);
            cursor_.column = column + 2;
            cursor_.known = text.width_certain;
            return;
        }
    }
}

}  // namespace ruk::term

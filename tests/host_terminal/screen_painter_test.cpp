// The painter's bytes fed to an in-process terminal emulator (libvterm):
// what lands in which cell, where the cursor stands, which bytes a frame
// holds, and that no document byte reaches the terminal as a control.
#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "host_terminal/screen_painter.h"
#include "platform/font8x8.h"

namespace ruk::term {
namespace {

using Kind = ScreenCell::Kind;

const CellTextTable& texts() {
    static const CellTextTable table;
    return table;
}

class Emulator {
  public:
    Emulator(int rows, int columns) : vt_(vterm_new(rows, columns)) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        callbacks_.settermprop = &Emulator::on_property;
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
    }
    ~Emulator() { vterm_free(vt_); }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void write(std::string_view bytes) {
        vterm_input_write(vt_, bytes.data(), bytes.size());
        vterm_screen_flush_damage(screen_);
    }

    // The character in a cell as UTF-8, and its width; "" for a blank cell,
    // erased or written with a space.
    std::string cell(int row, int column, int* width = nullptr) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
        if (width) *width = c.width;
        std::string text;
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i]; ++i) text += utf8(c.chars[i]);
        return text == " " ? std::string() : text;
    }

    VTermPos cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }

    int cursor_shape = 0;
    bool cursor_visible = true;

  private:
    static int on_property(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<Emulator*>(user);
        if (prop == VTERM_PROP_CURSORSHAPE) self->cursor_shape = value->number;
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible = value->boolean;
        return 1;
    }
    static std::string utf8(std::uint32_t cp) {
        std::string s;
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | cp >> 6);
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | cp >> 12);
            s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return s;
    }

    VTerm* vt_;
    VTermScreen* screen_;
    VTermScreenCallbacks callbacks_{};
};

// Puts Shift-JIS text into a row of a snapshot from byte column `column`.
void put(ScreenSnapshot& screen, int row, int column, std::string_view sjis) {
    ScreenLine& line = screen.rows[static_cast<std::size_t>(row)];
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        auto b = static_cast<std::uint8_t>(sjis[i]);
        auto at = static_cast<std::size_t>(column);
        if (((b >= 0x81 && b <= 0x9F) || b >= 0xE0) && i + 1 < sjis.size()) {
            auto code = static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(sjis[++i]));
            line[at] = {Kind::full_left, code};
            line[at + 1] = {Kind::full_right, code};
            column += 2;
        } else {
            line[at] = b == ' ' ? ScreenCell{} : ScreenCell{Kind::half, b};  // as the reader reads
            column += 1;
        }
    }
}

constexpr TerminalSize Terminal80x24{24, 80};

// 漢 (wide), α and β (ambiguous), ※ (ambiguous), half-width ｱ, the line-end mark.
const std::string MixedRow = "A\x8A\xBF\x83\xBF\x83\xC0x\x81\xA6y\xB1\x11";

TEST(ScreenPainter, CellsLandInTheirColumnsWhateverTheWidthOfAmbiguousCharacters) {
    ScreenSnapshot screen;
    put(screen, 0, 1, MixedRow);
    put(screen, 11, 1, "\x81\x79MEMO.TXT\x81\x7A");  // 【MEMO.TXT】 on the status row
    screen.bar_row = 0;
    screen.bar_column = 5;
    ScreenPainter painter(texts());
    Emulator term(24, 80);
    term.write(painter.paint(screen, Terminal80x24));

    // libvterm draws α, β and ※ one cell wide, as many terminals do; the
    // characters after them still keep their columns.
    struct Expect {
        int column;
        const char* text;
    };
    const Expect row0[] = {{1, "A"}, {2, "漢"}, {4, "α"},  {5, ""},   {6, "β"}, {8, "x"},
                           {9, "※"}, {11, "y"}, {12, "ｱ"}, {13, "◂"}, {14, ""}};
    for (const Expect& e : row0) {
        SCOPED_TRACE(e.column);
        EXPECT_EQ(term.cell(0, e.column), e.text);
    }
    int width = 0;
    EXPECT_EQ(term.cell(0, 2, &width), "漢");
    EXPECT_EQ(width, 2);
    EXPECT_EQ(term.cell(11, 1), "【");
    EXPECT_EQ(term.cell(11, 3), "M");
    EXPECT_EQ(term.cell(11, 11), "】");
    EXPECT_EQ(term.cursor().row, 0);
    EXPECT_EQ(term.cursor().col, 5) << "the cursor stands on the bar's cell";
    EXPECT_EQ(term.cursor_shape, VTERM_PROP_CURSORSHAPE_BAR_LEFT);
    EXPECT_TRUE(term.cursor_visible);
}

TEST(ScreenPainter, FramesHoldOnlyTheChangedCells) {
    ScreenSnapshot screen;
    put(screen, 3, 1, "abc\x11");
    screen.bar_row = 3;
    screen.bar_column = 4;
    ScreenPainter painter(texts());
    Emulator term(24, 80);
    term.write(painter.paint(screen, Terminal80x24));
    EXPECT_EQ(painter.paint(screen, Terminal80x24), "") << "nothing changed, nothing sent";

    // A character typed at the end of the line: two cells and the cursor.
    put(screen, 3, 1, "abcd\x11");
    screen.bar_column = 5;
    std::string frame(painter.paint(screen, Terminal80x24));
    term.write(frame);
    EXPECT_LE(frame.size(), 24u) << frame;
    EXPECT_EQ(term.cell(3, 4), "d");
    EXPECT_EQ(term.cell(3, 5), "◂");
    EXPECT_EQ(term.cursor().col, 5);

    // The bar moving one place costs one cursor move.
    screen.bar_column = 4;
    frame = painter.paint(screen, Terminal80x24);
    term.write(frame);
    EXPECT_LE(frame.size(), 8u) << frame;
    EXPECT_EQ(term.cursor().col, 4);

    // No bar: the cursor is hidden.
    screen.bar_row.reset();
    screen.bar_column.reset();
    term.write(painter.paint(screen, Terminal80x24));
    EXPECT_FALSE(term.cursor_visible);
}

TEST(ScreenPainter, ShiftedWideCharactersRedrawWhole) {
    // A row of full-width characters moves one byte column right (a half-width
    // character inserted before them), then back: every cell must match.
    ScreenPainter painter(texts());
    Emulator term(24, 80);
    const std::string kana = "\x82\xA0\x82\xA2\x83\xBF\x82\xA4\x82\xA6";  // あいαうえ
    std::vector<std::pair<int, std::string>> frames = {
        {1, kana}, {1, "x" + kana}, {1, kana + "yz"}, {1, "  "}};
    for (const auto& [column, text] : frames) {
        SCOPED_TRACE(text.size());
        ScreenSnapshot screen;
        put(screen, 2, column, text);
        term.write(painter.paint(screen, Terminal80x24));
        Emulator fresh(24, 80);
        ScreenPainter first(texts());
        fresh.write(first.paint(screen, Terminal80x24));
        for (int c = 0; c < 80; ++c) EXPECT_EQ(term.cell(2, c), fresh.cell(2, c)) << "column " << c;
    }
}

// Every cell of the first 12 rows, and the cursor, as a fresh painter puts
// them on a fresh terminal.
void expect_as_fresh_paint(const Emulator& term, const ScreenSnapshot& screen) {
    Emulator fresh(24, 80);
    ScreenPainter first(texts());
    fresh.write(first.paint(screen, Terminal80x24));
    for (int r = 0; r < 24; ++r) {
        for (int c = 0; c < 80; ++c)
            ASSERT_EQ(term.cell(r, c), fresh.cell(r, c)) << "row " << r << " column " << c;
    }
    EXPECT_EQ(term.cursor().row, fresh.cursor().row);
    EXPECT_EQ(term.cursor().col, fresh.cursor().col);
}

TEST(ScreenPainter, EditsThatShiftMixedRowsPaintAsAFreshPaint) {
    // A row of wide, ambiguous and half-width characters edited as typing
    // does: a character inserted or deleted at some column moves the rest
    // by one or two byte columns, so that halves of wide characters shown
    // and wanted overlap in every way. The cells come from a fixed list of
    // edits, each frame checked against a fresh paint.
    const std::string pieces[] = {"a", "\x8A\xBF", "\x83\xBF", "\x81\xA6", " ", "\xB1", "b"};
    std::vector<std::string> row = {"x"};
    ScreenPainter painter(texts());
    Emulator term(24, 80);
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    for (int edit = 0; edit < 120; ++edit) {
        const auto at = next(static_cast<std::uint32_t>(row.size() + 1));
        if (row.size() > 20 && next(2) == 0)
            row.erase(row.begin() +
                      std::min<std::ptrdiff_t>(at, static_cast<std::ptrdiff_t>(row.size()) - 1));
        else
            row.insert(row.begin() + at, pieces[next(std::size(pieces))]);
        std::string text;
        for (const std::string& piece : row) text += piece;
        if (text.size() > 70) text.resize(70);  // ends within the row, a wide character maybe cut
        ScreenSnapshot screen;
        put(screen, 3, 1, text);
        put(screen, 4, 2, text);
        screen.bar_row = 3;
        screen.bar_column = 1 + static_cast<int>(at);
        SCOPED_TRACE("edit " + std::to_string(edit) + ": " + text);
        term.write(painter.paint(screen, Terminal80x24));
        expect_as_fresh_paint(term, screen);
        if (HasFatalFailure()) return;
    }
}

TEST(ScreenPainter, RowsMovedByOneRowScrollTheTerminal) {
    // Eleven text rows of kanji, ambiguous and ASCII text, numbered; the
    // view then moves by one row down and up, by two, and changes in place.
    auto text_row = [](int line) {
        return "\x8A\xBF\x8E\x9A\x83\xBF" + std::to_string(line) + " line \x81\xA6 of the text " +
               std::string(static_cast<std::size_t>(line % 7), 'x');
    };
    auto view = [&](int top, int bar_row) {
        ScreenSnapshot screen;
        for (int r = 0; r < 11; ++r) put(screen, r, 1, text_row(top + r));
        put(screen, 11, 1, "\x81\x79MEMO.TXT\x81\x7A " + std::to_string(top + bar_row));
        screen.bar_row = bar_row;
        screen.bar_column = 3;
        return screen;
    };
    struct Step {
        int top;
        int bar_row;
        bool scrolls;  // the frame moves rows with delete or insert line
    };
    const Step steps[] = {{0, 10, false}, {1, 10, true}, {2, 10, true}, {3, 10, true}, {2, 0, true},
                          {1, 0, true},   {3, 5, false}, {3, 6, false}, {40, 0, false}};
    ScreenPainter painter(texts());
    Emulator term(24, 80);
    for (const Step& step : steps) {
        SCOPED_TRACE("top " + std::to_string(step.top));
        const ScreenSnapshot screen = view(step.top, step.bar_row);
        const std::string frame(painter.paint(screen, Terminal80x24));
        term.write(frame);
        expect_as_fresh_paint(term, screen);
        const bool scrolled =
            frame.find("\x1b[M") != std::string::npos || frame.find("\x1b[L") != std::string::npos;
        EXPECT_EQ(scrolled, step.scrolls) << frame;
        // A scroll writes the new row, the status row's change and the
        // moves: a small part of what painting every row costs.
        if (step.scrolls) {
            EXPECT_LT(4 * frame.size(), ScreenPainter(texts()).paint(screen, Terminal80x24).size())
                << frame;
        }
    }
}

// Checks that a frame holds nothing but the painter's own sequences (CSI
// with parameters, and backspaces) and printable UTF-8.
void expect_no_stray_controls(std::string_view frame) {
    for (std::size_t i = 0; i < frame.size(); ++i) {
        auto b = static_cast<std::uint8_t>(frame[i]);
        if (b == 0x1B) {
            ASSERT_LT(i + 1, frame.size());
            ASSERT_EQ(frame[i + 1], '[') << "at " << i;
            i += 2;
            while (i < frame.size() && static_cast<std::uint8_t>(frame[i]) >= 0x20 &&
                   static_cast<std::uint8_t>(frame[i]) <= 0x3F)
                ++i;
            ASSERT_LT(i, frame.size());
            ASSERT_GE(static_cast<std::uint8_t>(frame[i]), 0x40) << "at " << i;
            continue;
        }
        ASSERT_TRUE(b == 0x08 || (b >= 0x20 && b != 0x7F)) << "byte " << int(b) << " at " << i;
        if (b == 0xC2 && i + 1 < frame.size()) {
            auto next = static_cast<std::uint8_t>(frame[i + 1]);
            ASSERT_FALSE(next >= 0x80 && next <= 0x9F) << "a C1 control at " << i;
        }
    }
}

TEST(ScreenPainter, NoDocumentByteReachesTheTerminalAsAControl) {
    // Every single byte as a half-width cell.
    ScreenSnapshot halves;
    for (int code = 0; code < 256; ++code)
        halves.rows[static_cast<std::size_t>(code / 64)][static_cast<std::size_t>(1 + code % 64)] =
            {Kind::half, static_cast<std::uint16_t>(code)};
    ScreenPainter painter(texts());
    Emulator term(24, 80);
    std::string frame(painter.paint(halves, Terminal80x24));
    expect_no_stray_controls(frame);
    term.write(frame);
    // A byte shows as the window shows it: blank where its 8x8 glyph is blank
    // (the control bytes, DEL, the bytes without a half-width character).
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        std::string text = term.cell(code / 64, 1 + code % 64);
        const Glyph8x8& glyph = Font8x8[static_cast<std::size_t>(code)];
        if (std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row == 0; })) {
            EXPECT_TRUE(text.empty() || text == " ") << text;
            continue;
        }
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(static_cast<std::uint8_t>(text[0]) >= 0x20 && text[0] != 0x7F);
    }
    EXPECT_EQ(term.cell(0, 0x11 + 1), "◂");
    EXPECT_EQ(term.cell(0, 0x1B + 1), "") << "Esc is blank, as in the window";
    EXPECT_EQ(term.cell(0xB1 / 64, 1 + 0xB1 % 64), "ｱ");
    EXPECT_EQ(term.cell(1, 2), "A");  // 0x41: row 1, column 1 + 1
    EXPECT_EQ(term.cursor().row, 3) << "nothing moved the cursor but the painter";

    // Every double-byte code as a full-width cell, 39 a row.
    int lead = 0x81, trail = 0x40;
    while (lead <= 0xFC) {
        ScreenSnapshot screen;
        for (int row = 0; row < 12 && lead <= 0xFC; ++row)
            for (int k = 0; k < 39 && lead <= 0xFC; ++k) {
                auto code = static_cast<std::uint16_t>(lead << 8 | trail);
                screen.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(1 + 2 * k)] = {
                    Kind::full_left, code};
                screen.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(2 + 2 * k)] = {
                    Kind::full_right, code};
                if (++trail > 0xFC) {
                    trail = 0x40;
                    lead = lead == 0x9F ? 0xE0 : lead + 1;
                }
            }
        expect_no_stray_controls(painter.paint(screen, Terminal80x24));
    }
}

TEST(ScreenPainter, SmallTerminalGetsANoticeUntilResized) {
    ScreenSnapshot screen;
    put(screen, 0, 1, "text");
    screen.bar_row = 0;
    screen.bar_column = 1;
    ScreenPainter painter(texts());
    Emulator term(11, 80);
    std::string notice(painter.paint(screen, TerminalSize{11, 80}));
    term.write(notice);
    EXPECT_NE(notice.find("80x12"), std::string::npos);
    EXPECT_NE(notice.find("80x11"), std::string::npos) << "and says how large the terminal is";
    EXPECT_EQ(painter.paint(screen, TerminalSize{11, 80}), "") << "shown once per size";
    EXPECT_FALSE(term.cursor_visible);

    Emulator large(12, 80);
    std::string frame(painter.paint(screen, TerminalSize{12, 80}));
    large.write(frame);
    EXPECT_EQ(large.cell(0, 1), "t");
    EXPECT_EQ(large.cell(1, 0), "") << "the notice was cleared";
    EXPECT_TRUE(large.cursor_visible);
}

TEST(ScreenPainter, LastCellOfAnExactlyFittingTerminalIsNeverWritten) {
    ScreenSnapshot screen;
    put(screen, 0, 1, "top");
    put(screen, 11, 78, "=!");
    ScreenPainter painter(texts());
    Emulator term(12, 80);
    term.write(painter.paint(screen, NeededSize));
    EXPECT_EQ(term.cell(0, 1), "t") << "nothing scrolled";
    EXPECT_EQ(term.cell(11, 78), "=");
    EXPECT_EQ(term.cell(11, 79), "");
}

}  // namespace
}  // namespace ruk::term

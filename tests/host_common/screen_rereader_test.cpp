#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host_common/screen_reader.h"
#include "host_headless/headless_platform.h"
#include "host_headless/session.h"
#include "screen/cursor_source.h"
#include "screen/kanji_font.h"
#include "screen/screen.h"
#include "sjis/char_codes.h"
#include "support/alike_cells.h"
#include "support/drawn_screen.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

// The re-reader keeps the cells of rows whose video memory did not change;
// whatever the editor does between two waits, it must read what a fresh read
// of the whole screen reads, cells and bar alike: with the adapter's record
// of drawn cells, as the terminal host reads, and from the pixels alone. The
// two differ only in cells that draw alike (the text holds look-alike
// characters), and the record knows every cell the editor draws, so that no
// glyph catalog is made.
TEST(ScreenRereader, ReadsWhatAWholeReadReadsAtEveryWait) {
    RUK_REQUIRE_FONT();
    RUK_REQUIRE_DICTIONARY();
    // Full-width Latin A and its Greek and Cyrillic look-alikes, the degree
    // sign and the semi-voiced mark, the box-drawing line and the dash.
    const std::string alike = "\x82\x60\x83\x9F\x84\x40\x81\x8B\x81\x4B\x84\x9F\x81\x5C";
    std::string document;
    for (int line = 0; line < 30; ++line)
        document += "line " + std::to_string(line) + " \x8A\xBF\x8E\x9A\x82\xA9\x82\xC8 " +
                    (line % 3 == 0 ? alike : "text") + "\r\n";
    test::Workspace space;
    space.write("A.TXT", document);
    HeadlessSession session(space.root());
    FontGlyphs glyphs(space.root() / "font" / "font.16");
    const ScreenReader drawn_reader(&glyphs);
    const ScreenReader pixel_reader(shared_font_glyphs(space.root()));
    ScreenRereader with_record(drawn_reader);
    ScreenRereader from_pixels(pixel_reader);
    int waits = 0;
    int differing = 0;
    int alike_cells = 0;
    auto same = [](const ScreenSnapshot& a, const ScreenSnapshot& b) {
        return a.rows == b.rows && a.bar_row == b.bar_row && a.bar_column == b.bar_column;
    };
    session.platform.on_wait = [&](HeadlessPlatform& host) {
        const Adapter& adapter = host.adapter();
        const DrawnCells& drawn = adapter.drawn_cells();
        const ScreenSnapshot whole = drawn_reader.read(adapter.memory(), adapter.bar(), &drawn);
        const ScreenSnapshot pixels = pixel_reader.read(adapter.memory(), adapter.bar());
        const ScreenChanges changes = host.adapter().take_changes();
        const ScreenSnapshot& again =
            with_record.read(adapter.memory(), adapter.bar(), changes, &drawn);
        const ScreenSnapshot& again_pixels =
            from_pixels.read(adapter.memory(), adapter.bar(), changes);
        ++waits;
        // A blank cell is ScreenCell{}, as the terminal's painter takes a
        // cleared terminal to be: else it would send every blank again.
        for (const ScreenSnapshot* read : {&whole, &pixels})
            for (const ScreenLine& line : read->rows)
                for (const ScreenCell& cell : line)
                    if (cell.kind == ScreenCell::Kind::blank) {
                        EXPECT_EQ(cell, ScreenCell{});
                    }
        if (!same(whole, again) || !same(pixels, again_pixels)) {
            ++differing;
            ADD_FAILURE() << "wait " << waits << ": row 0 reads \"" << again.row_sjis(0)
                          << "\", whole \"" << whole.row_sjis(0) << "\"; from the pixels \""
                          << again_pixels.row_sjis(0) << "\", whole \"" << pixels.row_sjis(0)
                          << "\"";
        }
        for (int row = 0; row < ScreenRows; ++row) {
            const auto r = static_cast<std::size_t>(row);
            EXPECT_EQ(test::unlike_cells(whole.rows[r], pixels.rows[r], glyphs,
                                         test::bar_byte_of(whole, row)),
                      "")
                << "wait " << waits << ", row " << row;
            alike_cells += test::differing_cells(whole.rows[r], pixels.rows[r]);
        }
    };
    // Typing, the bar moving within a row and across rows, deleting half-
    // and full-width characters (the rest of the row moves left by one or
    // two byte columns, typing moves it right), scrolling both ways, a page,
    // a conversion on the status row, cutting and pasting, and a blank line
    // that leaves every scanline of a row unchanged but the bar's.
    session.run(
        {"ruk", "A.TXT"},
        "F10 abc Right Right Left BS BS Del Del x Home y End Left Left Left Left Left Left BS "
        "BS Del Del z Down End Left Left Left Left Left Left Left Left Left Del Del Del BS BS "
        "Down Down End Home "
        "Down Down Down Down Down Down Down Down Down Down Down Up Up Up Up Up Up Up Up Up Up Up "
        "Up "
        "PgDn PgUp F10 kanji Space Space Enter F10 C-d C-v C-c Enter Enter Up Up Down C-e C-t Esc");
    EXPECT_GT(waits, 50);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(alike_cells, 0) << "look-alike characters on the screen";
    EXPECT_FALSE(glyphs.catalog_made());
}

struct NoCursor final : CursorSource {
    void locate_cursor() override {}
    int cursor_row() const override { return -1; }
    int cursor_pixel_x() const override { return 0; }
    int cursor_pixel_y() const override { return 0; }
};

// Two kanji with the same left half (言 of 語 and 話, say): drawn over each
// other, only the right byte column changes, and the cell must still be read
// again as a whole; so too when the row also moves by a byte column, and the
// new kanji's left half lies where the old one's did one column further left.
TEST(ScreenRereader, ReadsACellAgainWhenOnlyItsRightHalfChanged) {
    RUK_REQUIRE_FONT();
    std::ifstream in(test::data_root() / "font" / "font.16", std::ios::binary);
    std::vector<GlyphCatalog::Record> records(AssignedGlyphCount);
    for (auto& record : records)
        in.read(reinterpret_cast<char*>(record.data()),
                static_cast<std::streamsize>(record.size()));
    auto left_half = [](const GlyphCatalog::Record& r) {
        std::string half;
        for (std::size_t i = 0; i < r.size(); i += 2) half += static_cast<char>(r[i]);
        return half;
    };
    int first = -1, second = -1;
    std::map<std::string, int> by_left_half;
    for (int index = 0; index < AssignedGlyphCount && second < 0; ++index) {
        const GlyphCatalog::Record& record = records[static_cast<std::size_t>(index)];
        const std::string half = left_half(record);
        if (half.find_first_not_of('\0') == std::string::npos) continue;
        auto [seen, added] = by_left_half.emplace(half, index);
        if (!added && records[static_cast<std::size_t>(seen->second)] != record) {
            first = seen->second;
            second = index;
        }
    }
    ASSERT_GE(second, 0);
    auto sjis_text = [](int index) {
        const std::uint16_t code = jis_to_sjis(jis_for_glyph_index(index));
        return "ab" + std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)} +
               "cd";
    };

    HeadlessPlatform platform(test::data_root());
    KanjiFont font;
    font.load_font(platform, "c:\\font\\font.16");
    Screen screen(platform, font);
    NoCursor cursor;
    screen.attach_cursor(&cursor);
    const ScreenReader reader(shared_font_glyphs(test::data_root()));
    ScreenRereader rereader(reader);
    const std::pair<int, std::string> frames[] = {{first, ""},   {second, ""}, {first, ""},
                                                  {second, "x"}, {first, ""},  {first, "x"},
                                                  {second, ""}};
    for (const auto& [index, prefix] : frames) {
        const std::string text = prefix + sjis_text(index);
        screen.draw_row(reinterpret_cast<const std::uint8_t*>(text.data()),
                        static_cast<int>(text.size()), 2, DrawMode::whole_row);
        EXPECT_EQ(
            rereader
                .read(platform.adapter().memory(), std::nullopt, platform.adapter().take_changes())
                .row_sjis(2),
            text)
            << "glyph " << index;
    }
}

// Look-alike characters drawn over each other leave the pixels as they were:
// the record of drawn cells changed, and the cell must be read again; so
// too when the row also moved sideways and a look-alike now stands where
// its twin did, and when another row shows what a row showed before.
TEST(ScreenRereader, ReadsACellAgainWhenOnlyTheCharacterDrawnThereChanged) {
    RUK_REQUIRE_FONT();
    test::DrawnScreen screen;
    FontGlyphs glyphs(test::data_root() / "font" / "font.16");
    const ScreenReader reader(&glyphs);
    ScreenRereader rereader(reader);
    const std::string latin = "\x82\x60", greek = "\x83\x9F";  // full-width A, alpha
    const std::pair<int, std::string> frames[] = {
        {2, latin + greek + latin},        // the first read
        {2, greek + latin + latin},        // the same pixels
        {2, "c" + latin + latin + greek},  // moved right by a byte column
        {2, latin + greek + latin},        // and back
        {2, latin + latin + greek},        // the same pixels
        {3, greek + latin + latin},        // the pixels of row 2 in row 3
    };
    Adapter& adapter = screen.adapter();
    for (const auto& [row, text] : frames) {
        screen.draw(row, text);
        const ScreenSnapshot& again = rereader.read(adapter.memory(), std::nullopt,
                                                    adapter.take_changes(), &adapter.drawn_cells());
        EXPECT_EQ(again.row_sjis(row), text);
        EXPECT_TRUE(again.rows ==
                    reader.read(adapter.memory(), std::nullopt, &adapter.drawn_cells()).rows);
    }
}

// The bar comes into a row left of a character written since the last read:
// the cells from the bar on are looked at again, those between it and what
// was written kept, and the written one read again.
TEST(ScreenRereader, ReadsAgainWhatWasWrittenRightOfTheBar) {
    RUK_REQUIRE_FONT();
    HeadlessPlatform platform(test::data_root());
    Adapter& adapter = platform.adapter();
    const ScreenReader reader(shared_font_glyphs(test::data_root()));
    ScreenRereader rereader(reader);
    // Text row 2 holds its half-width characters in 8x8 row 6; byte column
    // k is 8x8 column k + 1.
    for (int k = 1; k <= 12; ++k) adapter.write_char(6, k + 1, static_cast<std::uint8_t>('a' + k));
    rereader.read(adapter.memory(), std::nullopt, adapter.take_changes());
    adapter.write_char(6, 10, 'X');
    const BarPlace bar{2 * 8 + 7, row_top_px(2)};  // left of byte column 3
    const ScreenSnapshot& again = rereader.read(adapter.memory(), bar, adapter.take_changes());
    EXPECT_EQ(again.row_sjis(2), "bcdefghiXklm");
    EXPECT_TRUE(again.rows == reader.read(adapter.memory(), bar).rows);
}

// Rows moved by whole scanlines take the cells of the rows they came from;
// whatever was written before or after the move, or a second move, must
// read as a fresh read of the screen does.
TEST(ScreenRereader, ReadsMovedRowsAsAWholeReadDoes) {
    RUK_REQUIRE_FONT();
    const int row_px = RowHeightPx;
    // Text row r holds its half-width characters in 8x8 row 2r + 2.
    auto write_text = [](Adapter& adapter, int row, const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            adapter.write_char(2 * row + 2, static_cast<int>(i) + 2,
                               static_cast<std::uint8_t>(text[i]));
    };
    auto clear_rows = [](Adapter& adapter, int y0, int y1) {
        adapter.set_colour(0);
        adapter.fill_rect(0, y0, ScreenWidthPx - 1, y1);
        adapter.set_colour(1);
    };
    const int top = row_top_px(1);
    struct Case {
        const char* name;
        std::function<void(Adapter&)> change;
    };
    const std::vector<Case> cases = {
        {"scroll up by a row",
         [&](Adapter& a) {
             a.move_scanlines(top + row_px, top, 9 * row_px);
             clear_rows(a, top + 9 * row_px, top + 10 * row_px - 1);
             write_text(a, 10, "new bottom row");
         }},
        {"scroll down by a row",
         [&](Adapter& a) {
             a.move_scanlines(top, top + row_px, 9 * row_px);
             clear_rows(a, top, top + row_px - 1);
             write_text(a, 1, "new top row");
         }},
        {"a scroll and a write in a moved row",
         [&](Adapter& a) {
             a.move_scanlines(top + row_px, top, 9 * row_px);
             write_text(a, 4, "XY");
         }},
        {"a write in a row before it moves",
         [&](Adapter& a) {
             write_text(a, 6, "before");
             a.move_scanlines(top + row_px, top, 9 * row_px);
         }},
        {"two moves",
         [&](Adapter& a) {
             a.move_scanlines(top + row_px, top, 9 * row_px);
             a.move_scanlines(top, top + 2 * row_px, 8 * row_px);
         }},
        {"a move by part of a row",
         [&](Adapter& a) { a.move_scanlines(top + 8, top, 9 * row_px); }},
        {"a move onto itself", [&](Adapter& a) { a.move_scanlines(top, top, 9 * row_px); }},
    };
    const ScreenReader reader(shared_font_glyphs(test::data_root()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessPlatform platform(test::data_root());
        Adapter& adapter = platform.adapter();
        ScreenRereader rereader(reader);
        for (int row = 1; row <= 10; ++row) write_text(adapter, row, "row " + std::to_string(row));
        const BarPlace bar{3 * 8 + 7, row_top_px(5)};
        rereader.read(adapter.memory(), bar, adapter.take_changes());
        c.change(adapter);
        const ScreenSnapshot& again = rereader.read(adapter.memory(), bar, adapter.take_changes());
        const ScreenSnapshot whole = reader.read(adapter.memory(), bar);
        for (int row = 0; row < ScreenRows; ++row)
            EXPECT_EQ(again.row_sjis(row), whole.row_sjis(row)) << "row " << row;
        EXPECT_TRUE(again.rows == whole.rows);
        EXPECT_EQ(again.bar_row, whole.bar_row);
        // And the next read, with nothing written, keeps it.
        EXPECT_TRUE(rereader.read(adapter.memory(), bar, adapter.take_changes()).rows ==
                    whole.rows);
    }
}

// A move leaves the rows it came from as they were: the last of them shows
// what the row above it shows now, and what the re-reader saw of each must
// stay apart. Written afterwards with the same bytes at the same place, the
// two rows read as they are.
TEST(ScreenRereader, KeepsApartTheRowsAMoveCopied) {
    RUK_REQUIRE_FONT();
    auto write_text = [](Adapter& adapter, int row, int column, const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            adapter.write_char(2 * row + 2, column + static_cast<int>(i) + 1,
                               static_cast<std::uint8_t>(text[i]));
    };
    const ScreenReader reader(shared_font_glyphs(test::data_root()));
    for (const bool upwards : {true, false}) {
        SCOPED_TRACE(upwards ? "up" : "down");
        HeadlessPlatform platform(test::data_root());
        Adapter& adapter = platform.adapter();
        ScreenRereader rereader(reader);
        for (int row = 0; row <= 10; ++row)
            write_text(adapter, row, 1, "row " + std::to_string(row) + " text");
        rereader.read(adapter.memory(), std::nullopt, adapter.take_changes());
        // Rows 2..10 to 1..9 (row 10 left as it was), or 1..9 to 2..10.
        const int top = row_top_px(1);
        if (upwards)
            adapter.move_scanlines(top + RowHeightPx, top, 9 * RowHeightPx);
        else
            adapter.move_scanlines(top, top + RowHeightPx, 9 * RowHeightPx);
        const int left_behind = upwards ? 10 : 1;
        const int copy = upwards ? 9 : 2;
        const std::vector<std::function<void()>> steps = {
            [] {},
            [&] { write_text(adapter, copy, 1, "XY"); },
            [&] { write_text(adapter, left_behind, 1, "XY"); },
            [&] { write_text(adapter, left_behind, 5, "Q"); },
            [&] { write_text(adapter, copy, 5, "Q"); },
        };
        for (std::size_t step = 0; step < steps.size(); ++step) {
            steps[step]();
            const ScreenSnapshot& again =
                rereader.read(adapter.memory(), std::nullopt, adapter.take_changes());
            const ScreenSnapshot whole = reader.read(adapter.memory(), std::nullopt);
            for (int row = 0; row < ScreenRows; ++row)
                EXPECT_EQ(again.row_sjis(row), whole.row_sjis(row))
                    << "row " << row << " after step " << step;
        }
    }
}

// The bar's pixel column is left out of the match of the cell it stands in,
// so in a font where two glyphs differ only in that column the cell reads as
// the first of them while the bar stands there, and as itself once it has
// gone; the bar coming or going right of a change, with nothing written
// there, must still change the cell.
TEST(ScreenRereader, ReadsTheBarsCellAgainWhenOnlyTheBarMoved) {
    GlyphCatalog::Record plain{};  // a box, without pixel column 15
    for (std::size_t r = 2; r < 14; ++r) {
        plain[2 * r] = 0x40;
        plain[2 * r + 1] = 0x02;
    }
    plain[4] = plain[24] = 0x7F;
    plain[5] = plain[25] = 0xFE;
    GlyphCatalog::Record lit = plain;  // the same with column 15 lit in scanline 8
    lit[17] |= 0x01;
    std::string font;
    for (const auto& glyph : {lit, plain})
        font.append(reinterpret_cast<const char*>(glyph.data()), glyph.size());
    test::Workspace space;
    FontGlyphs glyphs(space.write("FONT.16", font));
    const ScreenReader reader(&glyphs);
    ScreenRereader rereader(reader);
    Adapter adapter;
    const int row = 2;
    // Half-width characters at byte columns 1 to 5 and 11 to 14 (8x8 row
    // 2 * row + 2, column k + 1), the box at byte columns 8 and 9.
    for (int k : {1, 2, 3, 4, 5, 11, 12, 13, 14})
        adapter.write_char(2 * row + 2, k + 1, static_cast<std::uint8_t>('a' + k));
    adapter.put_glyph16(8, row_top_px(row), plain.data(), jis_to_sjis(jis_for_glyph_index(1)));
    rereader.read(adapter.memory(), std::nullopt, adapter.take_changes());
    const BarPlace on_box{9 * 8 + 7, row_top_px(row)};  // the box's pixel column 15
    const std::pair<int, std::optional<BarPlace>> frames[] = {
        {2, on_box}, {3, std::nullopt}, {2, on_box}, {12, std::nullopt}};
    for (const auto& [column, bar] : frames) {
        adapter.write_char(2 * row + 2, column + 1, 'X');
        const ScreenSnapshot& again = rereader.read(adapter.memory(), bar, adapter.take_changes());
        const ScreenSnapshot whole = reader.read(adapter.memory(), bar);
        EXPECT_TRUE(again.rows[row] == whole.rows[row])
            << "X at " << column << (bar ? " with" : " without") << " the bar: \""
            << again.row_sjis(row) << "\", whole \"" << whole.row_sjis(row) << "\"";
        EXPECT_EQ(whole.rows[row][8].code, jis_to_sjis(jis_for_glyph_index(bar ? 0 : 1)));
    }
}

}  // namespace
}  // namespace ruk

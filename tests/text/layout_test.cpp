/*
 * Checks how Shift_JIS text is split into display lines and how a cursor column maps to a byte
 * offset and a pixel position. Most tests build a model from a document string, which leaves the
 * line table filled, and then compare the table or the cursor with values worked out by hand. Line
 * starts are byte offsets, while line lengths count characters, so a two-byte character or a CR LF
 * pair adds one to the length but two to the next start. The two end marker bytes count as two
 * characters of the last line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sjis/shift_jis.h"
#include "text/text_model.h"

namespace ruk {
namespace {

// A text model holding `document`, laid out as a load lays it out.
TextModel model_of(const std::string& document) {
    // The bytes go in before set_text_length, since the tests read the line table straight
    // afterwards without asking for a layout. The length is cast to 16 bits, so a document must
    // stay below 65,536 bytes.
    TextModel text;
    EXPECT_TRUE(text.reserve());
    std::memcpy(text.bytes(), document.data(), document.size());
    text.set_text_length(static_cast<std::uint16_t>(document.size()));
    return text;
}

struct Line {
    int start;
    int chars;
};

// Copies only the first line_count entries; the sentinel after them is checked separately.
std::vector<Line> lines_of(const TextModel& text) {
    std::vector<Line> lines;
    for (int i = 0; i < text.table.line_count; ++i)
        lines.push_back({text.table.line_start[static_cast<std::size_t>(i)],
                         text.table.line_chars[static_cast<std::size_t>(i)]});
    return lines;
}

std::string kanji(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\x8A\xBF";  // 漢
    return s;
}

// Comparing two vectors of Line needs this operator, and it must stay in the namespace of Line for
// argument-dependent lookup to find it.
bool operator==(const Line& a, const Line& b) {
    return a.start == b.start && a.chars == b.chars;
}
// GoogleTest finds this by the same lookup and prints a failed comparison as {start,chars} instead
// of raw bytes.
void PrintTo(const Line& line, std::ostream* os) {
    *os << "{" << line.start << "," << line.chars << "}";
}

TEST(Layout, LeadBytes) {
    // The values are the two ends of each lead byte range, and below them the nearest bytes
    // outside. They are ints so that a failure prints a number, not a character.
    for (int b : {0x81, 0x9F, 0xE0, 0xFC})
        EXPECT_EQ(is_lead_byte(static_cast<std::uint8_t>(b)), 1) << b;
    for (int b : {0x80, 0xA0, 0xDF, 0xFD, 0x00, 0x7F})
        EXPECT_EQ(is_lead_byte(static_cast<std::uint8_t>(b)), 0) << b;
}

TEST(Layout, CountChars) {
    struct Case {
        const char* s;
        int chars;
    };
    // A CR directly before LF joins it as one character, so CR CR LF gives 2, as does LF CR, where
    // nothing joins. A lead byte cut off by the terminating zero still counts as 1.
    const Case cases[] = {{"", 0},       {"abc", 3},     {"\x82\xA0\x82\xA2", 2},
                          {"a\r\nb", 3}, {"\r\r\n", 2},  {"\n\r", 2},
                          {"\x81", 1},   {"\xB1\x09", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(count_chars(reinterpret_cast<const std::uint8_t*>(c.s)), c.chars) << c.s;
}

TEST(Layout, DocumentsWrapAtTheirThreeEdges) {
    struct Case {
        const char* what;
        std::string document;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"empty: only the end marker", "", {{0, 2}}},
        {"77 single bytes and CR LF fit one line",
         std::string(77, 'a') + "\r\n",
         {{0, 78}, {79, 2}}},
        {"a 78th single byte wraps", std::string(78, 'a'), {{0, 77}, {77, 3}}},
        {"39 two-byte characters fill to 632; CR LF gets its own line",
         kanji(39) + "\r\n",
         {{0, 39}, {78, 1}, {80, 2}}},
        {"a 40th two-byte character wraps", kanji(40), {{0, 39}, {78, 3}}},
        {"TAB starting at 568 ends at 576 and stays", std::string(71, 'a') + "\tb", {{0, 75}}},
        {"TAB starting at 576 begins the next line",
         std::string(72, 'a') + "\tb",
         {{0, 72}, {72, 4}}},
        {"lone LF is an ordinary character", "a\nb", {{0, 5}}},
        {"lone CR ends the line", "a\rb", {{0, 2}, {2, 3}}},
        {"CR LF in the middle", "ab\r\ncd", {{0, 3}, {4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextModel text = model_of(c.document);
        EXPECT_EQ(lines_of(text), c.lines);
        // The entry after the last line starts at the buffer's end and holds no characters, so a
        // line's byte count can be taken as the difference of two starts.
        auto sentinel = static_cast<std::size_t>(text.table.line_count);
        EXPECT_EQ(text.table.line_start[sentinel], text.buffer.length);
        EXPECT_EQ(text.table.line_chars[sentinel], 0);
    }
}

TEST(Layout, MeasuringOnFromTheCursorEqualsMeasuringFromTheLineStart) {
    // From every place the cursor can take in every display line (at the
    // wrapping edges, after TABs and two-byte characters, on a lone lead byte
    // at the end), the measure taken up there finds the same line.
    const std::string documents[] = {
        std::string(78, 'a') + "\tb\r\nc",
        kanji(20) + "\t" + kanji(25) + "\r\n",
        std::string(71, 'a') + "\t" + kanji(3),
        "ab\rcd\x81",
    };
    for (const std::string& document : documents) {
        TextModel text = model_of(document);
        for (int line = 0; line < text.table.line_count; ++line) {
            const auto start = text.table.line_start[static_cast<std::size_t>(line)];
            const MeasuredLine whole = text.measure_line(start);
            // The count includes both marker bytes, so on the last line a column may be clamped
            // and the same place measured twice.
            for (int column = 0; column < text.table.line_chars[static_cast<std::size_t>(line)];
                 ++column) {
                SCOPED_TRACE(testing::Message() << document.size() << "-byte document, line "
                                                << line << ", column " << column);
                text.set_cursor(column, line);
                // The pixel position goes along with the offset because a TAB's width depends on
                // where it starts, and the column because the character count continues from it.
                const MeasuredLine on = measure_line_from(
                    text.buffer,
                    LinePlace{text.cursor.offset, text.cursor.pixel_x, text.cursor.column});
                EXPECT_EQ(on.next_start, whole.next_start);
                EXPECT_EQ(on.chars, whole.chars);
            }
        }
    }
}

TEST(Layout, EmptyDocumentCursorStandsOnTheMarker) {
    TextModel text = model_of("");
    // Column 5 is clamped to 0, although the line counts two characters: the cursor cannot go past
    // the start of the marker.
    text.set_cursor(5, 0);
    EXPECT_EQ(text.buffer.length, 2);
    EXPECT_EQ(text.cursor.column, 0);
    EXPECT_EQ(text.cursor.offset, 0);
    EXPECT_EQ(text.cursor.pixel_x, 0);
}

TEST(Layout, MoreThan1025LinesStopsAtTheLastIndex) {
    std::string document;
    for (int i = 0; i < 1100; ++i) document += "\r\n";
    TextModel text = model_of(document);
    EXPECT_EQ(text.table.line_count, 1025);
    EXPECT_EQ(text.table.valid_through, 1024);
    EXPECT_EQ(text.table.line_start[1024], 2048);
    // Line 1024 ends at its CR LF although no sentinel follows it.
    EXPECT_EQ(text.line_byte_count(1024), 2);
    // Asking for the layout up to the last index again must not add a line.
    text.extend_layout(LastLineIndex);
    EXPECT_EQ(text.table.line_count, 1025);
}

TEST(Layout, CursorIsClampedAndKeepsTheClampedColumn) {
    // 10 characters and CR LF, then a long line, then a wrapped one.
    TextModel text =
        model_of("0123456789\r\n" + std::string(40, 'x') + "\r\n" + std::string(80, 'w'));
    text.set_cursor(30, 0);
    EXPECT_EQ(text.cursor.column, 10) << "clamped onto the CR";
    EXPECT_EQ(text.cursor.pixel_x, 80);
    EXPECT_EQ(text.cursor.offset, 10);
    // Setting the line directly and locating again keeps the stored column, now 10 and not the 30
    // first asked for.
    text.cursor.line = 1;
    text.locate_cursor();
    EXPECT_EQ(text.cursor.column, 10) << "no remembered column";
    // On a wrapped line the column can stand after the row's last character.
    text.set_cursor(77, 2);
    EXPECT_EQ(text.cursor.column, 77);
    EXPECT_EQ(text.cursor.offset, text.table.line_start[3]);
    EXPECT_EQ(text.cursor.pixel_x, 77 * 8);
}

TEST(Layout, CursorPixelsOverTabsAndTwoByteCharacters) {
    TextModel text = model_of("a\t\x82\xA0z");
    // The TAB starts at pixel 8 and runs to the next multiple of 64, then the two-byte character
    // takes 16 pixels and two bytes, which puts z at pixel 80 and offset 4.
    const int expected_x[] = {0, 8, 64, 80};
    const int expected_offset[] = {0, 1, 2, 4};
    for (int column = 0; column < 4; ++column) {
        text.set_cursor(column, 0);
        EXPECT_EQ(text.cursor.pixel_x, expected_x[column]) << column;
        EXPECT_EQ(text.cursor.offset, expected_offset[column]) << column;
        EXPECT_EQ(text.column_offset(), expected_offset[column]) << column;
    }
}

}  // namespace
}  // namespace ruk

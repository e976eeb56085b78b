/*
 * Reads a BDF font line by line and builds the table of 32-byte glyph records, refusing the font
 * at the first fault. Converter holds the state of one conversion: the current line, the header
 * values, the records and a flag for each code already seen. The header is checked once, at the
 * first glyph or at ENDFONT, because that check also settles the ascent and descent and sizes the
 * tables which the glyph code writes into. After parsing, the set must be complete; only then are
 * the glyphs shifted to clear the cursor bar column and sorted into the report lists. The parsing
 * steps return an error text, and an empty one means success.
 */
#include "bdf_font16.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "sjis/char_codes.h"

namespace ruk::font16 {
namespace {

// A blank line gives an empty list, so callers test for that before they look at the first word.
std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// The whole text must be a decimal number: "16x", an empty string and a value too large for long
// all give nothing.
std::optional<long> parse_int(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A property value without its surrounding quotes (BDF doubles inner quotes).
std::string unquote(const std::string& line, std::size_t name_length) {
    std::string value = line.substr(std::min(name_length, line.size()));
    auto not_space = [](unsigned char c) { return !std::isspace(c); };
    value.erase(value.begin(), std::find_if(value.begin(), value.end(), not_space));
    // The base of the reverse iterator is the position just behind the last non-space character,
    // so this cuts only the trailing spaces.
    value.erase(std::find_if(value.rbegin(), value.rend(), not_space).base(), value.end());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
        // Each step drops one quote of a pair and moves past the one it keeps, so four quotes in a
        // row become two and not one.
        std::string::size_type at = 0;
        while ((at = value.find("\"\"", at)) != std::string::npos) value.erase(at++, 1);
    }
    return value;
}

std::string hex_code(unsigned code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", code);
    return text;
}

// The range is tested before narrowing, since 0x12121 would otherwise turn into 0x2121. Converting
// the index back must give the same code, which rejects codes that merely land on another code's
// index.
bool is_assigned(long code) {
    if (code < 0 || code > 0xFFFF) return false;
    const auto jis = static_cast<std::uint16_t>(code);
    const int index = glyph_index(jis);
    return index >= 0 && index < AssignedGlyphCount && jis_for_glyph_index(index) == jis;
}

// Ink in the glyph's leftmost column (bit 7 of each row's first byte) or in its
// rightmost column (bit 0 of each row's second byte).
bool uses_column(const std::uint8_t* record, std::size_t byte, unsigned bit) {
    for (std::size_t row = 0; row < static_cast<std::size_t>(GlyphSize); ++row)
        if (record[2 * row + byte] & bit) return true;
    return false;
}

// Moves a glyph whose leftmost column is blank one pixel to the left, so that
// the cursor bar's column (the cell's rightmost) is blank; returns whether it
// moved. A glyph using both edge columns stays where it is.
bool clear_bar_column(std::uint8_t* record) {
    // This test must come first, because the shift below pushes the leftmost pixel out of the row.
    if (uses_column(record, 0, 0x80u)) return false;
    for (std::size_t row = 0; row < static_cast<std::size_t>(GlyphSize); ++row) {
        // Both bytes are joined so that the second byte's top bit carries into the first: 01 80
        // becomes 03 00.
        const unsigned bits = static_cast<unsigned>(record[2 * row] << 8 | record[2 * row + 1])
                              << 1;
        record[2 * row] = static_cast<std::uint8_t>(bits >> 8 & 0xFF);
        record[2 * row + 1] = static_cast<std::uint8_t>(bits & 0xFF);
    }
    return true;
}

// The size of a glyph's bitmap and the offset of its lower left corner from the origin on the
// baseline; y is negative when the box reaches below it.
struct Box {
    long width = 0, height = 0, x = 0, y = 0;
};

// Good for a single run, since the records are moved out at the end and the header flag is not
// reset.
class Converter {
  public:
    explicit Converter(std::istream& in) : in_(in) {}

    Conversion run() {
        Conversion result;
        result.error = parse(result);
        if (result.error.empty()) result.error = check_complete();
        // A refused font hands back only the error and the count of ignored glyphs, with no
        // records or lists.
        if (!result.error.empty()) {
            Conversion refused;
            refused.error = result.error;
            refused.ignored_glyphs = result.ignored_glyphs;
            return refused;
        }
        result.records = std::move(records_);
        for (int index = 0; index < AssignedGlyphCount; ++index) {
            std::uint8_t* first =
                result.records.data() + static_cast<std::size_t>(index) * RecordBytes;
            // The order of these tests matters. A blank glyph also has a blank left column, so it
            // would count as moved if it were not caught first. When the shift is refused, the
            // left column has ink, so ink on the right means both edges are used.
            if (std::all_of(first, first + RecordBytes, [](std::uint8_t b) { return b == 0; }))
                result.blank_codes.push_back(jis_for_glyph_index(index));
            else if (clear_bar_column(first))
                ++result.shifted_glyphs;
            else if (uses_column(first, 1, 0x01u))
                result.both_edge_codes.push_back(jis_for_glyph_index(index));
        }
        return result;
    }

  private:
    // Replaces line_ and words_, so a reference to a word is stale after the next call. At the end
    // of input words_ keeps the words of the last line read.
    bool next_line() {
        if (!std::getline(in_, line_)) return false;
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        ++line_number_;
        words_ = split_words(line_);
        return true;
    }

    std::string at_line(const std::string& message) const {
        return "line " + std::to_string(line_number_) + ": " + message;
    }

    // Expects exactly four numbers from the given word to the end of the line, in the order width,
    // height, x, y. Offsets may be negative and a size may be zero.
    std::optional<Box> parse_box(std::size_t first) const {
        if (words_.size() != first + 4) return std::nullopt;
        Box box;
        long* fields[] = {&box.width, &box.height, &box.x, &box.y};
        for (std::size_t i = 0; i < 4; ++i) {
            auto value = parse_int(words_[first + i]);
            if (!value) return std::nullopt;
            *fields[i] = *value;
        }
        // Sizes beyond any plausible font keep the sums below from overflowing.
        constexpr long Limit = 4096;
        if (box.width < 0 || box.height < 0 || box.width > Limit || box.height > Limit ||
            std::labs(box.x) > Limit || std::labs(box.y) > Limit)
            return std::nullopt;
        return box;
    }

    // Relies on the ascent and descent settled by check_header. With 14 and 2, a 16x16 box at
    // (0,-2) just fits: it spans columns 0 to 16 and heights -2 to 14.
    bool fits_cell(const Box& box) const {
        return box.x >= 0 && box.x + box.width <= GlyphSize && box.y >= -descent_ &&
               box.y + box.height <= ascent_;
    }

    static std::string describe(const Box& box) {
        return std::to_string(box.width) + "x" + std::to_string(box.height) + " at (" +
               std::to_string(box.x) + "," + std::to_string(box.y) + ")";
    }

    std::string parse(Conversion& result) {
        // Skips blank lines and comments ahead of STARTFONT. On empty input words_ was never
        // filled, which the next test covers.
        while (next_line() && (words_.empty() || words_[0] == "COMMENT")) {
        }
        if (words_.empty() || words_[0] != "STARTFONT") return "not a BDF font (no STARTFONT line)";
        while (next_line()) {
            if (words_.empty()) continue;
            const std::string& key = words_[0];
            if (key == "FONTBOUNDINGBOX") {
                font_box_ = parse_box(1);
                if (!font_box_) return at_line("malformed FONTBOUNDINGBOX");
            } else if (key == "STARTPROPERTIES") {
                if (std::string error = parse_properties(); !error.empty()) return error;
            } else if (key == "STARTCHAR") {
                // By now the properties and the bounding box have been read, in whichever order
                // they came. parse_glyph must not run earlier, since the tables are still empty
                // until this check succeeds.
                if (!header_checked_) {
                    if (std::string error = check_header(); !error.empty()) return error;
                    header_checked_ = true;
                }
                if (std::string error = parse_glyph(result); !error.empty()) return error;
            } else if (key == "ENDFONT") {
                // A font without glyphs still gets its header checked here, which also sizes
                // present_ before check_complete indexes it.
                return header_checked_ ? std::string() : check_header();
            }
        }
        return "the font ends without ENDFONT";
    }

    std::string parse_properties() {
        while (next_line()) {
            if (words_.empty()) continue;
            const std::string& key = words_[0];
            if (key == "ENDPROPERTIES") return {};
            if (key == "CHARSET_REGISTRY") {
                // Taken from the raw line because splitting into words would break a quoted value
                // that contains spaces.
                registry_ = unquote(line_, key.size());
            } else if (key == "CHARSET_ENCODING") {
                encoding_ = unquote(line_, key.size());
            } else if (key == "FONT_ASCENT" || key == "FONT_DESCENT") {
                auto value = words_.size() == 2 ? parse_int(words_[1]) : std::nullopt;
                if (!value) return at_line("malformed " + key);
                (key == "FONT_ASCENT" ? ascent_ : descent_) = *value;
            }
        }
        return "the font ends inside its properties";
    }

    std::string check_header() {
        if (!registry_) return "no CHARSET_REGISTRY property; a JISX0208 font is needed";
        std::string upper = *registry_;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Only the start has to match, in either case, so a name with a year behind it such as
        // jisx0208.1983 is accepted.
        if (upper.rfind("JISX0208", 0) != 0)
            return "CHARSET_REGISTRY is \"" + *registry_ + "\"; a JISX0208 font is needed";
        // Encoding 0 numbers the glyphs by their 7-bit JIS codes (0x2121..0x7E7E).
        if (encoding_ != "0")
            return "CHARSET_ENCODING is \"" + encoding_.value_or("") +
                   "\"; a JISX0208 font in encoding 0 is needed";
        if (!font_box_) return "no FONTBOUNDINGBOX";
        // A negative value means the property was not given, and the bounding box stands in for
        // it. A box 16 high with y at -2 gives an ascent of 14 and a descent of 2.
        if (ascent_ < 0) ascent_ = font_box_->height + font_box_->y;
        if (descent_ < 0) descent_ = -font_box_->y;
        if (ascent_ + descent_ != GlyphSize)
            return "the font is " + std::to_string(ascent_ + descent_) +
                   " dots high (FONT_ASCENT + FONT_DESCENT); 16 are needed";
        if (!fits_cell(*font_box_))
            return "FONTBOUNDINGBOX " + describe(*font_box_) + " does not fit a 16x16 cell";
        // Starting from zero leaves the pixels outside a glyph's own box blank, so read_bitmap
        // only has to set ink.
        records_.assign(static_cast<std::size_t>(AssignedGlyphCount) * RecordBytes, 0);
        present_.assign(static_cast<std::size_t>(AssignedGlyphCount), false);
        return {};
    }

    // Entered with the STARTCHAR line current. The name is copied because the next line replaces
    // words_.
    std::string parse_glyph(Conversion& result) {
        const std::string name = words_.size() > 1 ? words_[1] : "?";
        std::optional<long> code, advance;
        std::optional<Box> box;
        while (next_line()) {
            if (words_.empty()) continue;
            const std::string& key = words_[0];
            if (key == "ENCODING") {
                // Only the first number counts. A glyph outside the encoding is given as -1, which
                // parses here and is skipped later as unassigned.
                code = words_.size() >= 2 ? parse_int(words_[1]) : std::nullopt;
                if (!code) return at_line("malformed ENCODING");
            } else if (key == "DWIDTH") {
                advance = words_.size() == 3 ? parse_int(words_[1]) : std::nullopt;
                if (!advance) return at_line("malformed DWIDTH");
            } else if (key == "BBX") {
                box = parse_box(1);
                if (!box) return at_line("malformed BBX");
            } else if (key == "BITMAP") {
                // The code and the box have to come before the bitmap, as both are needed to place
                // its rows.
                if (!code) return at_line("glyph " + name + " has no ENCODING");
                if (!box) return at_line("glyph " + name + " has no BBX");
                // Tested before the width and the box, so an unassigned glyph of another size is
                // skipped without refusing the font.
                if (!is_assigned(*code)) {
                    ++result.ignored_glyphs;
                    return skip_glyph();
                }
                // A glyph without DWIDTH passes; the width is checked only when it is stated.
                if (advance && *advance != GlyphSize)
                    return "glyph " + hex_code(static_cast<unsigned>(*code)) + " is " +
                           std::to_string(*advance) + " dots wide; every glyph must be 16";
                if (!fits_cell(*box))
                    return "glyph " + hex_code(static_cast<unsigned>(*code)) + " has a " +
                           describe(*box) + " box that does not fit the 16x16 cell";
                return read_bitmap(static_cast<std::uint16_t>(*code), *box);
            } else if (key == "ENDCHAR") {
                return at_line("glyph " + name + " has no BITMAP");
            }
        }
        return "the font ends inside glyph " + name;
    }

    std::string skip_glyph() {
        while (next_line())
            if (!words_.empty() && words_[0] == "ENDCHAR") return {};
        return "the font ends inside a glyph";
    }

    // Needs an assigned code and a box that fits the cell. Both were checked by parse_glyph, and
    // they keep every index below inside the table and the glyph's own record.
    std::string read_bitmap(std::uint16_t code, const Box& box) {
        const auto index = static_cast<std::size_t>(glyph_index(code));
        if (present_[index]) return "code " + hex_code(code) + " appears twice";
        present_[index] = true;
        std::uint8_t* record = records_.data() + index * RecordBytes;
        // Rows are padded to whole bytes, two digits each: a box 10 wide needs 4 digits.
        const auto digits = static_cast<std::size_t>((box.width + 7) / 8 * 2);
        // Turns the height above the baseline into a row counted from the top. With an ascent of
        // 14, a box 8 high at y 0 starts at row 6.
        const long top = ascent_ - (box.y + box.height);
        long row = 0;
        while (next_line()) {
            if (words_.empty()) continue;
            if (words_[0] == "ENDCHAR") {
                if (row != box.height)
                    return "glyph " + hex_code(code) + " has " + std::to_string(row) +
                           " bitmap rows; its BBX says " + std::to_string(box.height);
                return {};
            }
            const std::string& hex = words_[0];
            // A row may have more digits than the box needs, and the surplus is ignored. Too few
            // digits, a second word or a row too many refuses the font.
            if (row >= box.height || words_.size() != 1 || hex.size() < digits ||
                !std::all_of(hex.begin(), hex.end(),
                             [](unsigned char c) { return std::isxdigit(c); }))
                return at_line("bad bitmap row in glyph " + hex_code(code));
            // Each digit covers four columns, highest bit first. For column 5 of a box at x 3, the
            // digit is hex[1] and the bit is 2; the pixel lands at x 8, the top bit of the row's
            // second byte.
            for (long column = 0; column < box.width; ++column) {
                const char digit = hex[static_cast<std::size_t>(column / 4)];
                const int nibble = std::isdigit(static_cast<unsigned char>(digit))
                                       ? digit - '0'
                                       : std::toupper(static_cast<unsigned char>(digit)) - 'A' + 10;
                if ((nibble >> (3 - column % 4) & 1) == 0) continue;
                const long x = box.x + column;
                const auto at = static_cast<std::size_t>((top + row) * 2 + x / 8);
                record[at] = static_cast<std::uint8_t>(record[at] | 0x80u >> (x % 8));
            }
            ++row;
        }
        return "the font ends inside glyph " + hex_code(code);
    }

    // Needs the tables sized by check_header. Lists the first eight missing codes in record order
    // and counts the rest, so ten missing codes end in "and 2 more".
    std::string check_complete() const {
        std::vector<std::uint16_t> missing;
        for (int index = 0; index < AssignedGlyphCount; ++index)
            if (!present_[static_cast<std::size_t>(index)])
                missing.push_back(jis_for_glyph_index(index));
        if (missing.empty()) return {};
        std::string message = std::to_string(missing.size()) + " of the " +
                              std::to_string(AssignedGlyphCount) + " JIS X 0208 codes are missing:";
        constexpr std::size_t Shown = 8;
        for (std::size_t i = 0; i < std::min(missing.size(), Shown); ++i)
            message += " " + hex_code(missing[i]);
        if (missing.size() > Shown)
            message += " and " + std::to_string(missing.size() - Shown) + " more";
        return message;
    }

    // Borrowed from the caller, so the stream must outlive the converter.
    std::istream& in_;
    std::string line_;
    std::vector<std::string> words_;
    long line_number_ = 0;
    std::optional<Box> font_box_;
    std::optional<std::string> registry_, encoding_;
    // -1 marks a property not seen yet; check_header then fills it in from the bounding box.
    long ascent_ = -1, descent_ = -1;
    bool header_checked_ = false;
    std::vector<std::uint8_t> records_;
    // Runs parallel to the records, one flag for each glyph index. It tells a blank glyph from a
    // missing one and exposes duplicates.
    std::vector<bool> present_;
};

}  // namespace

Conversion convert_bdf(std::istream& bdf) {
    return Converter(bdf).run();
}

}  // namespace ruk::font16

// Shift-JIS codes and Unicode characters one at a time: the tables made from
// the C library's CP932 at build time, and the few codes the editor adds.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "sjis/unicode_codes.h"

namespace ruk {
namespace {

std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// Codes at the edges of each range, read both ways.
TEST(UnicodeCodes, CodesAndTheirCharacters) {
    struct Case {
        SjisCode code;
        char32_t character;
    };
    const Case cases[] = {
        {0x00, 0x0000},   {0x0A, 0x000A},   {0x5C, 0x005C},  // backslash, not yen
        {0x7E, 0x007E},   {0x7F, 0x007F},   {0xA1, 0xFF61},  // ｡ first half-width katakana
        {0xDF, 0xFF9F},   {0x8140, 0x3000},                  // the full-width space
        {0x82A0, 0x3042},                                    // あ
        {0x889F, 0x4E9C},                                    // 亜, the first kanji
        {0x9FFC, 0x6ECC},                                    // the last code of lead byte 0x9F
        {0xE040, 0x6F3E},                                    // the first of lead byte 0xE0
        {0x8740, 0x2460},                                    // ①, NEC row 13
        {0xF040, 0xE000},  // the first user-defined code, private use
        {0xFA40, 0x2170},  // ⅰ, IBM extensions
        {0xFC4B, 0x9ED1},  // the last code CP932 assigns
        {0x82F2, 0x3094},  // ゔ, the romaji table's "vu"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.code));
        EXPECT_EQ(character_of_code(c.code), std::optional<char32_t>(c.character));
        EXPECT_EQ(code_of_character(c.character), std::optional<SjisCode>(c.code));
    }
}

TEST(UnicodeCodes, CodesWithoutACharacter) {
    for (unsigned code : {0x80u, 0xA0u, 0xFDu, 0xFFu, 0x81u, 0x817Fu, 0x81ADu, 0x8540u, 0x82F3u,
                          0xEBFCu, 0xFC4Cu, 0xFCFCu, 0x8130u, 0x81FDu}) {
        SCOPED_TRACE(hex(code));
        EXPECT_EQ(character_of_code(static_cast<SjisCode>(code)), std::nullopt);
    }
}

TEST(UnicodeCodes, CharactersWithoutACode) {
    // é, ¥'s neighbour ¦, the byte-order mark, a C1 control, a rare kanji in
    // and beyond the first plane, an emoji, the none-marker itself.
    for (char32_t character :
         {0x00E9u, 0x00A6u, 0xFEFFu, 0x0085u, 0x3402u, 0x2000Bu, 0x1F600u, 0xFFFFu, 0x110000u}) {
        SCOPED_TRACE(hex(character));
        EXPECT_EQ(code_of_character(character), std::nullopt);
    }
}

// Codes that share a character (NEC's and IBM's copies of the same kanji
// and symbols): the character is written with the code iconv prefers.
TEST(UnicodeCodes, SharedCharactersAreWrittenAsIconvWritesThem) {
    struct Case {
        SjisCode read;
        SjisCode written;
    };
    const Case cases[] = {
        {0xED40, 0xFA5C},  // 纊: NEC's selection of IBM kanji, then IBM's
        {0xEEEF, 0xFA40},  // ⅰ
        {0x8790, 0x81E0},  // ≒: NEC row 13, then JIS X 0208
        {0x879A, 0x81E6},  // ∵
        {0xEEF9, 0x81CA},  // ￢
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.read));
        const std::optional<char32_t> character = character_of_code(c.read);
        ASSERT_TRUE(character);
        EXPECT_EQ(code_of_character(*character), std::optional<SjisCode>(c.written));
        EXPECT_EQ(character_of_code(c.written), character);
    }
}

// Every code with a character is written back as a code of that character,
// except that the variant pairs' other forms and ¥ and ‾ read back as
// another character (the reader of a file refuses or remembers those).
TEST(UnicodeCodes, EveryCharacterComesBackThroughItsCode) {
    int characters = 0;
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        const std::optional<char32_t> character = character_of_code(static_cast<SjisCode>(code));
        if (!character) continue;
        ++characters;
        const std::optional<SjisCode> written = code_of_character(*character);
        ASSERT_TRUE(written) << hex(code);
        EXPECT_EQ(character_of_code(*written), character) << hex(code);
    }
    // 128 ASCII, 63 half-width katakana, 7,724 of JIS X 0208 and the NEC and
    // IBM extensions, 1,880 user-defined, and ゔ.
    EXPECT_EQ(characters, 9796);
    for (char32_t one_way : {0x00A5u, 0x203Eu}) {
        SCOPED_TRACE(hex(one_way));
        const std::optional<SjisCode> code = code_of_character(one_way);
        ASSERT_TRUE(code);
        EXPECT_NE(character_of_code(*code), std::optional<char32_t>(one_way));
    }
}

TEST(UnicodeCodes, VariantPairs) {
    for (std::size_t i = 0; i < VariantPairs.size(); ++i) {
        const VariantPair& pair = VariantPairs[i];
        SCOPED_TRACE(hex(pair.code));
        EXPECT_EQ(character_of_code(pair.code), std::optional<char32_t>(pair.read_form));
        EXPECT_EQ(code_of_character(pair.read_form), std::optional<SjisCode>(pair.code));
        EXPECT_EQ(code_of_character(pair.other_form), std::optional<SjisCode>(pair.code));
        EXPECT_EQ(variant_pair_of(pair.code), std::optional<std::size_t>(i));
    }
    EXPECT_EQ(variant_pair_of(0x8162), std::nullopt);
    EXPECT_EQ(variant_pair_of(0x60), std::nullopt);
}

}  // namespace
}  // namespace ruk

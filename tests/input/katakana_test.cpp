// toggle_katakana: hiragana and katakana swap cell for cell; everything else
// stays.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host_common/sjis_utf8.h"
#include "input/composition.h"
#include "input/katakana.h"

namespace ruk {
namespace {

std::string toggled(const std::string& sjis) {
    CompositionLine line;
    std::memcpy(line.kana, sjis.c_str(), sjis.size() + 1);
    line.kana_length = static_cast<std::int16_t>(sjis.size());
    toggle_katakana(line);
    return std::string(reinterpret_cast<const char*>(line.kana), sjis.size());
}

TEST(Katakana, Toggle) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"かな", "カナ"},
        {"カナ", "かな"},
        {"コーヒー", "こーひー"},
        {"ぁがんア", "ァガンあ"},  // the first and last cells of the rows
        {"kaきゃ１。", "kaキャ１。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(sjis_to_utf8(toggled(utf8_to_sjis(c.in))), c.out);
    }
    // ヴ and the hiragana cell after ん (no Unicode form) swap; ・ stays.
    EXPECT_EQ(toggled("\x82\xF2\x82\x9F"), "\x83\x94\x83\x40");
    EXPECT_EQ(toggled("\x83\x94"), "\x82\xF2");
    EXPECT_EQ(toggled("\x81\x45\x82\x9F"), "\x81\x45\x83\x40");
    // The last cells of the katakana row become hiragana cells without a
    // character; a second F7 brings them back.
    EXPECT_EQ(toggled(utf8_to_sjis("ヵヶ")), "\x82\xF3\x82\xF4");
    EXPECT_EQ(toggled("\x82\xF3\x82\xF4"), utf8_to_sjis("ヵヶ"));
}

TEST(Katakana, OnlyTheKanaLengthIsTouched) {
    CompositionLine line;
    const std::string kana = utf8_to_sjis("かな");
    std::memcpy(line.kana, kana.c_str(), kana.size() + 1);
    line.kana_length = 2;
    toggle_katakana(line);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(line.kana)), utf8_to_sjis("カな"));
    // A lead byte in the last place has no second byte to go with.
    line.kana[0] = 0x82;
    line.kana[1] = 0;
    line.kana_length = 1;
    toggle_katakana(line);
    EXPECT_EQ(line.kana[0], 0x82);
}

}  // namespace
}  // namespace ruk

// The conversion on a composition the test sets up: what the status row
// shows at every key, what is committed, and what learning leaves in
// jisyo.dic.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "conversion_bench.h"
#include "host_common/sjis_utf8.h"
#include "input/load_dictionary.h"
#include "support/dictionary_files.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

using test::ConversionBench;
using test::make_dictionary;

std::string sjis(const std::string& utf8) {
    return utf8_to_sjis(utf8);
}

// かんじを is looked up as かんじを with a space, かんじを, かんじw, かんじ:
// each dictionary lacks the lines that the ones before it found.
TEST(Conversion, ReadingsAreTriedWithTheirLetterThenWithoutThenShorter) {
    RUK_REQUIRE_FONT();
    struct Case {
        std::vector<std::string> lines;
        const char* shown;
        const char* committed;
    };
    const Case cases[] = {
        {{"かんじを  /一/", "かんじを /二/", "かんじw /三/", "かんじ /四/"}, "一＿", "一"},
        {{"かんじを /二/", "かんじw /三/", "かんじ /四/"}, "二＿", "二"},
        {{"かんじw /三/", "かんじ /四/"}, "三を＿", "三を"},
        {{"かんじ /四/", "か /五/"}, "四を＿", "四を"},
        {{"かw /六/", "か /五/"}, "五んじを＿", "五んじを"},  // かんw, かん, かk find nothing
        {{"さ /七/"}, "かんじを＿", "かんじを"},              // nothing: the kana as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ConversionBench bench(make_dictionary(c.lines));
        bench.compose({{"か", 'k'}, {"ん", 'n'}, {"じ", 'j'}, {"を", 'w'}});
        EXPECT_EQ(bench.convert("Enter"), 0x0D);
        EXPECT_EQ(bench.shown, std::vector<std::string>{c.shown});
        EXPECT_EQ(bench.committed(), c.committed);
    }
}

// Space, Up, Left and Right on かく keyed as kaku: the status row at each key.
TEST(Conversion, TheCandidateKeys) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        const char* keys;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"space goes through かく, then かk with く, then the kana, then from the start",
         "Space Space Space Space Space Space Esc",
         {"格＿", "角＿", "核＿", "書く＿", "描く＿", "かく＿", "格＿"}},
        {"up on the first candidate shows it again", "Up Up Esc", {"格＿", "格＿", "格＿"}},
        {"up then space begins the line again",
         "Space Space Up Space Space Esc",
         {"格＿", "角＿", "核＿", "角＿", "格＿", "角＿"}},
        {"left with one segment and right with all are ignored",
         "Right Left Left Right Right Esc",
         {"格＿", "格＿", "書く＿", "書く＿", "格＿", "格＿"}},
        {"left then space walks the shorter reading",
         "Left Space Space Esc",
         {"格＿", "書く＿", "描く＿", "かく＿"}},
        {"up with nothing shown changes nothing",
         "Space Space Space Space Space Up Space Esc",
         {"格＿", "角＿", "核＿", "書く＿", "描く＿", "かく＿", "かく＿", "格＿"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConversionBench bench(make_dictionary(test::ConversionWords));
        bench.compose({{"か", 'k'}, {"く", 'k'}});
        EXPECT_EQ(bench.convert(c.keys), 0x1B);
        EXPECT_EQ(bench.shown, c.shown);
        EXPECT_EQ(bench.committed(), "");
    }
}

// The key that ends the conversion decides whether the shown text is committed.
TEST(Conversion, TheKeysThatEndIt) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* keys;
        int code;
        const char* committed;
    };
    const Case cases[] = {
        {"Space Enter", 0x0D, "角"}, {"Space a", 'a', "角"}, {"Space !", '!', "角"},
        {"Space Esc", 0x1B, ""},     {"Space BS", 0x08, ""}, {"Space Tab", 0x09, ""},
        {"Space F1", 0, ""},         {"Space Down", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ConversionBench bench(make_dictionary(test::ConversionWords));
        const std::string before = bench.dic();
        bench.compose({{"か", 'k'}, {"く", 'k'}});
        EXPECT_EQ(bench.convert(c.keys), c.code);
        EXPECT_EQ(bench.committed(), c.committed);
        std::string learned = before;
        if (*c.committed)
            learned.replace(learned.find(sjis("かく /格/角/")), 12, sjis("かく /角/格/"));
        EXPECT_EQ(bench.dic(), learned) << "learned only what was committed";
    }
}

// Enter on the third candidate: the line is rewritten in place with it
// first, every other byte of the file stays.
TEST(Conversion, LearningRewritesOneLineInPlace) {
    RUK_REQUIRE_FONT();
    ConversionBench bench(make_dictionary(test::ConversionWords));
    std::string expected = bench.dic();
    const std::string learned = sjis("かんじ /幹事/漢字/感じ/");
    expected.replace(expected.find(sjis("かんじ /漢字/感じ/幹事/")), learned.size(), learned);
    bench.compose({{"か", 'k'}, {"ん", 'n'}, {"じ", 'j'}});
    EXPECT_EQ(bench.convert("Space Space Enter"), 0x0D);
    EXPECT_EQ(bench.shown, (std::vector<std::string>{"漢字＿", "感じ＿", "幹事＿"}));
    EXPECT_EQ(bench.committed(), "幹事");
    EXPECT_EQ(bench.dic(), expected);
    EXPECT_EQ(bench.dic().size(), make_dictionary(test::ConversionWords).dic.size());

    // The first candidate chosen: the line is written back as it is.
    bench.compose({{"か", 'k'}, {"ん", 'n'}, {"じ", 'j'}});
    EXPECT_EQ(bench.convert("Enter"), 0x0D);
    EXPECT_EQ(bench.shown, std::vector<std::string>{"幹事＿"});
    EXPECT_EQ(bench.dic(), expected);
}

// With learning off the file stays as it was, yet the window keeps the new
// order until another range replaces it.
TEST(Conversion, LearningOffChangesOnlyTheWindow) {
    RUK_REQUIRE_FONT();
    ConversionBench bench(make_dictionary(test::ConversionWords));
    bench.session.editor.flags.learning_mode = false;
    const std::string before = bench.dic();
    bench.compose({{"か", 'k'}, {"ん", 'n'}, {"じ", 'j'}});
    EXPECT_EQ(bench.convert("Space Space Enter"), 0x0D);
    EXPECT_EQ(bench.dic(), before);

    bench.compose({{"か", 'k'}, {"ん", 'n'}, {"じ", 'j'}});
    bench.convert("Esc");
    EXPECT_EQ(bench.shown, std::vector<std::string>{"幹事＿"})
        << "offered first while the window holds it";

    bench.compose({{"に", 'n'}, {"ほ", 'h'}, {"ん", 'n'}, {"ご", 'g'}});
    bench.convert("Esc");
    EXPECT_EQ(bench.shown, std::vector<std::string>{"日本語＿"});
    bench.compose({{"か", 'k'}, {"ん", 'n'}, {"じ", 'j'}});
    bench.convert("Esc");
    EXPECT_EQ(bench.shown, std::vector<std::string>{"漢字＿"}) << "read again from the file";
    EXPECT_EQ(bench.dic(), before);
}

// き stands on two lines: the first line's candidates, then the second's.
// Up does not go back across lines, and Space after it asks for the
// reading's first line again. Learning rewrites the second line only.
TEST(Conversion, AReadingOverTwoLines) {
    RUK_REQUIRE_FONT();
    ConversionBench bench(make_dictionary(test::ConversionWords));
    std::string expected = bench.dic();
    expected.replace(expected.find(sjis("き /木/気/")), 10, sjis("き /気/木/"));
    bench.compose({{"き", 'k'}});
    EXPECT_EQ(bench.convert("Space Space Space Space Esc"), 0x1B);
    EXPECT_EQ(bench.shown, (std::vector<std::string>{"期＿", "機＿", "木＿", "気＿", "き＿"}));
    EXPECT_EQ(bench.convert("Space Space Up Space Space Space Space Enter"), 0x0D);
    EXPECT_EQ(bench.shown, (std::vector<std::string>{"期＿", "機＿", "木＿", "木＿", "期＿", "機＿",
                                                     "木＿", "気＿"}));
    EXPECT_EQ(bench.committed(), "気");
    EXPECT_EQ(bench.dic(), expected);
}

// A candidate longer than the row (and than the DOS program's buffers) is
// committed whole; the row shows as many characters as fit before the mark.
TEST(Conversion, AnOverLongCandidateIsCommittedWhole) {
    RUK_REQUIRE_FONT();
    std::string many;
    for (int i = 0; i < 200; ++i) many += "長";
    ConversionBench bench(make_dictionary({"ながい /" + many + "/短/"}));
    bench.compose({{"な", 'n'}, {"が", 'g'}, {"い", 'i'}});
    EXPECT_EQ(bench.convert("Space Up Enter"), 0x0D);
    std::string row;
    for (int i = 0; i < 38; ++i) row += "長";
    EXPECT_EQ(bench.shown, (std::vector<std::string>{row + "＿", "短＿", row + "＿"}));
    EXPECT_EQ(bench.committed(), many);
}

// A few everyday words against the generated dictionary.
TEST(Conversion, EverydayWordsOfTheGeneratedDictionary) {
    RUK_REQUIRE_FONT();
    RUK_REQUIRE_DICTIONARY();
    ConversionBench bench(make_dictionary(test::ConversionWords));
    ASSERT_TRUE(bench.space.use_generated_dictionary());
    load_dictionary(bench.session.platform, bench.session.editor.data_paths,
                    bench.session.editor.dictionary);
    bench.session.editor.flags.learning_mode = false;
    bench.compose({{"よ", 'y'}, {"い", 'i'}});
    bench.convert("Enter");
    bench.compose({{"に", 'n'}, {"ほ", 'h'}, {"ん", 'n'}, {"ご", 'g'}});
    bench.convert("Enter");
    bench.compose({{"か", 'k'}, {"く", 'k'}});
    bench.convert("Left Enter");
    EXPECT_EQ(bench.committed(), "良い日本語書く");
}

}  // namespace
}  // namespace ruk

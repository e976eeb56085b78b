// The writer's own words in the conversion: user.dic's lines come first for
// every reading looked up, learning moves a word to the front of its line
// there, and Ctrl+X takes a word out again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "conversion_bench.h"
#include "host_common/sjis_utf8.h"
#include "support/dictionary_files.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

using test::ConversionBench;
using test::make_dictionary;

// Space through every candidate of かく (keyed as kaku) and back to the
// first: the user line of each reading comes before the dictionary's.
TEST(UserWords, TheUserLineOfEachReadingComesFirst) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> user;
        std::vector<std::string> shown;
    };
    const std::vector<std::string> as_before = {"格＿",   "角＿",   "核＿", "書く＿",
                                                "描く＿", "かく＿", "格＿"};
    const Case cases[] = {
        {"no user.dic", std::nullopt, as_before},
        {"an empty user.dic", std::vector<std::string>{}, as_before},
        {"words of other readings", std::vector<std::string>{"かい /貝/", "かくご /覚悟/"},
         as_before},
        {"the whole reading",
         std::vector<std::string>{"かく /画/各/"},
         {"画＿", "各＿", "格＿", "角＿", "核＿", "書く＿", "描く＿", "かく＿", "画＿"}},
        {"the shorter reading with its letter",
         std::vector<std::string>{"かk /欠/"},
         {"格＿", "角＿", "核＿", "欠く＿", "書く＿", "描く＿", "かく＿", "格＿"}},
        {"the shorter reading without its letter",
         std::vector<std::string>{"か /蚊/"},
         {"格＿", "角＿", "核＿", "書く＿", "描く＿", "蚊く＿", "かく＿", "格＿"}},
        {"a word the dictionary has too is offered once, in the user line's place",
         std::vector<std::string>{"かく /核/"},
         {"核＿", "格＿", "角＿", "書く＿", "描く＿", "かく＿", "核＿"}},
        {"two lines of one reading, in their order in the file",
         std::vector<std::string>{"かく /二/", "かい /貝/", "かく /一/"},
         {"二＿", "一＿", "格＿", "角＿", "核＿", "書く＿", "描く＿", "かく＿", "二＿"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConversionBench bench(
            make_dictionary(test::ConversionWords),
            c.user ? std::optional(test::user_dictionary(*c.user)) : std::nullopt);
        bench.compose({{"か", 'k'}, {"く", 'k'}});
        std::string keys;
        for (std::size_t i = 1; i < c.shown.size(); ++i) keys += "Space ";
        EXPECT_EQ(bench.convert(keys + "Esc"), 0x1B);
        EXPECT_EQ(bench.shown, c.shown);
    }
}

// A reading the dictionary has no range for at all; Up stays within the
// user line, and from the dictionary's first line does not go back to it.
TEST(UserWords, AReadingOnlyTheUserHasAndUp) {
    RUK_REQUIRE_FONT();
    ConversionBench bench(make_dictionary(test::ConversionWords),
                          test::user_dictionary({"すまほ /スマホ/すまほ/", "かく /画/"}));
    bench.compose({{"す", 's'}, {"ま", 'm'}, {"ほ", 'h'}});
    EXPECT_EQ(bench.convert("Space Space Space Enter"), 0x0D);
    EXPECT_EQ(bench.shown,
              (std::vector<std::string>{"スマホ＿", "すまほ＿", "すまほ＿", "スマホ＿"}));
    EXPECT_EQ(bench.committed(), "スマホ");

    bench.compose({{"か", 'k'}, {"く", 'k'}});
    EXPECT_EQ(bench.convert("Up Space Space Up Space Up Up Esc"), 0x1B);
    EXPECT_EQ(bench.shown, (std::vector<std::string>{"画＿", "画＿", "画＿", "格＿", "格＿", "画＿",
                                                     "画＿", "画＿"}));
}

// Up passes over a word of jisyo.dic that the user line holds too, as Space
// does.
TEST(UserWords, UpPassesOverAWordTheUserLineHolds) {
    RUK_REQUIRE_FONT();
    ConversionBench bench(make_dictionary(test::ConversionWords),
                          test::user_dictionary({"かく /角/"}));
    bench.compose({{"か", 'k'}, {"く", 'k'}});
    EXPECT_EQ(bench.convert("Space Space Up Up Esc"), 0x1B);
    EXPECT_EQ(bench.shown, (std::vector<std::string>{"角＿", "格＿", "核＿", "格＿", "格＿"}));
}

// Committing a word of user.dic moves it to the front of its line there;
// jisyo.dic is not touched. With learning off the file stays, yet the word
// comes first for the rest of the session.
TEST(UserWords, LearningMovesAUserWordToTheFrontOfItsLine) {
    RUK_REQUIRE_FONT();
    const std::string user = test::user_dictionary({"かく /画/各/欠/", "かんじ /幹事/"});
    for (bool learning : {true, false}) {
        SCOPED_TRACE(learning ? "learning on" : "learning off");
        ConversionBench bench(make_dictionary(test::ConversionWords), user);
        bench.session.editor.flags.learning_mode = learning;
        const std::string dic = bench.dic();
        bench.compose({{"か", 'k'}, {"く", 'k'}});
        EXPECT_EQ(bench.convert("Space Space Enter"), 0x0D);
        EXPECT_EQ(bench.committed(), "欠");
        EXPECT_EQ(bench.user_dic(),
                  learning ? test::user_dictionary({"かく /欠/画/各/", "かんじ /幹事/"}) : user);
        EXPECT_EQ(bench.dic(), dic);

        bench.compose({{"か", 'k'}, {"く", 'k'}});
        EXPECT_EQ(bench.convert("Space Space Space Enter"), 0x0D);
        EXPECT_EQ(bench.shown, (std::vector<std::string>{"欠＿", "画＿", "各＿", "格＿"}));
        EXPECT_EQ(bench.committed(), "欠格");
        EXPECT_EQ(bench.user_dic(),
                  learning ? test::user_dictionary({"かく /欠/画/各/", "かんじ /幹事/"}) : user)
            << "a word of the dictionary is learnt there";
    }
}

// Ctrl+X on a word of user.dic asks; y takes it out (and a line left empty)
// and the conversion goes on with the next candidate; any other answer
// keeps it. On a word of the dictionary, and with nothing converted, the key
// does nothing.
TEST(UserWords, CtrlXRemovesAUserWord) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        const char* keys;
        std::vector<std::string> shown;
        std::vector<std::string> user_after;
        const char* committed;
    };
    // Sorted by reading's bytes, as the file is written: k (0x6B) before く.
    const std::vector<std::string> user = {"かk /欠/", "かく /画/各/", "き /黄/"};
    const Case cases[] = {
        {"y on the first word of a line",
         "C-x y Enter",
         {"画＿", "【画】を辞書から削除しますか？（y/n）", "各＿"},
         {"かk /欠/", "かく /各/", "き /黄/"},
         "各"},
        {"y on the last word of a line",
         "Space C-x y Space Enter",
         {"画＿", "各＿", "【各】を辞書から削除しますか？（y/n）", "格＿", "角＿"},
         {"かk /欠/", "かく /画/", "き /黄/"},
         "角"},
        {"y on a line's only word, after Left",
         "Left C-x y Space Esc",
         {"画＿", "欠く＿", "【欠】を辞書から削除しますか？（y/n）", "書く＿", "描く＿"},
         {"かく /画/各/", "き /黄/"},
         ""},
        {"n keeps the word",
         "Space C-x n Enter",
         {"画＿", "各＿", "【各】を辞書から削除しますか？（y/n）", "各＿"},
         user,
         "各"},
        {"Esc keeps it too",
         "C-x Esc Space Esc",
         {"画＿", "【画】を辞書から削除しますか？（y/n）", "画＿", "各＿"},
         user,
         ""},
        {"a word of the dictionary",
         "Space Space C-x Enter",
         {"画＿", "各＿", "格＿", "格＿"},
         user,
         "格"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConversionBench bench(make_dictionary(test::ConversionWords), test::user_dictionary(user));
        bench.session.editor.flags.learning_mode = false;
        const std::string dic = bench.dic();
        bench.compose({{"か", 'k'}, {"く", 'k'}});
        bench.convert(c.keys);
        EXPECT_EQ(bench.shown, c.shown);
        EXPECT_EQ(bench.user_dic(), test::user_dictionary(c.user_after));
        EXPECT_EQ(bench.committed(), c.committed);
        EXPECT_EQ(bench.dic(), dic);
    }
}

// き on two lines of user.dic: the first line's only word removed, the
// second line follows; its word removed too, the file is left empty and the
// next conversion is the dictionary's alone.
TEST(UserWords, RemovingTheLastWordsLeavesAnEmptyFile) {
    RUK_REQUIRE_FONT();
    ConversionBench bench(make_dictionary(test::ConversionWords),
                          test::user_dictionary({"き /黄/", "き /樹/"}));
    bench.compose({{"き", 'k'}});
    bench.convert("C-x y Space C-x Esc");
    EXPECT_EQ(bench.shown,
              (std::vector<std::string>{"黄＿", "【黄】を辞書から削除しますか？（y/n）", "樹＿",
                                        "期＿", "期＿"}));
    EXPECT_EQ(bench.user_dic(), test::user_dictionary({"き /樹/"})) << "Ctrl+X on 期 does nothing";
    bench.compose({{"き", 'k'}});
    bench.convert("C-x y Esc");
    EXPECT_EQ(bench.user_dic(), "");
    bench.compose({{"き", 'k'}});
    bench.convert("Esc");
    EXPECT_EQ(bench.shown, std::vector<std::string>{"期＿"});
    // With nothing converted Ctrl+X does nothing.
    bench.compose({{"ぬ", 'n'}});
    bench.convert("C-x Esc");
    EXPECT_EQ(bench.shown, (std::vector<std::string>{"ぬ＿", "ぬ＿"}));
}

}  // namespace
}  // namespace ruk

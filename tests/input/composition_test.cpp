// The romaji composition driven by key scripts on a started editor: what the
// status row shows, whether the composition ended, and the bytes it committed.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/text_keys.h"
#include "host_common/sjis_utf8.h"
#include "host_headless/key_script.h"
#include "input/composition.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

// What one composition did.
struct Composed {
    std::vector<std::string> waits;  // the status row each time it waited for a key
    bool ended = false;              // compose_input returned (else the script ran out)
    std::string status_after;        // the status row at the end
    std::string document;            // the text afterwards, UTF-8
    std::string kana;                // the CompositionLine's kana, Shift-JIS
};

// An editor started on a new, empty document, waiting in the command loop.
class StartedEditor {
  public:
    StartedEditor() : session_(space_.root()) {
        session_.run({"ruk", "A.TXT"}, std::vector<KeyEvent>{});
    }

    HeadlessSession& session() { return session_; }
    Editor& editor() { return session_.editor; }

    std::string document_sjis() const {
        const TextModel& text = session_.editor.text;
        return std::string(reinterpret_cast<const char*>(text.bytes()),
                           static_cast<std::size_t>(text.document_length()));
    }

    // Runs compose_input with the script's first key as the key that opened
    // the composition and the rest read from the keyboard.
    Composed compose(std::string_view script) {
        auto keys = parse_key_script(script);
        EXPECT_TRUE(keys && !keys->empty()) << script;
        Composed result;
        if (!keys || keys->empty()) return result;
        session_.platform.push_keys(std::vector<KeyEvent>(keys->begin() + 1, keys->end()));
        session_.platform.on_wait = [&](const HeadlessPlatform&) {
            result.waits.push_back(session_.row_text(StatusRow));
        };
        try {
            compose_input(session_.editor, keys->front().ascii);
            result.ended = true;
        } catch (const ScriptExhausted&) {
        }
        session_.platform.on_wait = nullptr;
        result.status_after = session_.row_text(StatusRow);
        result.document = sjis_to_utf8(document_sjis());
        result.kana = reinterpret_cast<const char*>(session_.editor.composition.kana);
        return result;
    }

  private:
    test::Workspace space_;
    HeadlessSession session_;
};

std::string repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct Case {
    const char* what;
    std::string script;
    std::string shown;   // the status row at the last wait
    bool ended;          // the composition is over when the script ends
    std::string commit;  // the document afterwards
};

const std::string Hiragana20 = repeat("あ", 20);
const std::string Hiragana19 = repeat("あ", 19);
const std::string Full = "＿ ★満杯★";  // the input mark of a line that refused a key
const std::string Unmatched17 = repeat("qx", 8) + "q";

const Case Cases[] = {
    {"romaji become kana as they spell entries", "kanji", "かんじ＿", false, ""},
    {"Enter commits the kana", "kanji Enter", "かんじ＿", true, "かんじ"},
    {"NN makes ん and the a stands alone", "kanna Enter", "かんあ＿", true, "かんあ"},
    {"n before NA", "kannna Enter", "かんな＿", true, "かんな"},
    {"a doubled consonant makes っ", "kakko Enter", "かっこ＿", true, "かっこ"},
    {"n before a comma", "n, Enter", "ん、＿", true, "ん、"},
    {"the n rule takes a lower-case n only", "NK", "NK＿", false, ""},
    {"unmatched letters are widened by Enter", "NK Enter", "NK＿", true, "ＮＫ"},
    {"LA", "la Enter", "ぁ＿", true, "ぁ"},
    {"minus finds the long vowel mark", "- Enter", "ー＿", true, "ー"},
    {"F9 widens the minus key itself", "- F9", "ー＿", true, "－"},
    {"there is no WU", "wu", "wu＿", false, ""},
    {"WU committed by Enter", "wu Enter", "wu＿", true, "ｗｕ"},
    {"a digit is a finished unit that a consonant commits", "1k", "k＿", false, "１"},
    {"u is no unit break", "1u Enter", "１う＿", true, "１う"},
    {"only the first key makes a unit", "12k", "１２k＿", false, ""},
    {"F7 turns hiragana into katakana", "kana F7", "カナ＿", false, ""},
    {"F7 again turns them back", "kana F7 F7", "かな＿", false, ""},
    {"Tab is F7", "kana Tab", "カナ＿", false, ""},
    {"after F7 a consonant commits what is shown", "kana F7 F7 k", "k＿", false, "かな"},
    {"after F7 a u joins the kana", "kana F7 u Enter", "カナう＿", true, "カナう"},
    {"F7 keeps the pending romaji", "kak F7 Enter", "カk＿", true, "カk"},
    // Romaji still pending at a commit are never lost: a lone n becomes ん,
    // anything else goes in after the kana as typed.
    {"Enter commits pending romaji after the kana", "kak Enter", "かk＿", true, "かk"},
    {"Enter makes a pending n ん", "nihon Enter", "にほn＿", true, "にほん"},
    {"n alone", "n Enter", "n＿", true, "ん"},
    {"an upper-case N stays a letter", "N Enter", "N＿", true, "N"},
    {"two pending letters", "kaky Enter", "かky＿", true, "かky"},
    {"Space makes a pending n ん and converts", "nihon Space", "日本＿", false, ""},
    {"... and Enter commits the candidate", "nihon Space Enter", "日本＿", true, "日本"},
    {"kan Space", "kan Space Enter", "缶＿", true, "缶"},
    {"n alone converts as ん", "n Space", "ん＿", false, ""},
    {"the conversion's Enter commits pending romaji after the text", "kanjik Space Enter", "漢字＿",
     true, "漢字k"},
    {"kak Space converts か and keeps the k", "kak Space Enter", "か＿", true, "かk"},
    {"a letter ending the conversion commits the pending romaji first", "kanjik Space a", "あ＿",
     false, "漢字k"},
    {"F8 commits the keys as typed", "kak F8", "かk＿", true, "kak"},
    {"F9 commits the keys widened", "kak F9", "かk＿", true, "ｋａｋ"},
    {"Shift+Tab is F9", "kak S-Tab", "かk＿", true, "ｋａｋ"},
    {"F8 commits the keys, not the katakana", "kana F7 F8", "カナ＿", true, "kana"},
    {"17 unmatched letters are widened", Unmatched17 + " Enter", Unmatched17 + "＿", true,
     repeat("ｑｘ", 8) + "ｑ"},
    {"18 unmatched letters are committed half-width", repeat("qx", 9) + " Enter",
     repeat("qx", 9) + "＿", true, repeat("qx", 9)},
    {"Backspace takes a whole syllable and may end the composition", "kya BS", "きゃ＿", true, ""},
    {"Backspace takes a pending letter first", "kak BS", "か＿", false, ""},
    {"Backspace trims the keys to the syllable before", "kak BS F8", "か＿", true, "ka"},
    {"Backspace trims a contracted syllable's keys", "kakya BS F8", "か＿", true, "ka"},
    {"a digit goes alone", "ka1 BS F8", "か＿", true, "ka"},
    {"Backspace after a doubled letter", "kakk BS F8", "かっ＿", true, "ka"},
    {"Backspace can leave kana without keys, and F8 then does nothing", "kakk BS BS F8", "か＿",
     false, ""},
    {"Esc drops everything", "kanji Esc", "かんじ＿", true, ""},
    {"space without kana does nothing", "k Space", "k＿", false, ""},
    // The conversion, with the test dictionary's かんじ /漢字/感じ/幹事/.
    {"space converts the kana", "kanji Space", "漢字＿", false, ""},
    {"space again offers the next candidate", "kanji Space Space", "感じ＿", false, ""},
    {"Enter commits the candidate and ends", "kanji Space Enter", "漢字＿", true, "漢字"},
    {"Esc in the conversion returns to the kana", "kanji Space Esc", "かんじ＿", false, ""},
    {"pending romaji stay through the conversion", "kanjik Space Esc F8", "かんじ＿", true,
     "kanjik"},
    {"Backspace in the conversion takes the last segment", "kanji Space BS", "かん＿", false, ""},
    {"a letter commits the candidate and begins anew", "kanji Space k", "k＿", false, "漢字"},
    {"a letter after converting a digit commits it once", "1 Space k", "k＿", false, "１"},
    {"other keys wait while there is text", "ka F5 Left Enter", "か＿", true, "か"},
    // The line holds 40 bytes; a key that would take it further is refused
    // with a mark, and the line stays for the keys that end a composition.
    {"19 kana take one more", repeat("a", 20) + " Enter", Hiragana20 + "＿", true, Hiragana20},
    {"19 kana and a pending letter", repeat("a", 19) + "k Enter", Hiragana19 + "k＿", true,
     Hiragana19 + "k"},
    {"a full line refuses a key", repeat("a", 20) + "k", Hiragana20 + Full, false, ""},
    {"a full line refuses a lone n, which would become ん", repeat("a", 20) + "n",
     Hiragana20 + Full, false, ""},
    {"a refused key is not kept", repeat("a", 20) + "k Enter", Hiragana20 + Full, true, Hiragana20},
    {"Space converts a full line", repeat("a", 20) + "k Space Enter", Hiragana20 + "＿", true,
     Hiragana20},
    {"F8 commits the keys of a full line", repeat("a", 20) + "k F8", Hiragana20 + Full, true,
     repeat("a", 20)},
    {"F9 leaves the keys of a full line half-width", repeat("a", 20) + "k F9", Hiragana20 + Full,
     true, repeat("a", 20)},
    {"F7 turns a full line into katakana", repeat("a", 20) + "k F7", repeat("ア", 20) + "＿", false,
     ""},
    {"Backspace takes from a full line", repeat("a", 20) + "k BS ka", Hiragana19 + "か＿", false,
     ""},
    {"Esc drops a full line", repeat("a", 20) + "k Esc", Hiragana20 + Full, true, ""},
    {"ky is kept when きゃ would not fit", repeat("a", 19) + "kya Enter", Hiragana19 + "ky" + Full,
     true, Hiragana19 + "ky"},
    {"a pending n with room for ん", repeat("a", 19) + "n Enter", Hiragana19 + "n＿", true,
     Hiragana19 + "ん"},
    {"a pending n on a line of 39 bytes converts", repeat("a", 19) + "n Space Enter",
     Hiragana19 + "ん＿", true, Hiragana19 + "ん"},
    // Three keys can make one two-byte kana, so the keys outgrow the line.
    {"F8 commits 55 keys from a line of 37 bytes", repeat("tsu", 18) + "t F8",
     repeat("つ", 18) + "t＿", true, repeat("tsu", 18) + "t"},
    {"V then F7: ヴ in the disk-font build, ・ in RAMFONT", "va F7",
     RamFontBuild ? "・ァ＿" : "ヴァ＿", false, ""},
};

TEST(Composition, KeyScripts) {
    RUK_REQUIRE_FONT();
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.script);
        StartedEditor started;
        Composed run = started.compose(c.script);
        ASSERT_FALSE(run.waits.empty());
        EXPECT_EQ(run.waits.back(), c.shown);
        EXPECT_EQ(run.ended, c.ended);
        if (run.ended) {
            EXPECT_EQ(run.status_after, "") << "the status row is blank after the end";
        }
        EXPECT_EQ(run.document, c.commit);
    }
}

// Every key's effect on the status row, for a script where each step counts.
TEST(Composition, StepByStep) {
    RUK_REQUIRE_FONT();
    StartedEditor started;
    Composed run = started.compose("kyotsu1 F7 BS BS BS");
    const std::vector<std::string> expected = {
        "k＿",      "ky＿",       "きょ＿",     "きょt＿",  "きょts＿",
        "きょつ＿", "きょつ１＿", "キョツ１＿", "キョツ＿", "キョ＿",
    };
    EXPECT_EQ(run.waits, expected);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.status_after, "");
}

TEST(Composition, SegmentsForTheConversion) {
    RUK_REQUIRE_FONT();
    StartedEditor started;
    started.compose("KAnkakkoN,qa");
    const CompositionLine& line = started.editor().composition;
    // An upper-case N escapes the n rule, so "N," spells nothing and goes in
    // as one segment of two letters.
    const std::string kana = utf8_to_sjis("かんかっこ") + "N," + "q" + utf8_to_sjis("あ");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(line.kana)), kana);
    EXPECT_EQ(line.kana_length, static_cast<int>(kana.size()));
    const std::vector<int> starts = {0, 2, 4, 6, 8, 10, 12, 13};
    const std::string letters = "KnktkNqa";
    ASSERT_EQ(line.segment_count, static_cast<int>(starts.size()));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(line.segment_start[i], starts[i]) << i;
        EXPECT_EQ(line.segment_letter[i], letters[i]) << i;
    }
}

// Space makes a pending n the ん of the n rule before converting: the
// reading is にほん, and its last segment's letter is n.
TEST(Composition, PendingNBecomesASegmentBeforeTheConversion) {
    RUK_REQUIRE_FONT();
    StartedEditor started;
    started.compose("nihon Space Esc");
    const CompositionLine& line = started.editor().composition;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(line.kana)), utf8_to_sjis("にほん"));
    ASSERT_EQ(line.segment_count, 3);
    EXPECT_EQ(line.segment_start[2], 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(line.segment_letter), 3), "nhn");
}

// Ctrl+Backspace (0x7F) is a printable key to the composition and has no
// full-width form; Enter's widening keeps it alone, so the katakana after it
// (ア is 0x83 0x41, its second byte the code of A) goes in unchanged.
TEST(Composition, ByteWithoutFullWidthFormKeepsTheKanaAfterIt) {
    RUK_REQUIRE_FONT();
    StartedEditor started;
    Composed run = started.compose("a C-BS a F7 Enter");
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(started.document_sjis(), "\x83\x41\x7F\x83\x41");
}

TEST(Composition, VEntriesPerBuild) {
    RUK_REQUIRE_FONT();
    StartedEditor started;
    Composed run = started.compose("va");
    EXPECT_EQ(run.kana, RamFontBuild ? "\x81\x45\x82\x9F" : "\x82\xF2\x82\x9F");
    run = started.compose("va F7");
    EXPECT_EQ(run.kana, RamFontBuild ? "\x81\x45\x83\x40" : "\x83\x94\x83\x40");
}

// The keys that add most (じゃ after j, ん、 after n) bring a line of 36
// bytes to its 40; a key that would take it further is refused. Random keys
// never take any part of the line past its room.
TEST(Composition, BuffersKeepToTheirSizes) {
    RUK_REQUIRE_FONT();
    StartedEditor started;
    HeadlessPlatform& platform = started.session().platform;
    const CompositionLine& line = started.editor().composition;
    int longest = 0;
    platform.on_wait = [&](const HeadlessPlatform&) {
        const auto kana_length = std::strlen(reinterpret_cast<const char*>(line.kana));
        const auto display_length = std::strlen(reinterpret_cast<const char*>(line.display));
        ASSERT_EQ(kana_length, static_cast<std::size_t>(line.kana_length));
        ASSERT_LT(display_length, static_cast<std::size_t>(ComposedTextSize));
        ASSERT_LT(line.segment_count, CompositionSize);
        for (int i = 1; i < line.segment_count; ++i)
            ASSERT_LT(line.segment_start[i - 1], line.segment_start[i]);
        longest = std::max(longest, static_cast<int>(display_length));
    };
    // Types the keys, each printable key that finds no composition opening one.
    auto type = [&](const std::vector<KeyEvent>& keys) {
        platform.push_keys(keys);
        while (platform.keys_left() > 0 && !testing::Test::HasFatalFailure()) {
            KeyEvent first = platform.read_key();
            if (first.ascii <= 0x20 || first.ascii >= 0x7F) continue;
            try {
                compose_input(started.editor(), first.ascii);
            } catch (const ScriptExhausted&) {
            }
        }
    };

    for (const char* tail : {"ja", "n,", "fa", "nya", "kya"}) {
        auto keys = parse_key_script(repeat("a", 18) + tail + " Enter");
        ASSERT_TRUE(keys);
        type(*keys);
    }
    EXPECT_EQ(longest, 40);

    const std::string printable = "aiueonkstyhcjfvwlmrbpgdzqx-1,.'/[";
    const KeyEvent others[] = {keys::F7, keys::Backspace, keys::Tab, keys::Enter};
    std::mt19937 random(20261220);
    for (int round = 0; round < 50 && !HasFatalFailure(); ++round) {
        std::vector<KeyEvent> keys;
        for (int k = 0; k < 80; ++k) {
            if (random() % 16 == 0)
                keys.push_back(others[random() % std::size(others)]);
            else
                keys.push_back(key_for_char(
                    static_cast<std::uint8_t>(printable[random() % printable.size()])));
        }
        type(keys);
    }
    platform.on_wait = nullptr;
}

}  // namespace
}  // namespace ruk

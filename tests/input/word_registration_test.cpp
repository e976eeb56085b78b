// Registering a word with F6, as the writer types it: from a composition or
// a conversion, through the status-row prompt, into user.dic and the text;
// and back to where it was opened from with Esc.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host_common/sjis_utf8.h"
#include "input/word_registration.h"
#include "support/dictionary_files.h"
#include "support/key_scripts.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

std::string sjis(const std::string& utf8) {
    return utf8_to_sjis(utf8);
}

struct Registered {
    std::string text;      // the document saved by F2, UTF-8
    std::string user_dic;  // its bytes; "none" when there is no file
    std::vector<std::string> status;
};

// A session on the tiny dictionary (かんじ, かん, かく, かk, にほんご, にほん)
// or the one given: the keys, then F2 y F3.
Registered run(const std::string& keys, const std::string& user_before = "",
               const test::DictionaryFiles* dictionary = nullptr) {
    test::Workspace space;
    if (dictionary) test::write_dictionary(space.root(), *dictionary);
    const fs::path user = space.root() / "dic" / "user.dic";
    if (!user_before.empty()) space.write(user, user_before);
    test::WaitLog log;
    HeadlessSession session(space.root());
    log.attach(session);
    const SessionResult result = session.run({"ruk", "MEMO.TXT"}, keys + " F2 y F3");
    EXPECT_EQ(result.status, 0) << "the keys ran out: " << keys;
    Registered registered;
    registered.text = sjis_to_utf8(space.read("MEMO.TXT"));
    registered.user_dic = fs::exists(user) ? space.read(user) : "none";
    registered.status = log.status;
    return registered;
}

// The reading registered for: the first segments' kana, and the next
// segment's letter, lower case, where it is a letter.
TEST(WordRegistration, TheReadingOfTheSegmentsInUse) {
    struct Segment {
        const char* kana;
        char letter;
    };
    struct Case {
        std::vector<Segment> segments;
        int in_use;
        std::string reading;
    };
    const Case cases[] = {
        {{{"か", 'k'}, {"く", 'k'}}, 2, sjis("かく")},
        {{{"か", 'k'}, {"く", 'k'}}, 1, sjis("かk")},
        {{{"か", 'K'}, {"く", 'K'}}, 1, sjis("かk")},
        {{{"か", 'k'}, {"ん", 'n'}, {"じ", 'j'}}, 1, sjis("かn")},
        {{{"か", 'k'}, {"っ", 't'}, {"た", 't'}}, 1, sjis("かt")},
        {{{"か", 'k'}, {"ー", '-'}}, 1, sjis("か")},
        {{{"か", 'k'}, {"く", 'k'}}, 0, sjis("かく")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        CompositionLine line;
        std::string kana;
        for (const Segment& segment : c.segments) {
            line.segment_start[line.segment_count] = static_cast<std::int16_t>(kana.size());
            line.segment_letter[line.segment_count++] = static_cast<std::uint8_t>(segment.letter);
            kana += sjis(segment.kana);
        }
        kana.copy(reinterpret_cast<char*>(line.kana), kana.size());
        line.kana_length = static_cast<std::int16_t>(kana.size());
        const RegistrationReading reading = registration_reading(line, c.in_use);
        EXPECT_EQ(std::string(reading.bytes, reading.bytes + reading.length), c.reading);
    }
}

TEST(WordRegistration, TheWordIsTypedRegisteredAndCommitted) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        std::string keys;
        const char* text;
        std::string user_after;
    };
    const Case cases[] = {
        {"from a composition, katakana, then converted again",
         "sumaho F6 sumaho F7 Enter Enter sumaho Space Enter", "スマホスマホ",
         test::user_dictionary({"すまほ /スマホ/"})},
        {"from a conversion: the whole kana's reading", "kanji Space F6 kan Space Enter Enter",
         "缶", test::user_dictionary({"かんじ /缶/"})},
        {"from a conversion that found only a shorter reading: still the whole kana's",
         "kakuto Space F6 kan Space Enter Enter kakuto Space Enter", "缶缶",
         test::user_dictionary({"かくと /缶/"})},
        {"after Left: the shorter reading with its letter, the rest as okurigana",
         "kaku Space Left F6 kan Space Enter Enter kaku Space Left Enter", "缶く缶く",
         test::user_dictionary({"かk /缶/"})},
        {"a word of a converted part, katakana and kana",
         "kanjikana F6 kanji Space Enter kana F7 Enter majiri Enter Enter", "漢字カナまじり",
         test::user_dictionary({"かんじかな /漢字カナまじり/"})},
        {"typed in direct input (F10), pending romaji after the word",
         "sumahok F6 F10 Sumaho Enter F10", "Sumahok", test::user_dictionary({"すまほ /Sumaho/"})},
        {"the word is put first on the reading's line",
         "kaku F6 kaku Space Space Space Enter Enter", "角",
         test::user_dictionary({"かく /角/画/"})},
        {"a lone n becomes ん of the reading", "nihon F6 nn Enter Enter", "ん",
         test::user_dictionary({"にほん /ん/"})},
        {"the line holds 40 bytes: the 21st kana is refused",
         "kanji F6 " + test::repeat("a", 21) + "Enter Enter",
         "ああああああああああああああああああああ",
         test::user_dictionary({"かんじ /ああああああああああああああああああああ/"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = std::string(c.what).find("first on") != std::string::npos
                                       ? test::user_dictionary({"かく /画/"})
                                       : "";
        const Registered registered = run(c.keys, before);
        EXPECT_EQ(registered.text, c.text);
        EXPECT_EQ(registered.user_dic, c.user_after);
    }
}

// The status row from the first time it showed `first` on, `count` rows.
std::vector<std::string> shown_from(const Registered& registered, const std::string& first,
                                    std::size_t count) {
    const auto& status = registered.status;
    auto at = std::find(status.begin(), status.end(), first);
    std::vector<std::string> rows;
    for (; at != status.end() && rows.size() < count; ++at) rows.push_back(*at);
    return rows;
}

// What the prompt shows: its label with the reading in use, and the word as
// it is typed.
TEST(WordRegistration, ThePromptShowsTheReading) {
    RUK_REQUIRE_FONT();
    EXPECT_EQ(shown_from(run("sumaho F6 suma F7 Enter Enter"), "【すまほ】登録：＿", 8),
              (std::vector<std::string>{"【すまほ】登録：＿", "【すまほ】登録：s＿",
                                        "【すまほ】登録：す＿", "【すまほ】登録：すm＿",
                                        "【すまほ】登録：すま＿", "【すまほ】登録：スマ＿",
                                        "【すまほ】登録：スマ＿", ""}));
    EXPECT_EQ(shown_from(run("kaku Space Left F6 Esc Esc Esc"), "書く＿", 3),
              (std::vector<std::string>{"書く＿", "【かk】登録：＿", "書く＿"}));
    // A long reading is cut in the label; the whole of it is registered.
    const Registered long_reading = run("aiueokakikukeko F6 F10 x Enter F10");
    EXPECT_EQ(shown_from(long_reading, "【あいうえおかきく…】登録：x＿", 1).size(), 1u);
    EXPECT_EQ(long_reading.user_dic, test::user_dictionary({"あいうえおかきくけこ /x/"}));
}

// Esc on the prompt, at each level of its own typing, ends with the
// composition or the conversion as it was: its candidates go on from the
// one shown, and nothing is registered.
TEST(WordRegistration, EscGoesBackWhereF6WasPressed) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        const char* keys;
        const char* text;
        const char* shown_last;  // the status row at the last key before F2
    };
    const Case cases[] = {
        {"Esc on the empty prompt, from a composition", "sumaho F6 Esc Enter", "すまほ",
         "すまほ＿"},
        {"Enter on the empty prompt is no word", "sumaho F6 Enter Enter", "すまほ", "すまほ＿"},
        {"from the prompt's conversion, its composition, the prompt",
         "kaku Space Space F6 nihon Space Esc Esc Esc Enter", "角", "角＿"},
        {"the composition's kana stay after the prompt's own", "sumaho F6 kanji Esc Esc Enter",
         "すまほ", "すまほ＿"},
        {"and the okurigana of the conversion", "kaku Space Left F6 nihon Esc Esc Enter", "書く",
         "書く＿"},
        {"the conversion goes on to the reading's next line after the prompt converted "
         "another range",
         "ki Space F6 nihon Space Esc Esc Esc Space Space Enter", "木", "木＿"},
        {"with nothing found, the kana", "sumaho Space F6 Esc Enter", "すまほ", "すまほ＿"},
    };
    // き on two lines: 期 機, then 木 気.
    const test::DictionaryFiles dictionary = test::make_dictionary(
        {"かく /格/角/核/", "かk /書/描/", "き /期/機/", "き /木/気/", "にほん /日本/"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Registered registered = run(c.keys, "", &dictionary);
        EXPECT_EQ(registered.text, c.text);
        EXPECT_EQ(registered.user_dic, "none");
        EXPECT_EQ(registered.status.at(registered.status.size() - 4), c.shown_last);
    }
}

// A word that cannot stand in user.dic is refused with a message; the
// composition goes on.
TEST(WordRegistration, AWordWithASlashIsRefused) {
    RUK_REQUIRE_FONT();
    const Registered registered = run("sumaho F6 F10 a/b Enter x F10 Enter");
    EXPECT_EQ(registered.text, "すまほ");
    EXPECT_EQ(registered.user_dic, "none");
    EXPECT_NE(std::find(registered.status.begin(), registered.status.end(),
                        "【/ を含む単語は登録できません】(Press a key)"),
              registered.status.end());
}

// A registration that cannot be written holds for the session: the status
// row says why, the word goes into the text and is offered first, and the
// damaged user.dic stays as it was.
TEST(WordRegistration, ARegistrationNotWrittenSaysSo) {
    RUK_REQUIRE_FONT();
    const std::string damaged = sjis("すまほ スマホ\r\n");
    const Registered registered =
        run("sumaho F6 sumaho F7 Enter Enter x sumaho Space Enter", damaged);
    EXPECT_EQ(registered.text, "スマホスマホ");
    EXPECT_EQ(registered.user_dic, damaged);
    EXPECT_EQ(
        shown_from(registered, "【user.dicが壊れているため保存されません】(Press a key)", 1).size(),
        1u);
}

}  // namespace
}  // namespace ruk

// The status-row prompt driven by key scripts on a started editor: what the
// row shows, the line it returns (or the cancel), and that the text, its
// view and its history stay as they were.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ask_line.h"
#include "app/command_loop.h"
#include "host_common/sjis_utf8.h"
#include "host_headless/key_script.h"
#include "support/key_scripts.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

// What one prompt did.
struct Prompted {
    std::vector<std::string> waits;     // the status row each time it waited for a key
    std::optional<std::string> result;  // UTF-8; nothing when cancelled
    bool returned = false;              // the prompt returned (else the script ran out)
    std::string status_after;
};

// An editor started on A.TXT, waiting in the command loop.
class StartedEditor {
  public:
    explicit StartedEditor(const std::string& document = "") : session_(space_.root()) {
        if (!document.empty()) space_.write("A.TXT", document);
        session_.run({"ruk", "A.TXT"}, std::vector<KeyEvent>{});
    }

    HeadlessSession& session() { return session_; }
    Editor& editor() { return session_.editor; }

    Prompted ask(std::string_view script, const std::string& label = "検索：",
                 const std::optional<std::string>& offered = std::nullopt) {
        auto keys = parse_key_script(script);
        EXPECT_TRUE(keys) << script;
        Prompted run;
        if (!keys) return run;
        session_.platform.push_keys(*keys);
        session_.platform.on_wait = [&](const HeadlessPlatform&) {
            run.waits.push_back(session_.row_text(StatusRow));
        };
        const std::string sjis_label = utf8_to_sjis(label);
        PromptText offer;
        if (offered) offer = PromptText::of(as_bytes(utf8_to_sjis(*offered)));
        try {
            std::optional<PromptText> line =
                ask_line(editor(), reinterpret_cast<const std::uint8_t*>(sjis_label.c_str()),
                         offered ? &offer : nullptr);
            run.returned = true;
            if (line)
                run.result = sjis_to_utf8(std::string(reinterpret_cast<const char*>(line->bytes),
                                                      static_cast<std::size_t>(line->length)));
        } catch (const ScriptExhausted&) {
        }
        session_.platform.on_wait = nullptr;
        run.status_after = session_.row_text(StatusRow);
        return run;
    }

    static std::span<const std::uint8_t> as_bytes(const std::string& s) {
        return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
    }

  private:
    test::Workspace space_;
    HeadlessSession session_;
};

using test::repeated;

const std::string Full = "＿ ★満杯★";

struct Case {
    const char* what;
    std::string script;
    std::string shown;                  // the status row at the last wait
    std::optional<std::string> result;  // nothing: cancelled
    std::optional<std::string> offered = std::nullopt;
};

// With the test dictionary's かんじ /漢字/感じ/幹事/.
const Case Cases[] = {
    {"kana after the label", "kana Enter Enter", "検索：かな＿", "かな"},
    {"the composition stands after the line", "kana Enter ka", "検索：かなか＿", std::nullopt},
    {"a conversion", "kanji Space Enter Enter", "検索：漢字＿", "漢字"},
    {"the next candidate", "kanji Space Space Enter Enter", "検索：感じ＿", "感じ"},
    {"a letter commits the candidate and goes on", "kanji Space ha Enter Enter", "検索：漢字は＿",
     "漢字は"},
    {"F7 katakana", "kana F7 Enter Enter", "検索：カナ＿", "カナ"},
    {"F8 as typed", "kana F8 Enter", "検索：kana＿", "kana"},
    {"F9 widened", "kana F9 Enter", "検索：ｋａｎａ＿", "ｋａｎａ"},
    {"F10 direct input", "F10 Kana Enter", "検索：Kana＿", "Kana"},
    {"F10 twice is kana again", "F10 F10 ka Enter Enter", "検索：か＿", "か"},
    {"Space goes into the line", "ka Enter Space ki Enter Enter", "検索：か き＿", "か き"},
    {"Backspace inside the composition", "kaki BS Enter Enter", "検索：か＿", "か"},
    {"Backspace that empties the composition keeps the line", "ka Enter ki BS", "検索：か＿",
     std::nullopt},
    {"Backspace on an empty composition deletes a character", "kanji Space Enter BS Enter",
     "検索：漢＿", "漢"},
    {"... a half-width one", "F10 ab BS Enter", "検索：a＿", "a"},
    {"Backspace on an empty line does nothing", "BS BS ka Enter Enter", "検索：か＿", "か"},
    {"Esc drops the composition only", "ka Enter ki Esc Enter", "検索：か＿", "か"},
    {"Esc in the conversion returns to the kana", "kanji Space Esc Enter Enter", "検索：かんじ＿",
     "かんじ"},
    {"Esc on an empty composition cancels", "ka Enter Esc", "検索：か＿", std::nullopt},
    {"Esc, Esc cancels from a composition", "ki Esc Esc", "検索：＿", std::nullopt},
    {"Enter on an empty line accepts it", "Enter", "検索：＿", ""},
    {"other keys are ignored", "Up F1 F5 C-f ka Enter Enter", "検索：か＿", "か"},
    // The line holds 40 bytes, the composition no more than is left of them.
    {"20 kana fill the line", repeated("a", 20) + " Enter Enter",
     "検索：" + repeated("あ", 20) + "＿", repeated("あ", 20)},
    {"a key past 40 bytes is refused", repeated("a", 20) + "i",
     "検索：" + repeated("あ", 20) + Full, std::nullopt},
    {"a key on a full line shows the line, not the kana committed into it",
     repeated("a", 20) + " Enter k", "検索：" + repeated("あ", 20) + Full, std::nullopt},
    {"the composition holds what the line leaves", repeated("a", 19) + " Enter kaki",
     "検索：" + repeated("あ", 19) + "か" + Full, std::nullopt},
    {"... and the line takes it", repeated("a", 19) + " Enter kaki Enter Enter",
     "検索：" + repeated("あ", 19) + "か＿", repeated("あ", 19) + "か"},
    {"direct input stops at 40 bytes", "F10 " + repeated("x", 40) + " y",
     "検索：" + repeated("x", 40) + Full, std::nullopt},
    {"a commit the line cannot take is refused whole", "F10 " + repeated("x", 36) + " F10 kak F9",
     "検索：" + repeated("x", 36) + Full, std::nullopt},
    {"... and the line stays", "F10 " + repeated("x", 36) + " F10 kak F9 Enter",
     "検索：" + repeated("x", 36) + Full, repeated("x", 36)},
    // An offered line stands in brackets while the line is empty.
    {"the offer is shown", "", "検索：＿（会議）", std::nullopt, "会議"},
    {"Enter accepts the offer", "Enter", "検索：＿（会議）", "会議", "会議"},
    {"typing replaces the offer", "ka Enter Enter", "検索：か＿", "か", "会議"},
    {"the offer comes back on an emptied line", "ka Enter BS Enter", "検索：＿（会議）", "会議",
     "会議"},
    {"Backspace takes the offer without its last character", "BS Enter", "検索：会＿", "会",
     "会議"},
    {"... and adds to it", "BS gi Enter Enter", "検索：会ぎ＿", "会ぎ", "会議"},
    {"Esc cancels an offer", "Esc", "検索：＿（会議）", std::nullopt, "会議"},
};

TEST(LinePrompt, KeyScripts) {
    RUK_REQUIRE_FONT();
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.script);
        StartedEditor started;
        Prompted run = started.ask(c.script, "検索：", c.offered);
        ASSERT_FALSE(run.waits.empty());
        EXPECT_EQ(run.waits.back(), c.shown);
        if (c.result) {
            EXPECT_TRUE(run.returned);
            EXPECT_EQ(run.result, c.result);
        } else {
            EXPECT_FALSE(run.result.has_value());
        }
        if (run.returned) {
            EXPECT_EQ(run.status_after, "") << "the status row is blank afterwards";
        }
    }
}

TEST(LinePrompt, EscCancels) {
    RUK_REQUIRE_FONT();
    for (const char* script : {"Esc", "ka Enter Esc", "kanji Space Esc Esc Esc"}) {
        SCOPED_TRACE(script);
        StartedEditor started;
        Prompted run = started.ask(script);
        EXPECT_TRUE(run.returned);
        EXPECT_FALSE(run.result.has_value());
        EXPECT_EQ(run.status_after, "");
    }
}

// Keys that came together with the one that opened the prompt, before it
// showed, do not go into its line.
TEST(LinePrompt, KeysTypedAheadAreDropped) {
    RUK_REQUIRE_FONT();
    StartedEditor started;
    HeadlessPlatform& platform = started.session().platform;
    platform.push_keys_together(*parse_key_script("Esc k i"));
    (void)platform.read_key();  // the key that opened it, as the caller read it
    Prompted run = started.ask("ka Enter Enter");
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.result, std::optional<std::string>("か"));
}

TEST(LinePrompt, LabelIsTheCallers) {
    RUK_REQUIRE_FONT();
    StartedEditor started;
    Prompted run = started.ask("kanji Enter", "【かんじ】登録：");
    EXPECT_EQ(run.waits.back(), "【かんじ】登録：かんじ＿");
}

// A label of PromptLabelBytes fits; one byte more is refused whole, before
// anything is shown or a key is read, instead of being cut short.
TEST(LinePrompt, LabelLongerThanItsRoomIsRefused) {
    RUK_REQUIRE_FONT();
    const std::string fits =
        "あいうえおかきくけこさしすせ:";  // 14 two-byte characters and one byte
    ASSERT_EQ(utf8_to_sjis(fits).size(), static_cast<std::size_t>(PromptLabelBytes));
    StartedEditor started;
    Prompted run = started.ask("ka Enter Enter", fits);
    EXPECT_EQ(run.result, "か");
    Prompted refused = started.ask("ka Enter Enter", fits + "x");
    EXPECT_TRUE(refused.returned);
    EXPECT_FALSE(refused.result.has_value());
    EXPECT_TRUE(refused.waits.empty());
    EXPECT_EQ(started.session().platform.keys_left(), 4u);
}

// F10 in the prompt switches the editor's kana mode, as it does in the text.
TEST(LinePrompt, KanaModeStaysSwitched) {
    RUK_REQUIRE_FONT();
    StartedEditor started;
    started.ask("F10 Enter");
    EXPECT_FALSE(started.editor().flags.kana_mode);
    started.ask("F10 Enter");
    EXPECT_TRUE(started.editor().flags.kana_mode);
}

// Pasted text goes into the line up to its first line end, as far as it fits.
TEST(LinePrompt, PastedText) {
    RUK_REQUIRE_FONT();
    struct PasteCase {
        const char* what;
        std::string pasted;  // UTF-8
        std::string shown;
        std::string result;
    };
    const PasteCase cases[] = {
        {"a word", "会議", "検索：会議＿", "会議"},
        {"up to the line end", "会議\r\n録", "検索：会議＿", "会議"},
        {"cut before a character that does not fit", "a" + repeated("あ", 20),
         "検索：a" + repeated("あ", 19) + Full, "a" + repeated("あ", 19)},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartedEditor started;
        const std::string sjis = utf8_to_sjis(c.pasted);
        started.session().platform.queue_pasted_text(
            PastedText{std::vector<std::uint8_t>(sjis.begin(), sjis.end()), 0, false});
        Prompted run = started.ask("Paste Enter");
        ASSERT_GE(run.waits.size(), 2u);
        EXPECT_EQ(run.waits[1], c.shown);
        EXPECT_EQ(run.result, c.result);
    }
}

// The prompt uses the status row only: the text, the view, the cursor and
// the history are those of before, whatever was typed or converted.
TEST(LinePrompt, TextViewAndHistoryUntouched) {
    RUK_REQUIRE_FONT();
    std::string document;
    for (int i = 0; i < 30; ++i) document += "line " + std::to_string(i) + "\r\n";
    StartedEditor started(document);
    HeadlessSession& session = started.session();
    session.platform.push_keys(*parse_key_script("PgDn Down Right ab"));
    try {
        run_command_loop(started.editor());
    } catch (const ScriptExhausted&) {
    }
    const TextModel& text = started.editor().text;
    const std::string bytes_before(reinterpret_cast<const char*>(text.bytes()), text.buffer.length);
    const TextPlace place_before = text.place();
    const std::size_t undo_before = text.history.undo_steps();
    std::vector<std::string> rows_before;
    for (int r = 0; r < StatusRow; ++r) rows_before.push_back(session.row_text(r));

    Prompted run = started.ask("kanji Space Enter F10 xy BS F10 ka Enter Enter");
    EXPECT_EQ(run.result, "漢字xか");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.bytes()), text.buffer.length),
              bytes_before);
    EXPECT_EQ(text.place(), place_before);
    EXPECT_EQ(text.history.undo_steps(), undo_before);
    for (int r = 0; r < StatusRow; ++r)
        EXPECT_EQ(session.row_text(r), rows_before[static_cast<std::size_t>(r)]) << r;
}

}  // namespace
}  // namespace ruk

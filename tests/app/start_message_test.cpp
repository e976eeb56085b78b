// The start message's rows: notices that fit stand whole beside the opening,
// the rest follow on the next row after a key, and a notice is cut between
// rows only when it alone is longer than a row, never inside a character.
#include "app/start_message.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host_common/sjis_utf8.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

constexpr int RowCells = 79;  // the status row, from x = 8 to the right edge
constexpr const char* Mark = "(Press a key)";

TEST(StartMessage, NoticesThatFitAreWholeTheRestFollowAfterAKey) {
    const std::string x49(49, 'x');
    // 117 cells; 資 would straddle the second row's end.
    const std::string long_path =
        "../" + std::string(40, 'd') + "/" + std::string(49, 'e') + "/資料/議事録/s.txt.7.sav";
    struct Case {
        const char* what;
        std::string opening;
        std::vector<std::string> notices;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"the opening alone", "【MEMO.TXT】新規ファイルです", {}, {"【MEMO.TXT】新規ファイルです"}},
        {"a notice that fits",
         "【MEMO.TXT】新規ファイルです",
         {"　辞書学習は保存されません"},
         {"【MEMO.TXT】新規ファイルです　辞書学習は保存されません"}},
        {"79 cells are one row",
         "【MEMO.TXT】新規ファイルです",
         {"　" + x49},
         {"【MEMO.TXT】新規ファイルです　" + x49}},
        {"80 cells are two, the second without its joiner",
         "【MEMO.TXT】新規ファイルです",
         {"　" + x49 + "y"},
         {"【MEMO.TXT】新規ファイルです(Press a key)", x49 + "y"}},
        {"a UTF-8 document with a recovery file in the data folder: 77 cells",
         "【MEMO.TXT】を開きました（UTF-8）",
         {"。データフォルダに復元ファイル：MEMO.TXT.sav"},
         {"【MEMO.TXT】を開きました（UTF-8）。データフォルダに復元ファイル：MEMO.TXT.sav"}},
        {"learning not kept and a damaged user.dic",
         "【MEMO.TXT】新規ファイルです",
         {"　辞書学習は保存されません", "　user.dic 2行目が辞書の形式でないため使いません"},
         {"【MEMO.TXT】新規ファイルです　辞書学習は保存されません(Press a key)",
          "user.dic 2行目が辞書の形式でないため使いません"}},
        {"a recovery file and learning not kept",
         "【s.txt】を開きました",
         {"。復元ファイル：../notes/2027/s.txt.7.sav", "　辞書学習は保存されません"},
         {"【s.txt】を開きました。復元ファイル：../notes/2027/s.txt.7.sav(Press a key)",
          "辞書学習は保存されません"}},
        {"three rows: each notice whole on one",
         "【MEMO.TXT】新規ファイルです",
         {"　自分のjisyo.dicはファイルでないので使いません",
          "　user.dic 2行目が辞書の形式でないため使いません"},
         {"【MEMO.TXT】新規ファイルです(Press a key)",
          "自分のjisyo.dicはファイルでないので使いません(Press a key)",
          "user.dic 2行目が辞書の形式でないため使いません"}},
        {"a notice longer than a row goes on where the opening ends, cut between characters",
         "【s.txt】を開きました",
         {"。復元ファイル：" + long_path, "　辞書学習は保存されません"},
         {"【s.txt】を開きました。復元ファイル：../" + std::string(26, 'd') + "(Press a key)",
          std::string(14, 'd') + "/" + std::string(49, 'e') + "/(Press a key)",
          "資料/議事録/s.txt.7.sav　辞書学習は保存されません"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartMessageParts parts{utf8_to_sjis(c.opening), {}};
        for (const std::string& notice : c.notices) parts.notices.push_back(utf8_to_sjis(notice));
        std::vector<std::string> rows;
        for (const std::string& row : start_message_rows(parts, Mark, RowCells)) {
            EXPECT_LE(row.size(), static_cast<std::size_t>(RowCells)) << sjis_to_utf8(row);
            rows.push_back(sjis_to_utf8(row));
        }
        EXPECT_EQ(rows, c.rows);
    }
}

// The editor at start with a user font.16 that is skipped and a damaged
// user.dic: three rows, each after a key that is not typed into the text.
TEST(StartMessage, TheEditorShowsTheRowsOneAfterTheOther) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    const std::filesystem::path user = space.data_home() / "ruk";
    space.write(user / "font" / "font.16", "");
    space.write(user / "dic" / "user.dic", utf8_to_sjis("かく /画/\r\nかく 各\r\n"));
    test::WaitLog log;
    HeadlessSession session(space.root());
    session.own_drive = user;
    log.attach(session);
    ASSERT_EQ(session.run({"ruk", "MEMO.TXT"}, "Home End F10 a F2 y F3").status, 0);
    ASSERT_GE(log.status.size(), 3u);
    EXPECT_EQ(log.status[0], "【MEMO.TXT】新規ファイルです(Press a key)");
    EXPECT_EQ(log.status[1], "自分のfont.16は大きさが違うので使いません(Press a key)");
    EXPECT_EQ(log.status[2], "user.dic 2行目が辞書の形式でないため使いません");
    EXPECT_EQ(space.read("MEMO.TXT"), "a") << "the keys that turned the rows are not typed";
}

}  // namespace
}  // namespace ruk

// A font.16 or dictionary file in the user's data folder that cannot be used
// as it is (the wrong size, not a regular file) is skipped: the installed one
// is used instead, and the start message names the file and says why (its
// full-width space reads back as two blanks).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "host_common/sjis_utf8.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

enum class Damage { none, empty, truncated, one_byte_more, directory, fifo };

// Puts a damaged (or whole) copy of the installed file at `to`.
void plant(const test::Workspace& space, const fs::path& from, const fs::path& to, Damage damage) {
    const std::string bytes = space.read(from);
    fs::create_directories(to.parent_path());
    switch (damage) {
        case Damage::none: space.write(to, bytes); break;
        case Damage::empty: space.write(to, ""); break;
        case Damage::truncated: space.write(to, bytes.substr(0, bytes.size() / 2)); break;
        case Damage::one_byte_more: space.write(to, bytes + "x"); break;
        case Damage::directory: fs::create_directories(to); break;
        case Damage::fifo: ASSERT_EQ(mkfifo(to.c_str(), 0644), 0); break;
    }
}

TEST(SkippedDataFiles, AUsersDamagedFontIsSkippedAndTheInstalledOneUsed) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        Damage damage;
        std::string note;
    };
    const Case cases[] = {
        {"a whole font", Damage::none, ""},
        {"an empty file", Damage::empty, "  自分のfont.16は大きさが違うので使いません"},
        {"half a font", Damage::truncated, "  自分のfont.16は大きさが違うので使いません"},
        {"a byte too long", Damage::one_byte_more, "  自分のfont.16は大きさが違うので使いません"},
        {"a directory", Damage::directory, "  自分のfont.16はファイルでないので使いません"},
        {"a FIFO", Damage::fifo, "  自分のfont.16はファイルでないので使いません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        const fs::path user = space.data_home() / "ruk";
        plant(space, space.root() / "font" / "font.16", user / "font" / "font.16", c.damage);
        space.write("MEMO.TXT", utf8_to_sjis("漢字の文書\r\n"));
        test::WaitLog log;
        HeadlessSession session(space.root());
        session.own_drive = user;
        log.attach(session);
        ASSERT_EQ(session.run({"ruk", "MEMO.TXT"}, "F3").status, 0);
        EXPECT_EQ(log.status.at(0), "【MEMO.TXT】を開きました" + c.note);
        const std::string first_screen = log.screens.at(0);
        EXPECT_EQ(first_screen.substr(0, first_screen.find('\n')), test::with_mark("漢字の文書"))
            << "the kanji are drawn from a whole font";
    }
}

// The dictionary's two files go together: when either of the user's is not a
// regular file, the installed pair converts, and learning is not kept.
TEST(SkippedDataFiles, AUsersDictionaryFileThatIsNotARegularFileIsSkipped) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        Damage index;
        Damage candidates;
        std::string note;
    };
    const Case cases[] = {
        {"a whole pair", Damage::none, Damage::none, ""},
        {"jisyo.dic a directory", Damage::none, Damage::directory,
         "  自分のjisyo.dicはファイルでないので使いません"},
        {"jisyo.dic a FIFO", Damage::none, Damage::fifo,
         "  自分のjisyo.dicはファイルでないので使いません"},
        {"jisyo.idx a directory", Damage::directory, Damage::none,
         "  自分のjisyo.idxはファイルでないので使いません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        const fs::path user = space.data_home() / "ruk";
        plant(space, space.root() / "dic" / "jisyo.idx", user / "dic" / "jisyo.idx", c.index);
        plant(space, space.root() / "dic" / "jisyo.dic", user / "dic" / "jisyo.dic", c.candidates);
        const std::string installed = space.read(space.root() / "dic" / "jisyo.dic");
        test::WaitLog log;
        HeadlessSession session(space.root());
        session.own_drive = user;
        log.attach(session);
        ASSERT_EQ(session.run({"ruk", "MEMO.TXT"}, "kanji Space Space Enter F2 y F3").status, 0);
        EXPECT_EQ(log.status.at(0), "【MEMO.TXT】新規ファイルです" + c.note);
        EXPECT_EQ(space.read("MEMO.TXT"), utf8_to_sjis("感じ")) << "the conversion goes on";
        EXPECT_EQ(space.read(space.root() / "dic" / "jisyo.dic"), installed)
            << "the installed dictionary is never written";
        EXPECT_EQ(session.editor.dictionary.window.keeps_learning(), c.note.empty());
    }
}

}  // namespace
}  // namespace ruk

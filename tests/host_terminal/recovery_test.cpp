// The recovery file written when the terminal goes away with unsaved text.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "host_headless/session.h"
#include "host_terminal/recovery.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk::term {
namespace {

namespace fs = std::filesystem;

// An editor that has opened MEMO.TXT holding `bytes`, waiting for a key.
struct Opened {
    explicit Opened(std::string_view bytes) {
        space.write("MEMO.TXT", bytes);
        session = std::make_unique<HeadlessSession>(space.root());
        session->run({"ruk", "MEMO.TXT"}, "");
    }
    test::Workspace space;
    std::unique_ptr<HeadlessSession> session;
};

TEST(Recovery, ChangedTextGoesBesideTheDocumentWithoutTheEndMarker) {
    const std::string text = "first line\r\n\x82\xA0\x82\xA2\r\nno line end";
    Opened opened(text);
    opened.session->editor.text.modified = true;
    bool failed = true;
    auto path = write_recovery_file(opened.session->editor, &failed);
    ASSERT_TRUE(path);
    EXPECT_FALSE(failed);
    EXPECT_EQ(*path, "MEMO.TXT.sav");
    EXPECT_EQ(opened.space.read("MEMO.TXT.sav"), text);
    EXPECT_EQ(opened.space.read("MEMO.TXT"), text) << "the document itself is untouched";
}

TEST(Recovery, UnchangedTextWritesNothing) {
    Opened opened("abc");
    EXPECT_FALSE(write_recovery_file(opened.session->editor));
    EXPECT_FALSE(fs::exists(opened.space.work() / "MEMO.TXT.sav"));
}

// Whatever holds a recovery name already (an earlier recovery file, a
// directory, a symbolic link) is left alone: the next free name is taken.
TEST(Recovery, TakenNamesAreSkippedAndNeverFollowed) {
    Opened opened("abc");
    opened.session->editor.text.modified = true;
    const fs::path work = opened.space.work();
    opened.space.write("MEMO.TXT.sav", "earlier text");
    fs::create_directory(work / "MEMO.TXT.2.sav");
    opened.space.write("VICTIM", "not to be replaced");
    fs::create_symlink("VICTIM", work / "MEMO.TXT.3.sav");
    fs::create_symlink("NOWHERE", work / "MEMO.TXT.4.sav");
    auto path = write_recovery_file(opened.session->editor);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, "MEMO.TXT.5.sav");
    EXPECT_EQ(opened.space.read("MEMO.TXT.5.sav"), "abc");
    EXPECT_EQ(opened.space.read("MEMO.TXT.sav"), "earlier text");
    EXPECT_EQ(opened.space.read("VICTIM"), "not to be replaced");
    EXPECT_FALSE(fs::exists(work / "NOWHERE")) << "a dangling link is not followed either";
}

// Where the document's folder takes no file, the user's data folder does
// (made for the user alone), under the whole path of the document's folder;
// where neither does, the failure is reported.
TEST(Recovery, FallsBackToTheDataFolderThenReportsAFailure) {
    test::Workspace space;
    space.write(space.work() / "DOCS" / "OLD.TXT", "old");
    HeadlessSession session(space.root());
    session.run({"ruk", "DOCS\\OLD.TXT"}, "");
    session.editor.text.modified = true;
    const fs::path docs = fs::canonical(space.work() / "DOCS");
    fs::remove_all(docs);  // the folder beside the document is gone
    const fs::path data_home = space.data_home();
    const fs::path saved = data_home / "ruk" / "recovery" / docs.relative_path() / "OLD.TXT.sav";
    auto path = write_recovery_file(session.editor);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, saved.string());
    EXPECT_EQ(space.read(saved), "old");
    EXPECT_EQ(fs::status(data_home / "ruk").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(saved.parent_path()).permissions(), fs::perms::owner_all);

    space.write("FILE", "a file where the data folder's parent should be");
    ::setenv("XDG_DATA_HOME", (space.work() / "FILE" / "data").c_str(), 1);
    bool failed = false;
    EXPECT_FALSE(write_recovery_file(session.editor, &failed));
    EXPECT_TRUE(failed);
}

// The status row at the start names the latest recovery file of the document,
// beside it or in the data folder, whichever was written last; a recovery
// file of another document of the same name (in another folder) is not its.
// A recovery file opens like its document, without a notice of its own.
TEST(Recovery, StartUpNamesTheLatestRecoveryFileAndOpensIt) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        // Oldest first. Relative: beside the document; "DATA/": in the data
        // folder for the working directory; "OTHER/": in the data folder for
        // another folder; "FLAT/": in the data folder itself.
        std::vector<fs::path> recovery_files;
        std::string argument;
        std::string status;
    };
    std::vector<fs::path> all_names_taken;
    for (int n = 1; n <= 99; ++n)
        all_names_taken.push_back(n == 1 ? "MEMO.TXT.sav"
                                         : "MEMO.TXT." + std::to_string(n) + ".sav");
    all_names_taken.push_back("DATA/MEMO.TXT.sav");
    const Case cases[] = {
        {"none", {}, "MEMO.TXT", "【MEMO.TXT】を開きました"},
        {"beside",
         {"MEMO.TXT.sav", "MEMO.TXT.2.sav"},
         "MEMO.TXT",
         "【MEMO.TXT】を開きました。復元ファイル：MEMO.TXT.2.sav"},
        {"beside, the later one with the lower number",
         {"MEMO.TXT.2.sav", "MEMO.TXT.sav"},
         "MEMO.TXT",
         "【MEMO.TXT】を開きました。復元ファイル：MEMO.TXT.sav"},
        {"in the data folder",
         {"DATA/MEMO.TXT.sav"},
         "MEMO.TXT",
         "【MEMO.TXT】を開きました。データフォルダに復元ファイル：MEMO.TXT.sav"},
        {"every name beside taken, then one in the data folder", all_names_taken, "MEMO.TXT",
         "【MEMO.TXT】を開きました。データフォルダに復元ファイル：MEMO.TXT.sav"},
        {"in the data folder, then beside",
         {"DATA/MEMO.TXT.sav", "MEMO.TXT.sav"},
         "MEMO.TXT",
         "【MEMO.TXT】を開きました。復元ファイル：MEMO.TXT.sav"},
        {"only another document's of the same name",
         {"OTHER/MEMO.TXT.sav", "FLAT/MEMO.TXT.sav"},
         "MEMO.TXT",
         "【MEMO.TXT】を開きました"},
        {"in a folder of a Japanese name, as the status row writes it",
         {"資料/MEMO.TXT.sav"},
         "資料/MEMO.TXT",
         "【MEMO.TXT】を開きました。復元ファイル：資料/MEMO.TXT.sav"},
        {"in a folder typed with a backslash",
         {"SUB/MEMO.TXT.sav"},
         "SUB\\MEMO.TXT",
         "【MEMO.TXT】を開きました。復元ファイル：SUB\\MEMO.TXT.sav"},
        {"of a name that looks like a drive",
         {"MEMO.TXT.sav", "c:MEMO.TXT.sav"},
         "c:MEMO.TXT",
         "【MEMO.TXT】を開きました。復元ファイル：c:MEMO.TXT.sav"},
        {"not of a name that looks like a drive",
         {"c:MEMO.TXT.sav"},
         "MEMO.TXT",
         "【MEMO.TXT】を開きました"},
        {"for a document never saved",
         {"NEW.TXT.sav"},
         "NEW.TXT",
         "【NEW.TXT】新規ファイルです。復元ファイル：NEW.TXT.sav"},
        {"the recovery file itself",
         {"MEMO.TXT.sav", "MEMO.TXT.2.sav"},
         "MEMO.TXT.2.sav",
         "【MEMO.TXT.2.sav】を開きました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        space.write("MEMO.TXT", "text");
        space.write("c:MEMO.TXT", "text");
        space.write("SUB/MEMO.TXT", "text");
        space.write("資料/MEMO.TXT", "text");
        const fs::path data = space.data_home() / "ruk";
        const fs::path here = data / "recovery" / fs::canonical(space.work()).relative_path();
        const fs::path other = data / "recovery" / space.root().relative_path();
        auto written = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const fs::path& name : c.recovery_files) {
            const std::string top = name.begin()->string();
            const fs::path file = top == "DATA"    ? here / name.filename()
                                  : top == "OTHER" ? other / name.filename()
                                  : top == "FLAT"  ? data / name.filename()
                                                   : space.work() / name;
            space.write(file, "saved");
            fs::last_write_time(file, written += std::chrono::seconds(1));
        }
        test::WaitLog log;
        HeadlessSession session(space.root());
        log.attach(session);
        ASSERT_EQ(session.run({"ruk", c.argument}, "F3").status, 0);
        ASSERT_FALSE(log.status.empty());
        EXPECT_EQ(log.status[0], c.status);
    }
}

// A recovery file of a document whose name looks like a drive goes beside it
// under its whole file name, so that it is never taken for the recovery file
// of the document without the drive-like start.
TEST(Recovery, ADriveLikeNameKeepsItsWholeFileName) {
    test::Workspace space;
    space.write("c:MEMO.TXT", "text");
    HeadlessSession session(space.root());
    session.run({"ruk", "c:MEMO.TXT"}, "");
    session.editor.text.modified = true;
    auto path = write_recovery_file(session.editor);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, "./c:MEMO.TXT.sav");
    EXPECT_EQ(space.read("c:MEMO.TXT.sav"), "text");
}

// A UTF-8 document's recovery file is UTF-8 as the document is (its mark,
// its LF line ends, its form of ～), so it opens as the document did. Text
// that UTF-8 cannot hold is kept as the Shift-JIS it is.
TEST(Recovery, AUtf8DocumentsRecoveryFileIsUtf8AndOpensAgain) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        std::string keys;
        std::string recovery;
        std::string status;  // at the recovery file's start
    };
    const Case cases[] = {
        {"typed kana", "kana Enter Enter", "\xEF\xBB\xBFかな\n1〜2\n",
         "【MEMO.TXT.sav】を開きました（UTF-8）"},
        {"a byte UTF-8 cannot hold", "F10 \"\x80\"",
         "\x80"
         "1\x81\x60"
         "2\r\n",
         "【MEMO.TXT.sav】を開きました"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        const std::string document =
            "\xEF\xBB\xBF"
            "1〜2\n";
        space.write("MEMO.TXT", document);
        {
            HeadlessSession session(space.root());
            ASSERT_TRUE(session.run({"ruk", "MEMO.TXT"}, c.keys).script_exhausted);
            ASSERT_TRUE(write_recovery_file(session.editor));
        }
        EXPECT_EQ(space.read("MEMO.TXT.sav"), c.recovery);
        EXPECT_EQ(space.read("MEMO.TXT"), document);
        test::WaitLog log;
        HeadlessSession session(space.root());
        log.attach(session);
        ASSERT_EQ(session.run({"ruk", "MEMO.TXT.sav"}, "F2 y F3").status, 0);
        EXPECT_EQ(log.status.at(0), c.status);
        EXPECT_EQ(space.read("MEMO.TXT.sav"), c.recovery);
    }
}

}  // namespace
}  // namespace ruk::term

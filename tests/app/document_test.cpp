// Document files end to end: a document on disk (or none), a key script, then
// the status row and the file's bytes.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/dictionary_files.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

ino_t inode_of(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Lines of 48 letters with CR LF ends, cut to exactly n bytes.
std::string text_of_size(std::size_t n) {
    std::string text;
    while (text.size() < n) text += std::string(48, 'a') + "\r\n";
    text.resize(n);
    return text;
}

TEST(Document, NewFileQuitWritesNothing) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    test::WaitLog log;
    HeadlessSession session(space.root());
    log.attach(session);
    SessionResult result = session.run({"ruk", "MEMO.TXT"}, "F3");
    ASSERT_EQ(result.status, 0);
    ASSERT_EQ(log.status.size(), 1u);
    EXPECT_EQ(log.status[0], "【MEMO.TXT】新規ファイルです");
    EXPECT_EQ(session.editor.text.document_length(), 0);
    EXPECT_TRUE(test::Workspace::listing(space.work()).empty());
}

// A new document is saved where its path names it, whichever separators
// the path uses and whatever it begins with (the program's drives are for its
// own data files); the status row shows the base name.
TEST(Document, NewFileIsSavedAtThePathAsTyped) {
    RUK_REQUIRE_FONT();
    struct Case {
        std::string argument;
        fs::path saved;  // under the test's folder
    };
    const Case cases[] = {
        {"sub\\NEW.TXT", "work/sub/NEW.TXT"},
        {"sub/deeper/NEW.TXT", "work/sub/deeper/NEW.TXT"},
        {"../NEW.TXT", "NEW.TXT"},
        {"./--help", "work/--help"},
        {"c:NEW.TXT", "work/c:NEW.TXT"},
        {"C:\\DOCS\\NEW.TXT", "work/C:/DOCS/NEW.TXT"},
        {"ru\\NEW.TXT", "work/ru/NEW.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        test::Workspace space;
        fs::create_directories(space.work() / "C:" / "DOCS");
        fs::create_directories(space.work() / "ru");
        fs::create_directories(space.work() / "sub" / "deeper");
        test::WaitLog log;
        HeadlessSession session(space.root());
        log.attach(session);
        SessionResult result = session.run({"ruk", c.argument}, "F2 y F3");
        ASSERT_EQ(result.status, 0);
        const std::string file_name = fs::path(c.saved).filename().string();
        const std::string base = file_name.substr(file_name.find(':') + 1);  // all when none
        EXPECT_EQ(log.status.at(0), "【" + base + "】新規ファイルです");
        EXPECT_EQ(log.status.at(2), "") << "the status row is blank after the save";
        const fs::path saved = space.work().parent_path() / c.saved;
        EXPECT_TRUE(fs::is_regular_file(saved));
        EXPECT_EQ(space.read(saved), "");
        if (c.saved != fs::path("work") / base) {
            EXPECT_FALSE(fs::exists(space.work() / base)) << "nothing lands elsewhere";
        }
        EXPECT_FALSE(fs::exists(space.root() / base)) << "nor in the program's data";
        EXPECT_FALSE(fs::exists(space.root() / "DOCS"));
    }
}

// A document whose path looks like one on a drive, the data root's (c:) or
// the program's own (ru\ for a program started as "ruk"), is the file of
// that Linux path: it is opened and saved there, and the program's data
// files of the same name stay as they were.
TEST(Document, DriveLikeNamesAreOpenedAndSavedWhereTyped) {
    RUK_REQUIRE_FONT();
    struct Case {
        std::string argument;
        fs::path file;  // under the working directory
    };
    const Case cases[] = {
        {"c:MEMO.TXT", "c:MEMO.TXT"},
        {"C:\\MEMO.TXT", "C:/MEMO.TXT"},
        {"ru\\MEMO.TXT", "ru/MEMO.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        test::Workspace space;
        space.write(c.file, "typed\r\n");
        const fs::path data_root_copy = space.write(space.root() / "MEMO.TXT", "data root\r\n");
        const fs::path own_drive_copy =
            space.write(space.data_home() / "ruk" / "MEMO.TXT", "own drive\r\n");
        test::WaitLog log;
        HeadlessSession session(space.root());
        session.own_drive = space.data_home() / "ruk";
        log.attach(session);
        ASSERT_EQ(session.run({"ruk", c.argument}, "F10 n e w F2 y F3").status, 0);
        EXPECT_EQ(log.status.at(0), "【MEMO.TXT】を開きました");
        EXPECT_EQ(space.read(c.file), "newtyped\r\n");
        EXPECT_EQ(space.read(data_root_copy), "data root\r\n");
        EXPECT_EQ(space.read(own_drive_copy), "own drive\r\n");
    }
}

// A new document in a directory that does not exist: the save fails as any
// save does, and the session and its text stay.
TEST(Document, NewFileInAMissingDirectoryKeepsTheSession) {
    test::Workspace space;
    test::WaitLog log;
    log.modify_at_wait = 0;
    HeadlessSession session(space.root());
    log.attach(session);
    SessionResult result = session.run({"ruk", "nowhere/NEW.TXT"}, "F2 y Space F3 n");
    ASSERT_EQ(result.status, 0);
    ASSERT_EQ(log.status.size(), 5u);
    EXPECT_EQ(log.status[2], "File Open Error ! (no such folder)");
    EXPECT_TRUE(log.modified[3]);
    EXPECT_TRUE(test::Workspace::listing(space.work()).empty());
}

// An empty file is a document like any other: it opens, takes text and is
// saved; all text deleted, it is saved back as zero bytes.
TEST(Document, EmptyFileOpensAndSaves) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    space.write("EMPTY.TXT", "");
    {
        test::WaitLog log;
        HeadlessSession session(space.root());
        log.attach(session);
        SessionResult result = session.run({"ruk", "EMPTY.TXT"}, "F10 ab Enter F2 y F3");
        ASSERT_EQ(result.status, 0);
        EXPECT_EQ(log.status.at(0), "【EMPTY.TXT】を開きました");
        EXPECT_EQ(space.read("EMPTY.TXT"), "ab\r\n");
    }
    HeadlessSession session(space.root());
    SessionResult result = session.run({"ruk", "EMPTY.TXT"}, "C-e BS BS BS BS F2 y F3");
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(space.read("EMPTY.TXT"), "");
    EXPECT_EQ(test::Workspace::listing(space.work()), std::vector<std::string>{"EMPTY.TXT"});
}

TEST(Document, ExistingFileIsReadAndRewrittenWhereItIs) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    const std::string bytes = "old text\r\nline 2";
    fs::path file = space.write(space.work() / "DOCS" / "OLD.TXT", bytes);
    ino_t before = inode_of(file);
    test::WaitLog log;
    HeadlessSession session(space.root());
    log.attach(session);
    // Unchanged, and saved all the same; afterwards F3 quits without asking.
    SessionResult result = session.run({"ruk", "DOCS\\OLD.TXT"}, "F2 y F3");
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(log.status.at(0), "【OLD.TXT】を開きました");
    std::string first_screen = log.screens.at(0);
    EXPECT_EQ(first_screen.substr(0, first_screen.find('\n')), test::with_mark("old text"));
    EXPECT_EQ(log.status.size(), 3u) << "no question at F3";
    EXPECT_EQ(space.read(file), bytes);
    EXPECT_NE(inode_of(file), before) << "the file was written again";
    EXPECT_EQ(test::Workspace::listing(space.work()), std::vector<std::string>{"DOCS"});
    EXPECT_EQ(test::Workspace::listing(file.parent_path()), std::vector<std::string>{"OLD.TXT"});
}

TEST(Document, SaveClearsModifiedSoQuitDoesNotAsk) {
    test::Workspace space;
    space.write("A.TXT", "abc");
    test::WaitLog log;
    log.modify_at_wait = 0;
    HeadlessSession session(space.root());
    log.attach(session);
    SessionResult result = session.run({"ruk", "A.TXT"}, "F2 y F3");
    ASSERT_EQ(result.status, 0);
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_EQ(log.modified, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(session.platform.keys_left(), 0u);
}

TEST(Document, LoadAndSaveKeepEveryByte) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string full = text_of_size(15996) + "\x81\x40\x9F\xFC";
    const Case cases[] = {
        {"no final CR LF", "abc\r\ndef"},
        {"LF-only line ends", "a\nb\n\nc\n"},
        {"a trailing 0x1A", "text\r\n\x1A"},
        {"double-byte edges", "\x81\x40\x9F\x7E\xE0\x80\xFC\xFC\r\n\t\xA6\xDF"},
        {"a single byte", "x"},
        {"exactly 16,000 bytes", full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        space.write("DOC.TXT", c.bytes);
        HeadlessSession session(space.root());
        SessionResult result = session.run({"ruk", "DOC.TXT"}, "F2 y F3");
        ASSERT_EQ(result.status, 0);
        EXPECT_EQ(session.editor.text.document_length(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(space.read("DOC.TXT"), c.bytes);
        EXPECT_EQ(test::Workspace::listing(space.work()), std::vector<std::string>{"DOC.TXT"});
    }
}

// A FIFO is refused like a directory, without waiting for a writer. The
// standard error names the file and the reason ("ROOT" is the data root).
TEST(Document, FilesThatCannotBeOpenedEndTheProgramInTextMode) {
    struct Case {
        const char* what;
        std::string argument;
        std::string console;
        std::string errors;
    };
    const Case cases[] = {
        {"a directory", "SUBDIR", "\nIllegal filename [SUBDIR]\n\n",
         "ruk: SUBDIR: Is a directory\n"},
        {"a directory named with a backslash", "SUBDIR\\DOCS",
         "\nIllegal filename [SUBDIR\\DOCS]\n\n", "ruk: SUBDIR/DOCS: Is a directory\n"},
        {"a FIFO", "PIPE.TXT", "\nIllegal filename [PIPE.TXT]\n\n",
         "ruk: PIPE.TXT: not a regular file\n"},
        {"a file of 16,001 bytes", "BIG.TXT",
         "File BIG.TXT is longer than 16000 bytes; ruk cannot open it.\n", ""},
    };
    const std::string big = text_of_size(16001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        space.write("EMPTY.TXT", "");
        space.write("BIG.TXT", big);
        fs::create_directories(space.work() / "SUBDIR" / "DOCS");
        ASSERT_EQ(mkfifo((space.work() / "PIPE.TXT").c_str(), 0644), 0);
        HeadlessSession session(space.root());
        SessionResult result = session.run({"ruk", c.argument}, "F3");
        ASSERT_EQ(result.status, 1);
        EXPECT_EQ(session.platform.keys_read(), 0);
        EXPECT_EQ(session.platform.console(), c.console);
        EXPECT_EQ(session.platform.errors(), c.errors);
        EXPECT_FALSE(session.platform.in_graphics());
        EXPECT_EQ(session.screen_text(), std::string(12, '\n'));
        EXPECT_EQ(space.read("BIG.TXT"), big);
        EXPECT_EQ(space.read("EMPTY.TXT"), "");
    }
}

// The file is replaced on disk (a new inode) or rewritten (another size and
// time) after it was loaded: y at the save prompt asks again, and only a
// second y overwrites it. A save brings the editor up to date with the file,
// so a second F2 does not ask.
TEST(Document, FileChangedOnDiskIsOverwrittenOnlyWhenTheUserSaysSo) {
    RUK_REQUIRE_FONT();
    struct Case {
        const char* what;
        bool replace;  // renamed over (new inode) or rewritten where it is
        std::string keys;
        std::string on_disk;
        std::vector<std::string> status;
    };
    const std::string ask = "ファイルが他で変更されています。上書きしますか？（y/n）";
    const std::string save = "テキストを保存しますか？（y/n/Esc）";
    const std::string quit = "修正テキストを保存しますか？（y/n/Esc）";
    const Case cases[] = {
        {"replaced, F2 y n keeps it", true, "F2 y n F3 n", "theirs", {save, ask, "", quit}},
        {"replaced, F2 y y overwrites it, then F2 saves without asking",
         true,
         "F2 y y F2 y F3",
         "ours",
         {save, ask, "", save, ""}},
        {"rewritten, F2 y Esc keeps it", false, "F2 y Esc F3 n", "theirs!", {save, ask, "", quit}},
        {"rewritten, F3 y n stays in the editor",
         false,
         "F3 y n F3 n",
         "theirs!",
         {quit, ask, "", quit}},
        {"rewritten, F3 y y saves and ends", false, "F3 y y", "ours", {quit, ask}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        space.write("A.TXT", "ours");
        HeadlessSession session(space.root());
        std::vector<std::string> status;
        session.platform.on_wait = [&](const HeadlessPlatform&) {
            if (status.empty()) {
                session.editor.text.modified = true;
                if (c.replace) {
                    space.write("NEW", "theirs");
                    fs::rename(space.work() / "NEW", space.work() / "A.TXT");
                } else {
                    space.write("A.TXT", "theirs!");
                }
            }
            status.push_back(session.row_text(StatusRow));
        };
        SessionResult result = session.run({"ruk", "A.TXT"}, c.keys);
        ASSERT_EQ(result.status, 0);
        EXPECT_FALSE(result.script_exhausted);
        status.erase(status.begin());  // the open message
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(space.read("A.TXT"), c.on_disk);
    }
}

// A file that another name also links to is rewritten in place, so that
// every name shows the saved text; the file keeps its inode.
TEST(Document, SaveKeepsHardLinks) {
    test::Workspace space;
    const fs::path file = space.write("A.TXT", "old");
    fs::create_hard_link(file, space.work() / "OTHER.TXT");
    HeadlessSession session(space.root());
    ASSERT_EQ(session.run({"ruk", "A.TXT"}, "F10 n e w F2 y F3").status, 0);
    EXPECT_EQ(space.read("A.TXT"), "newold");
    EXPECT_EQ(space.read("OTHER.TXT"), "newold");
    EXPECT_EQ(inode_of(file), inode_of(space.work() / "OTHER.TXT"));
    EXPECT_EQ(test::Workspace::listing(space.work()),
              (std::vector<std::string>{"A.TXT", "OTHER.TXT"}));
}

// Root saving another user's file leaves it theirs, with its group and mode;
// written through a rename (a new inode) because root can give the new file
// that owner.
TEST(Document, SaveAsRootKeepsTheOwnerGroupAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can save a file of another user";
    test::Workspace space;
    const fs::path file = space.write("A.TXT", "old");
    const uid_t nobody = 65534;
    const gid_t nogroup = 65534;
    ASSERT_EQ(chown(file.c_str(), nobody, nogroup), 0);
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    HeadlessSession session(space.root());
    ASSERT_EQ(session.run({"ruk", "A.TXT"}, "F10 n e w F2 y F3").status, 0);
    EXPECT_EQ(space.read("A.TXT"), "newold");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_gid, nogroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A save whose directory vanished cannot even create its temporary file. The
// file is gone from disk, so the save first asks whether to write it anyway.
TEST(Document, SaveThatCannotCreateItsFileKeepsTheSession) {
    test::Workspace space;
    space.write(space.work() / "DOCS" / "OLD.TXT", "old");
    HeadlessSession session(space.root());
    std::vector<std::string> status;
    std::vector<bool> modified;
    session.platform.on_wait = [&](const HeadlessPlatform&) {
        if (status.empty()) {
            session.editor.text.modified = true;
            fs::remove_all(space.work() / "DOCS");
        }
        status.push_back(session.row_text(StatusRow));
        modified.push_back(session.editor.text.modified);
    };
    SessionResult result = session.run({"ruk", "DOCS\\OLD.TXT"}, "F2 y y Space F3 n");
    ASSERT_EQ(result.status, 0);
    ASSERT_EQ(status.size(), 6u);
    EXPECT_EQ(status[2], "ファイルが他で変更されています。上書きしますか？（y/n）");
    EXPECT_EQ(status[3], "File Open Error ! (no such folder)");
    EXPECT_EQ(status[4], "") << "the prompt is gone, editing goes on";
    EXPECT_TRUE(modified[4]);
    EXPECT_FALSE(fs::exists(space.work() / "DOCS"));
}

// A session in a child process that `limit` restricts first (a file size
// limit, another user): what the child saw comes back as a report, each
// status row at a wait with " [modified]" when ModifiedFlag was set, then how
// the program ended. The parent looks at the disk. `limit` returns a reason
// when it cannot restrict the child, which the report then holds instead.
struct ChildRun {
    std::string report;
    int child_status;
};

ChildRun run_in_child(const test::Workspace& space, const std::string& document,
                      const std::string& keys, const std::function<std::string()>& limit) {
    int fds[2];
    if (pipe(fds) != 0) return {"pipe failed", -1};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string report = limit();
        if (report.empty()) {
            test::WaitLog log;
            log.modify_at_wait = 0;
            HeadlessSession session(space.root());
            log.attach(session);
            SessionResult result = session.run({"ruk", document}, keys);
            for (std::size_t i = 0; i < log.status.size(); ++i)
                report += log.status[i] + (log.modified[i] ? " [modified]\n" : "\n");
            report += result.status ? "status " + std::to_string(*result.status) : "no end";
        }
        (void)!write(fds[1], report.data(), report.size());
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[512];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int raw = 0;
    waitpid(pid, &raw, 0);
    return {report, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

// Files may not grow past 100 bytes: a save that runs out of room part-way,
// as on a full disk (permissions do not stop root, a size limit does).
std::string limit_file_size() {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {
        100, 100
    };
    return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : "setrlimit failed";
}

TEST(Document, SaveThatRunsOutOfRoomKeepsTheOldFileAndTheText) {
    struct Case {
        const char* what;
        std::string keys;
        std::string report;
    };
    // The first status line is the open message, left out of the comparison.
    const Case cases[] = {
        {"F2 and y, then quitting without saving", "F2 y Space F3 n",
         "テキストを保存しますか？（y/n/Esc） [modified]\n"
         "File Write Error ! (file too large) [modified]\n"
         " [modified]\n"
         "修正テキストを保存しますか？（y/n/Esc） [modified]\n"
         "status 0"},
        {"F3 and y stays in the editor", "F3 y Space F3 n",
         "修正テキストを保存しますか？（y/n/Esc） [modified]\n"
         "File Write Error ! (file too large) [modified]\n"
         " [modified]\n"
         "修正テキストを保存しますか？（y/n/Esc） [modified]\n"
         "status 0"},
    };
    const std::string old_bytes = text_of_size(200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        space.write("OLD.TXT", old_bytes);
        ChildRun run = run_in_child(space, "OLD.TXT", c.keys, limit_file_size);
        ASSERT_EQ(run.child_status, 0);
        std::string report = run.report.substr(run.report.find('\n') + 1);
        if (test::have_font()) {
            EXPECT_EQ(report, c.report);
        }
        EXPECT_NE(report.find("File Write Error ! (file too large) [modified]\n [modified]\n"),
                  std::string::npos)
            << report;
        EXPECT_EQ(space.read("OLD.TXT"), old_bytes);
        EXPECT_EQ(test::Workspace::listing(space.work()), std::vector<std::string>{"OLD.TXT"})
            << "no temporary file is left";
    }
}

// The same limit on a save in place (the file has a second name): the old
// bytes and both names stay as they were. A longer text is refused before a
// byte changes; a shorter one that still passes the limit is written up to
// it, and the bytes it overwrote are put back.
TEST(Document, SaveInPlaceThatRunsOutOfRoomKeepsTheOldFile) {
    struct Case {
        const char* what;
        std::size_t old_size;
        std::string keys;
    };
    const Case cases[] = {
        {"a longer text", 90, "F10 " + std::string(30, 'x') + " F2 y F3 n"},
        {"a shorter text, still past the limit", 200, "C-d F2 y F3 n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        // Numbered lines: a text that lost its first line differs at every byte.
        std::string old_bytes;
        for (char n = 'A'; old_bytes.size() < c.old_size; ++n)
            old_bytes += std::string(48, n) + "\r\n";
        old_bytes.resize(c.old_size);
        const fs::path file = space.write("OLD.TXT", old_bytes);
        fs::create_hard_link(file, space.work() / "LINK.TXT");
        ChildRun run = run_in_child(space, "OLD.TXT", c.keys, limit_file_size);
        ASSERT_EQ(run.child_status, 0);
        EXPECT_NE(run.report.find("File Write Error ! (file too large) [modified]\n"),
                  std::string::npos)
            << run.report;
        EXPECT_EQ(space.read("OLD.TXT"), old_bytes);
        EXPECT_EQ(inode_of(file), inode_of(space.work() / "LINK.TXT"));
        EXPECT_EQ(test::Workspace::listing(space.work()),
                  (std::vector<std::string>{"LINK.TXT", "OLD.TXT"}));
    }
}

// Root may write anywhere, so as root the child runs as nobody.
std::string lose_write_permission() {
    if (geteuid() != 0) return "";
    const gid_t nobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
        return "cannot become nobody";
    return "";
}

// As nobody (root may write anywhere): a writable file in a directory that
// takes no new file is written in place; a read-only file is never replaced,
// though a new file could be renamed over it.
TEST(Document, SaveWhereOnlyTheFileOrOnlyItsDirectoryIsWritable) {
    struct Case {
        const char* what;
        fs::perms directory;
        fs::perms file;
        std::string report;
    };
    using fs::perms;
    const perms read_exec = perms::owner_read | perms::owner_exec | perms::group_read |
                            perms::group_exec | perms::others_read | perms::others_exec;
    const perms read_only = perms::owner_read | perms::group_read | perms::others_read;
    const Case cases[] = {
        {"a writable file in a directory without write permission", read_exec,
         read_only | perms::owner_write | perms::group_write | perms::others_write,
         "テキストを保存しますか？（y/n/Esc） [modified]\n"
         "\n"
         " [modified]\n"
         "修正テキストを保存しますか？（y/n/Esc） [modified]\n"
         "status 0"},
        {"a read-only file in a writable directory", perms::all, read_only,
         "テキストを保存しますか？（y/n/Esc） [modified]\n"
         "File Open Error ! (no permission) [modified]\n"
         " [modified]\n"
         "修正テキストを保存しますか？（y/n/Esc） [modified]\n"
         "status 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Workspace space;
        const fs::path docs = space.work() / "DOCS";
        space.write(docs / "OLD.TXT", "old text");
        fs::permissions(docs / "OLD.TXT", c.file);
        fs::permissions(docs, c.directory);
        const ino_t inode = inode_of(docs / "OLD.TXT");
        // Writable again at the end, so that the workspace can be removed.
        struct Restore {
            fs::path dir;
            ~Restore() { fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add); }
        } restore{docs};
        // The editor opens its dictionary for reading and writing, also as nobody.
        fs::permissions(space.root() / "dic" / "jisyo.dic",
                        fs::perms::others_read | fs::perms::others_write, fs::perm_options::add);
        ChildRun run =
            run_in_child(space, "DOCS\\OLD.TXT", "F2 y Space F3 n", lose_write_permission);
        ASSERT_EQ(run.child_status, 0);
        if (run.report.find("cannot become nobody") == 0) GTEST_SKIP() << run.report;
        std::string report = run.report.substr(run.report.find('\n') + 1);
        if (test::have_font()) {
            EXPECT_EQ(report, c.report);
        }
        EXPECT_EQ(space.read(docs / "OLD.TXT"), "old text");
        EXPECT_EQ(inode_of(docs / "OLD.TXT"), inode) << "never a new file";
        EXPECT_EQ(fs::status(docs / "OLD.TXT").permissions(), c.file);
        EXPECT_EQ(test::Workspace::listing(docs), std::vector<std::string>{"OLD.TXT"});
    }
}

// The real program, in a pseudo-terminal of 80x24.
TEST(Document, RealProgramRefusesAFileLongerThanTheText) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "bin");
    fs::copy_file(test::program(), dir.path() / "bin" / "ruk");
    dir.write("share/ruk/font/font.16", std::string(320, '\0'));
    test::write_dictionary(dir.path() / "share" / "ruk", test::tiny_dictionary());
    const std::string big = text_of_size(20000);
    dir.write("BIG.TXT", big);
    std::string command = "cd '" + dir.path().string() +
                          "' && timeout 20 script -qec 'stty rows 24 cols 80; exec " +
                          (dir.path() / "bin" / "ruk").string() + " BIG.TXT' /dev/null < /dev/null";
    test::CommandResult run = test::run_command(command);
    if (run.output.find("This video card does not support CGA B/W mode.") != std::string::npos)
        GTEST_SKIP() << "this host has no display the program can use";
    EXPECT_EQ(run.status, 1);
    const std::string line = "File BIG.TXT is longer than 16000 bytes; ruk cannot open it.";
    EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
    EXPECT_EQ(dir.read("BIG.TXT"), big);
}

}  // namespace
}  // namespace ruk

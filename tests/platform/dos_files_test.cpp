#include "platform/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "support/killing_calls.h"
#include "support/temp_dir.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

// Counts one level only: a subfolder or a link is one entry, and hidden names count too, so a
// leftover file of whatever name raises the number.
int CountEntries(const fs::path& directory) {
    int entries = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(directory)) ++entries;
    return entries;
}

// c: in either case stands for the data root, with or without a separator after the colon. A path
// without a drive stays relative and only has its separators turned. Other drives give an empty
// optional, as no own drive is set here.
TEST(DosFiles, MapsDrivesAndSeparators) {
    DosFiles files("/data/share/ruk");
    EXPECT_EQ(*files.map("c:\\font\\font.16"), fs::path("/data/share/ruk/font/font.16"));
    EXPECT_EQ(*files.map("C:/dic/jisyo.dic"), fs::path("/data/share/ruk/dic/jisyo.dic"));
    EXPECT_EQ(*files.map("C:MEMO.TXT"), fs::path("/data/share/ruk/MEMO.TXT"));
    EXPECT_EQ(*files.map("DOCS\\MEMO.TXT"), fs::path("DOCS/MEMO.TXT"));
    EXPECT_EQ(*files.map("MEMO.TXT"), fs::path("MEMO.TXT"));
    EXPECT_FALSE(files.map("a:\\font\\font.16"));
    EXPECT_FALSE(files.map("D:MEMO.TXT"));
    EXPECT_EQ(DosFiles::data_root_for_executable("/opt/x/bin/ruk"), fs::path("/opt/x/share/ruk"));
}

TEST(DosFiles, ExistenceAndReadability) {
    test::TempDir dir;
    dir.write("DOC/A.TXT", "abc");
    DosFiles files(dir.path());
    EXPECT_TRUE(files.exists("c:\\DOC\\A.TXT"));
    EXPECT_TRUE(files.can_open_for_reading("c:\\DOC\\A.TXT"));
    // Existence covers directories, while opening does not; the next check and the last one rely
    // on that difference.
    EXPECT_TRUE(files.exists("c:\\DOC"));
    EXPECT_FALSE(files.can_open_for_reading("c:\\DOC")) << "a directory is never a readable file";
    EXPECT_FALSE(files.exists("c:\\NOPE\\A.TXT"));
    // The file is there under c:, but b: maps to nothing, so it does not exist by this name.
    EXPECT_FALSE(files.exists("b:\\DOC\\A.TXT"));
    EXPECT_EQ(files.open("c:\\DOC", "rb"), nullptr);
}

// A directory that takes no new file: an existing writable file is written
// in place, a new one cannot be made (and the reason says so).
TEST(DosFiles, ReplaceInADirectoryThatIsNotWritable) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    test::TempDir dir;
    // Longer than the three bytes written over it: a write in place that did not shorten the file
    // would leave "new old".
    dir.write("RO/A.TXT", "old old");
    DosFiles files(dir.path());
    // Without write permission on the folder no temporary file can be made beside A.TXT. The file
    // keeps its own write permission, so writing in place is the way left.
    chmod((dir.path() / "RO").c_str(), 0555);
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    EXPECT_EQ(files.replace_file("c:\\RO\\A.TXT", bytes), ReplaceResult::ok);
    FileError error;
    EXPECT_EQ(files.replace_file("c:\\RO\\B.TXT", bytes, &error), ReplaceResult::open_failed);
    EXPECT_EQ(error.short_reason(), "no permission");
    // Given back so that the folder's contents can be deleted again.
    chmod((dir.path() / "RO").c_str(), 0755);
    EXPECT_EQ(dir.read("RO/A.TXT"), "new");
    EXPECT_EQ(CountEntries(dir.path() / "RO"), 1);
}

// What an interrupted save left beside the file goes at the next save, and
// nothing else: not a file a user named like it, not one of the form that a
// save in another process holds locked, belongs to another user, has a second
// link or is a symbolic link.
// A save (".A.TXT.ruk-save-") and a copy to the own drive
// (".jisyo.dic.ruk-copy-") each remove what one of theirs left when it was
// killed, and only that: the exact name form, a regular file with one link,
// the user's own, not locked by a save or copy under way.
TEST(DosFiles, LeftoverTemporaryFilesAreRemovedAndNothingElse) {
    struct Maker {
        const char* what;
        const char* folder;  // under the test's directory
        std::string target;  // the file written there
        std::string marker;
        std::string other_marker;
    };
    const Maker makers[] = {
        {"a save", "docs", "A.TXT", ".ruk-save-", ".ruk-copy-"},
        {"a copy to the own drive", "user/ruk/dic", "jisyo.dic", ".ruk-copy-", ".ruk-save-"},
    };
    for (const Maker& maker : makers) {
        SCOPED_TRACE(maker.what);
        test::TempDir dir;
        dir.write("share/dic/jisyo.dic", "installed");
        dir.write("docs/A.TXT", "old");
        fs::create_directories(dir.path() / maker.folder);
        const std::string own = "." + maker.target + maker.marker;
        struct Case {
            std::string name;
            bool removed;
        };
        const Case cases[] = {
            {own + "a1B2c3", true},   // left by one that was killed
            {own + "inUse1", false},  // one under way
            {own + "other1", false},  // another user's (as root)
            {own + "linkd1", false},  // has a second name
            {own + "symlk1", false},  // a link to a file of its own
            {maker.target + ".ruk-backup", false},
            {maker.target + ".ruk-2024ok", false},
            {maker.target + ".ruk-a1B2c3", false},
            {own + "a1B2c", false},
            {own + "a1B2c34", false},
            {own + "a1B.c3", false},
            {".B.TXT" + maker.marker + "a1B2c3", false},
            {"." + maker.target + maker.other_marker + "a1B2c3", false},
        };
        const fs::path folder = dir.path() / maker.folder;
        for (const Case& c : cases) dir.write(folder / c.name, "bytes of " + c.name);
        const bool as_root = geteuid() == 0;
        if (as_root) {
            ASSERT_EQ(chown((folder / (own + "other1")).c_str(), 65534, 65534), 0);
        }
        fs::create_hard_link(folder / (own + "linkd1"), folder / "KEPT.LNK");
        dir.write(folder / "TARGET", "a file the link names");
        fs::remove(folder / (own + "symlk1"));
        fs::create_symlink("TARGET", folder / (own + "symlk1"));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t holder = fork();
        if (holder == 0) {
            int fd = open((folder / (own + "inUse1")).c_str(), O_RDWR);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0) _exit(1);
            (void)!write(ready[1], "x", 1);
            pause();
            _exit(0);
        }
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        DosFiles files(dir.path() / "share");
        files.set_own_drive("ruk", dir.path() / "user" / "ruk");
        const std::uint8_t bytes[] = {'n', 'e', 'w'};
        if (maker.marker == ".ruk-save-") {
            EXPECT_EQ(files.replace_file((folder / maker.target).string(), bytes),
                      ReplaceResult::ok);
            EXPECT_EQ(dir.read(folder / maker.target), "new");
        } else {
            EXPECT_TRUE(files.copy_to_own_drive("c:\\dic\\jisyo.dic", "ru\\dic\\jisyo.dic",
                                                CopyOver::keep));
            EXPECT_EQ(dir.read(folder / maker.target), "installed");
        }
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
        close(ready[0]);
        close(ready[1]);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            if (!as_root && c.name == own + "other1") continue;
            EXPECT_EQ(fs::exists(fs::symlink_status(folder / c.name)), !c.removed);
        }
        EXPECT_EQ(dir.read(folder / "TARGET"), "a file the link names");
    }
}

// Only regular files open, and a FIFO without waiting for a writer.
TEST(DosFiles, OnlyRegularFilesOpen) {
    test::TempDir dir;
    ASSERT_EQ(mkfifo((dir.path() / "PIPE").c_str(), 0644), 0);
    dir.write("A.TXT", "abc");
    DosFiles files(dir.path());
    struct Case {
        const char* path;
        const char* mode;
        bool opens;
        std::string reason;
    };
    // "c:" alone maps to the data root itself, hence a directory. /dev/null has no drive and is
    // used as it stands. The last two reasons are the system's texts for EISDIR and ENOENT.
    const Case cases[] = {
        {"c:A.TXT", "rb", true, ""},
        {"c:A.TXT", "r+b", true, ""},
        {"c:PIPE", "rb", false, "not a regular file"},
        {"c:PIPE", "r+b", false, "not a regular file"},
        {"/dev/null", "rb", false, "not a regular file"},
        {"c:", "rb", false, "Is a directory"},
        {"c:NONE", "rb", false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.mode);
        // New for each row, so that a reason from an earlier failure cannot satisfy a later one.
        FileError error;
        std::FILE* file = files.open(c.path, c.mode, &error);
        EXPECT_EQ(file != nullptr, c.opens);
        if (file) std::fclose(file);
        if (!c.opens) {
            EXPECT_EQ(error.reason(), c.reason);
        }
        // Must agree with open in every row, though it takes no mode.
        EXPECT_EQ(files.can_open_for_reading(c.path), c.opens);
    }
    std::string line;
    // The pipe stands between two missing files, so reporting simply the first or the last failure
    // would not pass.
    EXPECT_EQ(files.open_first({"c:NONE", "c:PIPE", "c:OTHER"}, "rb", line), nullptr);
    // The line gives the mapped host path, not the DOS path that was asked for.
    EXPECT_EQ(line, "ruk: " + (dir.path() / "PIPE").string() + ": not a regular file\n")
        << "the file that exists tells most";
}

TEST(DosFiles, ReplaceWritesWholeAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    dir.write("A.TXT", "old contents");
    // Not a usual default mode, so it survives only if the save carries the old file's permissions
    // over to the new contents.
    chmod((dir.path() / "A.TXT").c_str(), 0640);
    DosFiles files(dir.path());
    // CR, LF and 0x1A must reach the disk as they are, without newline translation and without
    // ending at the 0x1A.
    const std::uint8_t bytes[] = {'n', 'e', 'w', 0x0D, 0x0A, 0x1A};
    ASSERT_EQ(files.replace_file("c:A.TXT", bytes), ReplaceResult::ok);
    EXPECT_EQ(dir.read("A.TXT"), std::string("new\r\n\x1A"));
    struct stat st {};
    stat((dir.path() / "A.TXT").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int entries = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

// A save through a symbolic link rewrites the file it points to, through any
// chain of links, relative or absolute, and the links stay links. The
// temporary file is made beside the real file (a rename cannot cross file
// systems) and none is left anywhere.
TEST(DosFiles, ReplaceThroughSymbolicLinksRewritesTheLinkedFile) {
    test::TempDir dir;
    dir.write("REAL/A.TXT", "old");
    chmod((dir.path() / "REAL/A.TXT").c_str(), 0600);
    fs::create_directories(dir.path() / "DOC");
    // A relative target counts from the folder of the link, so this one leads from DOC up and into
    // REAL, whatever the working folder is.
    fs::create_symlink("../REAL/A.TXT", dir.path() / "DOC/REL.TXT");
    fs::create_symlink(dir.path() / "DOC/REL.TXT", dir.path() / "ABS.TXT");
    DosFiles files(dir.path());

    const std::uint8_t first[] = {'o', 'n', 'e', 0x0D, 0x0A};
    ASSERT_EQ(files.replace_file("c:\\DOC\\REL.TXT", first), ReplaceResult::ok);
    EXPECT_EQ(dir.read("REAL/A.TXT"), "one\r\n");
    const std::uint8_t second[] = {'t', 'w', 'o'};
    // Goes through two links: ABS.TXT leads to DOC/REL.TXT, and that to REAL/A.TXT.
    ASSERT_EQ(files.replace_file("c:ABS.TXT", second), ReplaceResult::ok);
    EXPECT_EQ(dir.read("REAL/A.TXT"), "two");

    // A rename onto the link's own name would have put a plain file in its place, with the
    // contents still reading correctly through it.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "DOC/REL.TXT"));
    EXPECT_EQ(fs::read_symlink(dir.path() / "DOC/REL.TXT"), fs::path("../REAL/A.TXT"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "ABS.TXT"));
    struct stat st {};
    stat((dir.path() / "REAL/A.TXT").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(CountEntries(dir.path() / "REAL"), 1);
    EXPECT_EQ(CountEntries(dir.path() / "DOC"), 1);
    EXPECT_EQ(CountEntries(dir.path()), 3);  // REAL, DOC, ABS.TXT
}

// A link to a file not made yet creates that file; a loop of links is refused
// and creates nothing.
TEST(DosFiles, ReplaceThroughADanglingLinkCreatesItsTargetAndRefusesALoop) {
    test::TempDir dir;
    fs::create_symlink("NEW.TXT", dir.path() / "LINK.TXT");
    fs::create_symlink("LOOP2", dir.path() / "LOOP1");
    fs::create_symlink("LOOP1", dir.path() / "LOOP2");
    DosFiles files(dir.path());
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    ASSERT_EQ(files.replace_file("c:LINK.TXT", bytes), ReplaceResult::ok);
    EXPECT_EQ(dir.read("NEW.TXT"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "LINK.TXT"));

    // LOOP1 leads to LOOP2 and back, so following the links never reaches a file.
    EXPECT_EQ(files.replace_file("c:LOOP1", bytes), ReplaceResult::open_failed);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "LOOP1"));
    // LINK.TXT, NEW.TXT, LOOP1 and LOOP2.
    EXPECT_EQ(CountEntries(dir.path()), 4);
}

// The program's own drive: the derived prefix and a backslash name the user's
// folder; c: stays the data root, and other paths are mapped as before.
TEST(DosFiles, OwnDriveIsTheUsersFolder) {
    struct Case {
        const char* program;
        const char* dos_path;
        std::optional<fs::path> mapped;
    };
    // The prefix is the first two characters of the program name: "ru" from ruk, "/u" from
    // /usr/bin/ruk. It counts only with a backslash right after it, so /usr/share and ruby/A.TXT
    // are ordinary paths. A program on c: gets no own drive apart from the data root. a:MEMO.TXT
    // lacks the backslash, and a: is otherwise unmapped, so it gives nothing.
    const Case cases[] = {
        {"ruk", "ru\\dic\\jisyo.dic", fs::path("/home/me/.local/share/ruk/dic/jisyo.dic")},
        {"/usr/bin/ruk", "/u\\font\\font.16", fs::path("/home/me/.local/share/ruk/font/font.16")},
        {"/usr/bin/ruk", "/usr/share/MEMO.TXT", fs::path("/usr/share/MEMO.TXT")},
        {"ruk", "ruby/A.TXT", fs::path("ruby/A.TXT")},
        {"ruk", "c:\\dic\\jisyo.dic", fs::path("/data/share/ruk/dic/jisyo.dic")},
        {"c:\\RUK.EXE", "c:\\dic\\jisyo.dic", fs::path("/data/share/ruk/dic/jisyo.dic")},
        {"a:\\RUK.EXE", "a:\\dic\\jisyo.dic", fs::path("/home/me/.local/share/ruk/dic/jisyo.dic")},
        {"a:\\RUK.EXE", "a:MEMO.TXT", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.dos_path);
        DosFiles files("/data/share/ruk");
        files.set_own_drive(c.program, "/home/me/.local/share/ruk");
        EXPECT_EQ(files.map(c.dos_path), c.mapped);
    }
}

// The copy is whole under its name or not there at all: made in a folder
// made for it, never over a file that got there first when asked to keep it,
// and refused off the own drive or when the folder cannot be made.
TEST(DosFiles, CopyToOwnDrive) {
    test::TempDir dir;
    dir.write("share/dic/jisyo.dic", "installed");
    // Read-only like an installed file; a copy that took over this mode could not be written by
    // the user.
    chmod((dir.path() / "share/dic/jisyo.dic").c_str(), 0444);
    DosFiles files(dir.path() / "share");
    // Neither user nor user/ruk exists yet, so the first copy has to make every folder on the way.
    files.set_own_drive("ruk", dir.path() / "user" / "ruk");

    ASSERT_TRUE(
        files.copy_to_own_drive("c:\\dic\\jisyo.dic", "ru\\dic\\jisyo.dic", CopyOver::keep));
    EXPECT_EQ(dir.read("user/ruk/dic/jisyo.dic"), "installed");
    EXPECT_EQ(fs::status(dir.path() / "user/ruk/dic/jisyo.dic").permissions(),
              fs::perms::owner_read | fs::perms::owner_write)
        << "the user's copy is the user's to write";
    // The mask leaves only the read, write and execute bits, so that a set-group-ID bit inherited
    // from the parent folder does not matter.
    EXPECT_EQ(fs::status(dir.path() / "user/ruk").permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_EQ(test::Workspace::listing(dir.path() / "user/ruk/dic"),
              std::vector<std::string>{"jisyo.dic"});

    dir.write("user/ruk/dic/jisyo.dic", "learned");
    // With keep, a file already there counts as success, though nothing is copied: the caller has
    // a file to use either way.
    EXPECT_TRUE(
        files.copy_to_own_drive("c:\\dic\\jisyo.dic", "ru\\dic\\jisyo.dic", CopyOver::keep));
    EXPECT_EQ(dir.read("user/ruk/dic/jisyo.dic"), "learned") << "a copy made meanwhile is kept";
    EXPECT_TRUE(
        files.copy_to_own_drive("c:\\dic\\jisyo.dic", "ru\\dic\\jisyo.dic", CopyOver::replace));
    EXPECT_EQ(dir.read("user/ruk/dic/jisyo.dic"), "installed");
    EXPECT_EQ(test::Workspace::listing(dir.path() / "user/ruk/dic"),
              std::vector<std::string>{"jisyo.dic"});

    EXPECT_FALSE(files.copy_to_own_drive("c:\\dic\\jisyo.dic", "COPY.DIC", CopyOver::keep));
    EXPECT_FALSE(fs::exists(dir.path() / "COPY.DIC"));
    EXPECT_FALSE(files.copy_to_own_drive("c:\\dic\\missing", "ru\\dic\\other", CopyOver::keep));
    EXPECT_EQ(test::Workspace::listing(dir.path() / "user/ruk/dic"),
              std::vector<std::string>{"jisyo.dic"})
        << "a failed copy leaves nothing behind";

    // A plain file stands where a parent folder is needed, so blocked/ruk cannot be created.
    dir.write("blocked", "a file where the folder would be");
    DosFiles blocked(dir.path() / "share");
    blocked.set_own_drive("ruk", dir.path() / "blocked" / "ruk");
    EXPECT_FALSE(
        blocked.copy_to_own_drive("c:\\dic\\jisyo.dic", "ru\\dic\\jisyo.dic", CopyOver::keep));
}

// A copy killed before it has its name leaves its temporary file (and no
// jisyo.dic); the next copy to that name removes it and is made whole.
TEST(DosFiles, ACopyKilledMidwayLeavesATemporaryFileThatTheNextCopyRemoves) {
    const test::KillAt kill_points[] = {test::KillAt::mid_write, test::KillAt::before_sync};
    for (test::KillAt at : kill_points) {
        SCOPED_TRACE(at == test::KillAt::mid_write ? "in the middle of the write"
                                                   : "before the copy is synced");
        test::TempDir dir;
        const std::string installed(200 * 1024, 'i');
        dir.write("share/dic/jisyo.dic", installed);
        const fs::path folder = dir.path() / "user" / "ruk" / "dic";
        pid_t copier = fork();
        if (copier == 0) {
            DosFiles files(dir.path() / "share");
            files.set_own_drive("ruk", dir.path() / "user" / "ruk");
            test::KillingCalls calls(at);
            files.set_file_calls(calls);
            (void)files.copy_to_own_drive("c:\\dic\\jisyo.dic", "ru\\dic\\jisyo.dic",
                                          CopyOver::keep);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(copier, &status, 0), copier);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed midway";
        const std::vector<std::string> left = test::Workspace::listing(folder);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(left[0].starts_with(".jisyo.dic.ruk-copy-") &&
                    left[0].size() == std::string(".jisyo.dic.ruk-copy-").size() + 6)
            << left[0];

        DosFiles files(dir.path() / "share");
        files.set_own_drive("ruk", dir.path() / "user" / "ruk");
        ASSERT_TRUE(
            files.copy_to_own_drive("c:\\dic\\jisyo.dic", "ru\\dic\\jisyo.dic", CopyOver::keep));
        EXPECT_EQ(test::Workspace::listing(folder), std::vector<std::string>{"jisyo.dic"});
        EXPECT_EQ(dir.read("user/ruk/dic/jisyo.dic"), installed);
    }
}

// Two editors copy at once: the one that comes second removes nothing of the
// copy under way (its temporary file stays locked through the whole copy),
// and both end with the one whole copy.
TEST(DosFiles, ACopyUnderWayIsNoLeftoverToAnotherCopy) {
    test::TempDir dir;
    dir.write("share/dic/jisyo.dic", "installed");
    const fs::path folder = dir.path() / "user" / "ruk" / "dic";
    int at_write[2], go_on[2];
    ASSERT_EQ(pipe(at_write), 0);
    ASSERT_EQ(pipe(go_on), 0);
    // The first copy waits at its first write until the second is done.
    class WaitingCalls : public FileCalls {
      public:
        WaitingCalls(int tell, int wait) : tell_(tell), wait_(wait) {}
        std::ptrdiff_t write_at(int fd, const void* bytes, std::size_t count,
                                std::int64_t offset) const override {
            char byte = 'w';
            if (::write(tell_, &byte, 1) != 1 || ::read(wait_, &byte, 1) != 1) ::_exit(2);
            return FileCalls::write_at(fd, bytes, count, offset);
        }

      private:
        int tell_, wait_;
    };
    pid_t first = fork();
    if (first == 0) {
        DosFiles files(dir.path() / "share");
        files.set_own_drive("ruk", dir.path() / "user" / "ruk");
        WaitingCalls calls(at_write[1], go_on[0]);
        files.set_file_calls(calls);
        _exit(files.copy_to_own_drive("c:\\dic\\jisyo.dic", "ru\\dic\\jisyo.dic", CopyOver::keep)
                  ? 0
                  : 1);
    }
    char byte = 0;
    ASSERT_EQ(read(at_write[0], &byte, 1), 1);
    const std::vector<std::string> under_way = test::Workspace::listing(folder);
    ASSERT_EQ(under_way.size(), 1u);

    DosFiles files(dir.path() / "share");
    files.set_own_drive("ruk", dir.path() / "user" / "ruk");
    EXPECT_TRUE(
        files.copy_to_own_drive("c:\\dic\\jisyo.dic", "ru\\dic\\jisyo.dic", CopyOver::keep));
    EXPECT_TRUE(fs::exists(folder / under_way[0])) << "the first copy's file is kept";
    ASSERT_EQ(write(go_on[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first copy succeeds too";
    EXPECT_EQ(test::Workspace::listing(folder), std::vector<std::string>{"jisyo.dic"});
    EXPECT_EQ(dir.read("user/ruk/dic/jisyo.dic"), "installed");
    for (int fd : {at_write[0], at_write[1], go_on[0], go_on[1]}) close(fd);
}

}  // namespace
}  // namespace ruk

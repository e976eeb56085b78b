// ruk as installed software: installed by root (cmake --install into a
// prefix, or the Debian package unpacked), then used by another user who
// converts, learns and saves. The installed files never change; learning
// lands in the user's own copy of the dictionary, or, without a folder for
// it, lasts the session and the status row says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "host_common/sjis_utf8.h"
#include "host_terminal/tmux_harness.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

// Two package tests each build an installed tree in a temporary folder and pass its prefix to
// expect_sessions_leave_the_tree_alone. That function records the tree's bytes before any session,
// reads two candidates from the installed jisyo.dic and drives run_as_nobody twice through a tmux
// pane. The same two candidates serve twice: the session waits for them on the screen, and
// expect_learned looks for them, swapped, in the user's copy. A session reports trouble as text in
// its result, which the caller asserts to be empty. The manual page test stands apart and needs
// neither root nor tmux.
constexpr uid_t Nobody = 65534;  // nobody and nogroup on Debian

// What the other user's session needs; a reason to skip when it is missing.
std::string missing_for_another_user() {
    // The first thing lacking is returned, and an empty string means the test can run.
    if (::geteuid() != 0) return "installing as root and running as nobody needs root";
    if (!test::have_font() || !test::have_dictionary()) return "the data files are not made";
    if (!test::TmuxPane::available()) return "tmux is not installed";
    if (test::run_command("command -v setpriv >/dev/null").status != 0)
        return "setpriv is not installed";
    return {};
}

// A macro, because FAIL and GTEST_SKIP return from the function they stand in, which has to be the
// test body itself. With RUK_REQUIRE_DATA set, to whatever value, root gets a failure instead of a
// skip; other users still skip.
#define RUK_REQUIRE_ANOTHER_USER()                                                      \
    do {                                                                                \
        const std::string missing = missing_for_another_user();                         \
        if (!missing.empty()) {                                                         \
            if (std::getenv("RUK_REQUIRE_DATA") && ::geteuid() == 0) FAIL() << missing; \
            GTEST_SKIP() << missing;                                                    \
        }                                                                               \
    } while (0)

// Every file under a folder, by relative path, with its bytes.
std::map<std::string, std::string> tree_bytes(const fs::path& root) {
    // The map sorts by path, so two snapshots compare equal whatever order the folders are walked
    // in. Only regular files enter it.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// A file that cannot be opened reads as an empty string, so the waits below can poll for a file
// before it exists.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void give_to_nobody(const fs::path& path) {
    fs::create_directories(path);
    ASSERT_EQ(::chown(path.c_str(), Nobody, Nobody), 0);
}

// The first two candidates of かんじ in a dictionary, as UTF-8, and where its
// line starts.
struct KanjiLine {
    // Stays npos unless both candidates were found, so callers test this one field.
    std::size_t offset = std::string::npos;
    std::string first, second;
};

KanjiLine kanji_line(const std::string& dic) {
    KanjiLine line;
    const std::string reading = utf8_to_sjis("かんじ /");
    // The newline in front makes the reading match only at the start of a line, not as the tail of
    // a longer reading. When rfind finds nothing, npos + 1 wraps to 0, which the next line tests.
    std::size_t at = dic.rfind("\n" + reading) + 1;
    if (at == 0 || at == std::string::npos) return line;
    // On a last line without a newline end is npos, and substr then stops at the end of the text.
    const std::size_t end = dic.find('\n', at);
    const std::string text = dic.substr(at, end - at);
    // For かんじ /漢字/幹事/ the reading takes 8 bytes, so first is 8, the slash after 漢字 is at 12,
    // second is 13 and third is 17; both candidates come out 4 bytes long. Searching Shift-JIS
    // bytes for a slash works because 0x2F is never the second byte of a character.
    const std::size_t first = reading.size();
    const std::size_t second = text.find('/', first) + 1;
    const std::size_t third = text.find('/', second);
    // second is 0 when no slash follows the first candidate, by the same wrap as above. A line
    // with a single candidate has no third slash and is refused too.
    if (second == 0 || third == std::string::npos) return line;
    line.offset = at;
    line.first = sjis_to_utf8(text.substr(first, second - 1 - first));
    line.second = sjis_to_utf8(text.substr(second, third - second));
    return line;
}

// One session of the other user on DIARY.TXT: kanji, Space twice (the second
// candidate), Enter, F2 y, F3. `environment` (env's options, then
// its assignments) sets HOME and the data folder. The status row at start,
// or what went wrong.
struct UserSession {
    std::string start_status;
    std::string failure;
};

UserSession run_as_nobody(const fs::path& program, const fs::path& work,
                          const std::string& environment, const KanjiLine& kanji) {
    UserSession session;
    // The given environment stands before RUK_DISPLAY because env takes no more options after its
    // first assignment. Only the program runs under setpriv: the shell around it writes the exit
    // status, so the folder above work need not belong to nobody. The sleep keeps the pane open
    // after the program ends.
    const std::string command =
        "setpriv --reuid=" + std::to_string(Nobody) + " --regid=" + std::to_string(Nobody) +
        " --clear-groups env -u DISPLAY -u WAYLAND_DISPLAY " + environment +
        " RUK_DISPLAY=terminal ASAN_OPTIONS=detect_leaks=0 " + test::shell_quote(program.string()) +
        " DIARY.TXT; echo $? > ../status; exec sleep 600";
    test::TmuxPane pane(work, command);
    // Row 11 is the status row and row 0 the first line of text. Each key below is followed by a
    // wait for its effect, so no key is sent before the one ahead of it has been handled.
    auto status_has = [&pane](const std::string& text) {
        return pane.wait_for([&] { return pane.line(11).find(text) != std::string::npos; });
    };
    if (!status_has("DIARY.TXT")) return {"", "no start: " + pane.line(11) + " / " + pane.line(0)};
    session.start_status = pane.line(11);
    pane.text("kanji");
    pane.keys("Space");
    if (!status_has(kanji.first)) return {session.start_status, "no conversion: " + pane.line(11)};
    pane.keys("Space");
    if (!status_has(kanji.second))
        return {session.start_status, "no second candidate: " + pane.line(11)};
    pane.keys("Enter");
    if (!pane.wait_for([&] { return pane.line(0).find(kanji.second) != std::string::npos; }))
        return {session.start_status, "not committed: " + pane.line(0)};
    pane.keys("F2");
    if (!status_has("保存しますか"))
        return {session.start_status, "no save prompt: " + pane.line(11)};
    pane.keys("y");
    const fs::path document = work / "DIARY.TXT";
    // The document must equal the candidate exactly, so the session has to start without a
    // DIARY.TXT in the work folder.
    if (!pane.wait_for([&] { return slurp(document) == utf8_to_sjis(kanji.second); }))
        return {session.start_status, "not saved: " + slurp(document)};
    pane.keys("F3");
    const fs::path status = work.parent_path() / "status";
    if (!pane.wait_for([&] { return slurp(status) == "0\n"; }))
        return {session.start_status, "end: " + slurp(status)};
    return session;
}

// The learned candidate at the front of its line in the user's copy, and
// the copy otherwise the installed dictionary.
void expect_learned(const std::string& installed, const KanjiLine& kanji, const std::string& copy) {
    // With 漢字 first and 感じ second in the installed line, the copy must read かんじ /感じ/漢字/ from the
    // same offset.
    const std::string after = utf8_to_sjis("かんじ /" + kanji.second + "/" + kanji.first + "/");
    // Reordering candidates moves bytes within the line and adds none, so the size holds and the
    // offset found in the installed file fits the copy.
    ASSERT_EQ(copy.size(), installed.size());
    EXPECT_EQ(copy.compare(kanji.offset, after.size(), after), 0)
        << "the learned order is in the user's copy";
    EXPECT_EQ(copy.substr(0, kanji.offset), installed.substr(0, kanji.offset));
}

// The two sessions every installed tree must give: a user with a home that
// learns in a copy of their own, and a user whose home cannot be written.
void expect_sessions_leave_the_tree_alone(const test::TempDir& dir, const fs::path& prefix) {
    const auto installed = tree_bytes(prefix);
    const fs::path program = prefix / "bin" / "ruk";
    const std::string installed_dic = slurp(prefix / "share" / "ruk" / "dic" / "jisyo.dic");
    const KanjiLine kanji = kanji_line(installed_dic);
    ASSERT_NE(kanji.offset, std::string::npos) << "the dictionary has かんじ with two candidates";
    {
        SCOPED_TRACE("a user with a home");
        // Folders made here belong to root, so each one the session writes in is handed over
        // first.
        give_to_nobody(dir.path() / "home");
        give_to_nobody(dir.path() / "data");
        give_to_nobody(dir.path() / "work");
        UserSession session =
            run_as_nobody(program, dir.path() / "work",
                          "HOME=" + test::shell_quote((dir.path() / "home").string()) +
                              " XDG_DATA_HOME=" + test::shell_quote((dir.path() / "data").string()),
                          kanji);
        ASSERT_EQ(session.failure, "");
        EXPECT_EQ(session.start_status.find("辞書学習は保存されません"), std::string::npos)
            << session.start_status;
        // EXPECT_TRUE on the comparison, since EXPECT_EQ would print both trees' bytes when they
        // differ.
        EXPECT_TRUE(tree_bytes(prefix) == installed)
            << "the installed files are byte for byte as installed";
        expect_learned(installed_dic, kanji,
                       slurp(dir.path() / "data" / "ruk" / "dic" / "jisyo.dic"));
        EXPECT_EQ(slurp(dir.path() / "data" / "ruk" / "dic" / "jisyo.idx"),
                  slurp(prefix / "share" / "ruk" / "dic" / "jisyo.idx"));
    }
    {
        SCOPED_TRACE("a home the user cannot write");
        // This folder is not given to nobody and stays root's. XDG_DATA_HOME is unset for the
        // session, so that a value inherited from the caller cannot offer another place to write.
        const fs::path home = dir.path() / "root-owned-home";
        fs::create_directories(home);
        // The first session's DIARY.TXT has to go, or the second would open it and add to its
        // text.
        fs::remove_all(dir.path() / "work");
        give_to_nobody(dir.path() / "work");
        UserSession session =
            run_as_nobody(program, dir.path() / "work",
                          "-u XDG_DATA_HOME HOME=" + test::shell_quote(home.string()), kanji);
        ASSERT_EQ(session.failure, "");
        EXPECT_NE(session.start_status.find("辞書学習は保存されません"), std::string::npos)
            << session.start_status;
        EXPECT_TRUE(tree_bytes(prefix) == installed);
        // A failed attempt to make the user's copy must leave nothing behind either.
        EXPECT_TRUE(fs::is_empty(home));
    }
}

TEST(InstalledProgram, AnotherUserLearnsInTheirOwnCopy) {
    RUK_REQUIRE_ANOTHER_USER();
    test::TempDir dir;
    const fs::path prefix = dir.path() / "prefix";
    // Only the ruk component is installed, from a build folder that must already be built.
    auto install = test::run_command(
        std::string(RUK_CMAKE) + " --install " + test::shell_quote(RUK_BUILD_DIR) +
        " --component ruk --prefix " + test::shell_quote(prefix.string()) + " 2>&1");
    ASSERT_EQ(install.status, 0) << install.output;
    EXPECT_EQ(slurp(prefix / "share" / "ruk" / "dic" / "jisyo.dic"),
              slurp(RUK_BUILD_DIR "/jisyo/jisyo.dic"))
        << "the dictionary as the tool made it";
    expect_sessions_leave_the_tree_alone(dir, prefix);
}

// The package CPack makes of this build: its fields, its files, lintian's
// verdict, and the same sessions on its unpacked tree.
TEST(DebianPackage, UnpackedPackageRunsTheSameSessions) {
    RUK_REQUIRE_ANOTHER_USER();
    test::TempDir dir;
    auto pack = test::run_command(std::string(RUK_CPACK) + " --config " +
                                  test::shell_quote(RUK_BUILD_DIR "/CPackConfig.cmake") + " -B " +
                                  test::shell_quote((dir.path() / "pkg").string()) + " 2>&1");
    ASSERT_EQ(pack.status, 0) << pack.output;
    fs::path package;
    // package stays empty when CPack made no .deb, which the assertion after the loop catches.
    for (const auto& entry : fs::directory_iterator(dir.path() / "pkg"))
        if (entry.path().extension() == ".deb") package = entry.path();
    ASSERT_FALSE(package.empty()) << pack.output;
    // rfind from position 0 can match only at the start, so this tests the prefix of the file
    // name.
    EXPECT_EQ(package.filename().string().rfind("ruk_" RUK_VERSION "_", 0), 0u) << package;

    const std::string quoted = test::shell_quote(package.string());
    const std::string depends = test::run_command("dpkg-deb -f " + quoted + " Depends").output;
    const std::string recommends =
        test::run_command("dpkg-deb -f " + quoted + " Recommends").output;
    EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
    EXPECT_EQ(depends.find("libsdl2"), std::string::npos)
        << "the terminal works without SDL2: " << depends;
    // The recommendation is expected only where the build made the window library.
    if (fs::exists(RUK_BUILD_DIR "/lib/ruk/libruk_window.so")) {
        EXPECT_NE(recommends.find("libsdl2"), std::string::npos) << recommends;
    }

    const fs::path root = dir.path() / "root";
    // dpkg-deb -x only unpacks: no package script runs and the machine's package database is left
    // alone. The tree's usr folder then serves as the prefix.
    auto unpack = test::run_command("dpkg-deb -x " + quoted + " " +
                                    test::shell_quote(root.string()) + " 2>&1");
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    for (const char* file :
         {"usr/bin/ruk", "usr/share/ruk/font/font.16", "usr/share/ruk/dic/jisyo.dic",
          "usr/share/ruk/dic/jisyo.idx", "usr/share/man/man1/ruk.1.gz",
          "usr/share/doc/ruk/copyright", "usr/share/doc/ruk/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
    EXPECT_FALSE(fs::exists(root / "usr/bin/ruk-picture")) << "the developer tools stay out";
    const std::string copyright = slurp(root / "usr/share/doc/ruk/copyright");
    EXPECT_NE(copyright.find("GPL-2"), std::string::npos);
    EXPECT_NE(copyright.find("Shinonome"), std::string::npos);

    auto lintian = test::run_command("lintian --fail-on error " + quoted + " 2>&1");
    EXPECT_EQ(lintian.status, 0) << lintian.output;
    // The first search finds an error on any line but the first, which has no newline before it;
    // the next check covers that one.
    EXPECT_EQ(lintian.output.find("\nE: "), std::string::npos) << lintian.output;
    EXPECT_NE(lintian.output.rfind("E: ", 0), 0u) << lintian.output;

    expect_sessions_leave_the_tree_alone(dir, root / "usr");
}

TEST(Manual, PassesTheManualPageChecker) {
    if (test::run_command("command -v mandoc >/dev/null").status != 0) {
        // Unlike the macro above, this fails for every user when RUK_REQUIRE_DATA is set, as the
        // check does not need root.
        if (std::getenv("RUK_REQUIRE_DATA")) FAIL() << "mandoc is missing";
        GTEST_SKIP() << "mandoc not installed";
    }
    auto lint =
        test::run_command("mandoc -T lint -W warning " + test::shell_quote(RUK_MANUAL) + " 2>&1");
    EXPECT_EQ(lint.status, 0) << lint.output;
    // Even a message that leaves the exit status at 0 fails the test.
    EXPECT_EQ(lint.output, "");
}

}  // namespace
}  // namespace ruk

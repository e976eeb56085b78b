// The real program in a real window: under a virtual X server (xvfb-run) the
// session of session_keys.h is typed with xdotool, and after each part the
// window, dumped with xwd, must show the headless picture of the same keys,
// pixel for pixel at the window's scale.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

#include "host_common/pasted_text.h"
#include "host_common/picture_fit.h"
#include "host_common/sjis_utf8.h"
#include "host_headless/session.h"
#include "inside_x.h"
#include "session_keys.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "xwd_image.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto ScreenWait = 30s;

using test::run_inside_x;

bool have_tools() {
    return test::have_virtual_x() &&
           test::run_command("command -v xdotool xwd >/dev/null 2>&1").status == 0;
}

TEST(WindowUnderX, TypedSessionShowsTheHeadlessPicture) {
    RUK_REQUIRE_FONT();
#ifndef RUK_PROGRAM_HAS_WINDOW
    GTEST_SKIP() << "this ruk is built without the window";
#endif
    if (!have_tools())
        GTEST_SKIP() << "needs xvfb-run, xauth, xdotool and xwd (tools/packages-window.txt)";
    // The session itself runs inside the X server as the disabled test below.
    run_inside_x("DISABLED_InsideX");
}

TEST(WindowUnderX, ScrollingShowsTheHeadlessPicture) {
    RUK_REQUIRE_FONT();
#ifndef RUK_PROGRAM_HAS_WINDOW
    GTEST_SKIP() << "this ruk is built without the window";
#endif
    if (!have_tools() || test::run_command("command -v xlogo >/dev/null 2>&1").status != 0)
        GTEST_SKIP() << "needs xvfb-run, xauth, xdotool, xwd and xlogo (tools/packages-window.txt)";
    test::run_inside_x("DISABLED_ScrollInsideX");
}

TEST(WindowUnderX, PastesAndCopiesThroughTheDesktop) {
    RUK_REQUIRE_FONT();
#ifndef RUK_PROGRAM_HAS_WINDOW
    GTEST_SKIP() << "this ruk is built without the window";
#endif
    if (!have_tools() || test::run_command("command -v xclip >/dev/null 2>&1").status != 0)
        GTEST_SKIP() << "needs xvfb-run, xauth, xdotool and xclip (tools/packages-window.txt)";
    run_inside_x("DISABLED_PasteInsideX");
}

// How many pixels of the dump differ from the picture of this video memory,
// in the window's rows above `visible_rows` (those another window leaves
// uncovered).
std::size_t differences(const test::XwdImage& shot, const VideoMemory& memory, int visible_rows) {
    PicturePlace place = place_picture(shot.width, shot.height);
    std::size_t wrong = 0;
    for (int y = 0; y < std::min(shot.height, visible_rows); ++y)
        for (int x = 0; x < shot.width; ++x) {
            int px = x - place.left_px, py = y - place.top_px;
            bool inside = px >= 0 && py >= 0 && px < place.width_px && py < place.height_px;
            bool lit = inside && pixel_at(memory, px / place.scale.x, py / place.scale.y);
            wrong += shot.at(x, y) != (lit ? test::XwdImage::lit : test::XwdImage::dark);
        }
    return wrong;
}

class RunningProgram {
  public:
    RunningProgram(const fs::path& folder, const char* document) {
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(folder.c_str()) != 0) _exit(126);
            // The X libraries keep allocations to the end; only the picture matters here.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            // The real desktop's choice, whatever the tests before this one set.
            unsetenv("RUK_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            execl(test::program().c_str(), "ruk", document, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~RunningProgram() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status once the program has ended within the time.
    std::optional<int> wait_for_end(std::chrono::milliseconds limit) {
        for (auto end = std::chrono::steady_clock::now() + limit;
             std::chrono::steady_clock::now() < end;) {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) == pid_) {
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                break;
            }
            std::this_thread::sleep_for(50ms);
        }
        return status_;
    }

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Dumps the window until it shows the picture (or the time is up); the
// number of pixels still different.
std::size_t wait_for_picture(const std::string& window, const VideoMemory& memory,
                             test::XwdImage& shot, int visible_rows = INT_MAX) {
    std::size_t wrong = SIZE_MAX;
    for (auto end = std::chrono::steady_clock::now() + ScreenWait;
         std::chrono::steady_clock::now() < end;) {
        auto dump = test::run_command("xwd -silent -id " + window);
        if (auto image = test::parse_xwd(dump.output)) {
            shot = *image;
            wrong = differences(shot, memory, visible_rows);
            if (wrong == 0) break;
        }
        std::this_thread::sleep_for(100ms);
    }
    return wrong;
}

// The headless pictures of these keys on this document (Shift-JIS): at the
// first wait and after each key; whether the text ends changed.
// The id of the program's window once it has one (xdotool waits up to 30 s
// for it); empty when none appeared.
std::string window_of(const RunningProgram& program) {
    const auto found = test::run_command("timeout 30 xdotool search --sync --pid " +
                                         std::to_string(program.pid()));
    if (found.status != 0) return {};
    return found.output.substr(0, found.output.find('\n'));
}

std::vector<VideoMemory> headless_waits(const std::string& document,
                                        const std::vector<test::SessionKey>& keys,
                                        bool* modified_at_end = nullptr) {
    std::vector<VideoMemory> waits;
    fs::path previous = fs::current_path();
    test::TempDir scratch;
    scratch.write("MEMO.TXT", document);
    fs::current_path(scratch.path());
    HeadlessSession session(test::data_root());
    session.platform.on_wait = [&](const HeadlessPlatform& p) {
        waits.push_back(p.adapter().memory());
    };
    std::string script;
    for (const auto& key : keys) script += std::string(key.script) + " ";
    session.run({"ruk", "MEMO.TXT"}, script);
    if (modified_at_end) *modified_at_end = session.editor.text.modified;
    fs::current_path(previous);
    return waits;
}

TEST(WindowUnderX, DISABLED_InsideX) {
    ASSERT_TRUE(std::getenv("DISPLAY")) << "runs inside xvfb-run";
    test::TempDir dir;
    const std::string document = utf8_to_sjis(test::window_session_document_utf8());
    dir.write("MEMO.TXT", document);

    // The headless pictures: at the first wait and after each part.
    std::vector<test::SessionPart> parts = test::window_session();
    std::vector<test::SessionKey> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    bool modified_at_end = false;
    const std::vector<VideoMemory> waits = headless_waits(document, keys, &modified_at_end);

    RunningProgram program(dir.path(), "MEMO.TXT");
    const std::string window = window_of(program);
    ASSERT_FALSE(window.empty()) << "no window appeared";
    ASSERT_EQ(test::run_command("xdotool windowfocus --sync " + window).status, 0);

    test::XwdImage shot;
    ASSERT_EQ(wait_for_picture(window, waits[0], shot), 0u) << "the first screen";
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 1000);
    EXPECT_EQ(place_picture(shot.width, shot.height).scale, (PictureScale{2, 5}));

    std::size_t keys_sent = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        std::string names;
        for (const auto& key : parts[p]) names += std::string(" ") + key.xdotool;
        ASSERT_EQ(test::run_command("xdotool key --delay 40" + names).status, 0);
        keys_sent += parts[p].size();
        EXPECT_EQ(wait_for_picture(window, waits[keys_sent], shot), 0u)
            << "after part " << p << ":" << names;
    }

    // Resized, the window keeps a crisp picture of the same screen: centred on
    // black in a window that no scale fills, 3x6 where it fits.
    ASSERT_EQ(test::run_command("xdotool windowmove --sync " + window + " 0 0").status, 0);
    struct Size {
        int width, height;
        PictureScale scale;
    };
    for (Size size : {Size{1500, 1100, {2, 5}}, Size{1920, 1200, {3, 6}}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        test::run_command("xdotool windowsize --sync " + window + " " + std::to_string(size.width) +
                          " " + std::to_string(size.height));
        EXPECT_EQ(wait_for_picture(window, waits[keys_sent], shot), 0u);
        EXPECT_EQ(shot.width, size.width);
        EXPECT_EQ(shot.height, size.height);
        EXPECT_EQ(place_picture(shot.width, shot.height).scale, size.scale);
    }

    // The save question drops the keys typed before it, so "n" is typed
    // again until it lands after the question; an "n" dropped does nothing.
    test::run_command("xdotool key F3");
    std::optional<int> status = program.wait_for_end(modified_at_end ? 200ms : 10s);
    for (int tries = 0; modified_at_end && !status && tries < 50; ++tries) {
        test::run_command("xdotool key n");
        status = program.wait_for_end(200ms);
    }
    EXPECT_EQ(status, std::optional<int>(0));
    EXPECT_EQ(dir.read("MEMO.TXT"), document);
}

// A text longer than the screen, scrolled a row at a time: the window moves
// its rows inside the X server and draws only what that leaves different,
// and after every part of the session it shows the headless picture. The
// session is typed twice: in the open, then with another window over the
// lower part of this one, whose pixels the server cannot copy (only the
// rows above it are compared until it goes, then all of them).
TEST(WindowUnderX, DISABLED_ScrollInsideX) {
    ASSERT_TRUE(std::getenv("DISPLAY")) << "runs inside xvfb-run";
    test::TempDir dir;
    const std::string document = utf8_to_sjis(test::scroll_document_utf8());
    dir.write("MEMO.TXT", document);
    std::vector<test::SessionPart> parts = test::scroll_session();
    const std::size_t once = parts.size();
    for (std::size_t p = 0; p < once; ++p) parts.push_back(parts[p]);
    std::vector<test::SessionKey> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    const std::vector<VideoMemory> waits = headless_waits(document, keys);
    ASSERT_EQ(waits.size(), keys.size() + 1);

    RunningProgram program(dir.path(), "MEMO.TXT");
    const std::string window = window_of(program);
    ASSERT_FALSE(window.empty()) << "no window appeared";
    ASSERT_EQ(test::run_command("xdotool windowmove --sync " + window + " 0 0").status, 0);
    ASSERT_EQ(test::run_command("xdotool windowfocus --sync " + window).status, 0);
    test::XwdImage shot;
    ASSERT_EQ(wait_for_picture(window, waits[0], shot), 0u) << "the first screen";

    // The lower 400 rows of the 1280x1000 window under another one.
    const int covered_from = 600;
    pid_t cover = -1;
    std::size_t keys_sent = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const bool covered = p >= once;
        if (covered && cover < 0) {
            cover = fork();
            if (cover == 0) {
                execlp("xlogo", "xlogo", "-geometry", "1280x400+0+600",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            // xlogo does not name its process on its window: found by its class.
            ASSERT_EQ(test::run_command(
                          "timeout 30 xdotool search --sync --onlyvisible --classname xlogo")
                          .status,
                      0)
                << "the covering window did not appear";
            ASSERT_EQ(test::run_command("xdotool windowfocus --sync " + window).status, 0);
        }
        std::string names;
        for (const auto& key : parts[p]) names += std::string(" ") + key.xdotool;
        ASSERT_EQ(test::run_command("xdotool key --delay 40" + names).status, 0);
        keys_sent += parts[p].size();
        EXPECT_EQ(
            wait_for_picture(window, waits[keys_sent], shot, covered ? covered_from : INT_MAX), 0u)
            << "after part " << p << ":" << names << (covered ? " (covered)" : "");
    }
    kill(cover, SIGTERM);
    waitpid(cover, nullptr, 0);
    EXPECT_EQ(wait_for_picture(window, waits.back(), shot), 0u) << "uncovered again";
}

// Shift+Insert pastes the clipboard and the middle button the primary
// selection, both set with xclip; Ctrl+C puts the line on the clipboard,
// where xclip reads it back as UTF-8. The save question is answered once the
// window shows it (the question drops keys typed before it).
TEST(WindowUnderX, DISABLED_PasteInsideX) {
    ASSERT_TRUE(std::getenv("DISPLAY")) << "runs inside xvfb-run";
    const std::string clipboard = "日本語のテキスト hello\n二行目";
    const std::string primary = "ｶﾅ〜";
    test::TempDir dir;
    dir.write("clipboard.txt", clipboard);
    dir.write("primary.txt", primary);

    // The headless picture of the save question after the same pastes.
    VideoMemory question;
    {
        fs::path previous = fs::current_path();
        test::TempDir scratch;
        fs::current_path(scratch.path());
        HeadlessSession session(test::data_root());
        session.platform.queue_pasted_text(pasted_text_from_utf8(clipboard));
        session.platform.queue_pasted_text(pasted_text_from_utf8(primary));
        session.platform.on_wait = [&](const HeadlessPlatform& p) {
            question = p.adapter().memory();
        };
        session.run({"ruk", "MEMO.TXT"}, "Paste Paste C-c F2");
        fs::current_path(previous);
    }

    // xclip stays to serve the selection; its output goes elsewhere so that
    // the command returns.
    const std::string folder = "'" + dir.path().string() + "/";
    ASSERT_EQ(test::run_command("xclip -selection clipboard -i " + folder +
                                "clipboard.txt' >/dev/null 2>&1")
                  .status,
              0);
    ASSERT_EQ(
        test::run_command("xclip -selection primary -i " + folder + "primary.txt' >/dev/null 2>&1")
            .status,
        0);

    // This process runs only this test: the program gets a home of its own.
    setenv("HOME", dir.path().c_str(), 1);
    setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
    RunningProgram program(dir.path(), "MEMO.TXT");
    const std::string window = window_of(program);
    ASSERT_FALSE(window.empty()) << "no window appeared";
    ASSERT_EQ(test::run_command("xdotool windowfocus --sync " + window).status, 0);

    ASSERT_EQ(test::run_command("xdotool key shift+Insert").status, 0);
    ASSERT_EQ(test::run_command("xdotool mousemove --sync --window " + window + " 200 200 click 2")
                  .status,
              0);
    ASSERT_EQ(test::run_command("xdotool key ctrl+c F2").status, 0);
    test::XwdImage shot;
    ASSERT_EQ(wait_for_picture(window, question, shot), 0u)
        << "the pasted text and the save question";
    EXPECT_EQ(test::run_command("timeout 5 xclip -selection clipboard -o").output, "二行目ｶﾅ～");
    ASSERT_EQ(test::run_command("xdotool key y").status, 0);
    const std::string saved = utf8_to_sjis("日本語のテキスト hello\r\n二行目ｶﾅ～");
    for (auto end = std::chrono::steady_clock::now() + ScreenWait;
         dir.read("MEMO.TXT") != saved && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(dir.read("MEMO.TXT"), saved);
    ASSERT_EQ(test::run_command("xdotool key F3").status, 0);
    EXPECT_EQ(program.wait_for_end(10s), std::optional<int>(0));
}

}  // namespace
}  // namespace ruk

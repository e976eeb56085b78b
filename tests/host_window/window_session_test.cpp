// The window host in-process on SDL's dummy video driver: the real window
// platform, fed SDL key events, must show at every wait exactly the headless
// picture of the same keys at the window's scale; closing the window is F3;
// a hangup leaves the text in the recovery file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "app/editor.h"
#include "app/startup.h"
#include "host_common/picture.h"
#include "host_common/screen_reader.h"
#include "host_common/sjis_utf8.h"
#include "host_headless/session.h"
#include "host_terminal/recovery.h"
#include "host_window/window_platform.h"
#include "session_keys.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

// The window platform with the exit call turned into an exception, so that
// the program's end can be seen in-process.
class TestWindow final : public WindowPlatform {
  public:
    explicit TestWindow(fs::path data_root) : WindowPlatform(DosFiles(std::move(data_root))) {}

  protected:
    [[noreturn]] void end_program(int status) override {
        close_window();
        throw ProgramExit{status & 0xFF};
    }
};

struct OutOfKeys {};

// A scratch working directory, current while the object lives.
class ScratchDirectory {
  public:
    ScratchDirectory() : previous_(fs::current_path()) { fs::current_path(dir_.path()); }
    ~ScratchDirectory() { fs::current_path(previous_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const test::TempDir& dir() const { return dir_; }

  private:
    test::TempDir dir_;
    fs::path previous_;
};

void use_dummy_video() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

void push_key(SDL_Scancode scancode, std::uint16_t mod, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

// A real keyboard sends the modifier's own key first; the host must ignore it.
void press(const test::SessionKey& key, bool repeat) {
    if (key.mod & KMOD_LSHIFT) push_key(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    if (key.mod & KMOD_LCTRL) push_key(SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    push_key(key.scancode, key.mod, repeat);
}

// What the window must show for this video memory in a window of this size.
std::vector<std::uint32_t> expected_window(const VideoMemory& memory, int width, int height) {
    std::vector<std::uint32_t> window(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), PaperArgb);
    PicturePlace place = place_picture(width, height);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(place.width_px) *
                                       static_cast<std::size_t>(place.height_px));
    draw_picture(memory, place.scale.x, place.scale.y, picture.data(),
                 static_cast<std::size_t>(place.width_px));
    for (int y = 0; y < place.height_px; ++y)
        for (int x = 0; x < place.width_px; ++x) {
            int wx = place.left_px + x, wy = place.top_px + y;
            if (wx >= 0 && wy >= 0 && wx < width && wy < height)
                window[static_cast<std::size_t>(wy * width + wx)] =
                    picture[static_cast<std::size_t>(y * place.width_px + x)];
        }
    return window;
}

struct WindowFrame {
    int width, height;
    std::vector<std::uint32_t> pixels;
};

TEST(WindowSession, EveryWaitShowsTheHeadlessPicture) {
    RUK_REQUIRE_FONT();
    use_dummy_video();
    ScratchDirectory scratch;
    scratch.dir().write("MEMO.TXT", utf8_to_sjis(test::window_session_document_utf8()));

    std::vector<test::SessionKey> keys;
    std::string script;
    for (const auto& part : test::window_session())
        for (const auto& key : part) {
            keys.push_back(key);
            script += std::string(key.script) + " ";
        }

    // The same keys on the headless host; then the document again as it was.
    std::vector<VideoMemory> headless;
    {
        HeadlessSession session(test::data_root());
        session.own_drive.reset();  // as the window below: the build tree's dictionary is only read
        session.platform.on_wait = [&](const HeadlessPlatform& p) {
            headless.push_back(p.adapter().memory());
        };
        session.run({"ruk", "MEMO.TXT"}, script);
    }
    scratch.dir().write("MEMO.TXT", utf8_to_sjis(test::window_session_document_utf8()));
    ASSERT_EQ(headless.size(), keys.size() + 1);

    // Three keys in, the window grows to 1280x1000: from then on the picture is 2x5.
    const std::size_t resize_at = 3;
    std::vector<WindowFrame> frames;
    TestWindow platform(test::data_root());
    Editor editor(platform);
    platform.on_wait = [&](WindowPlatform& window) {
        auto [width, height] = window.window_size();
        frames.push_back({width, height, window.read_window_pixels()});
        std::size_t next = frames.size() - 1;
        if (next == resize_at) window.resize_window(1280, 1000);
        if (next >= keys.size()) throw OutOfKeys{};
        bool repeat = next > 0 && keys[next].scancode == keys[next - 1].scancode &&
                      keys[next].mod == keys[next - 1].mod;
        press(keys[next], repeat);
    };
    const char* argv[] = {"ruk", "MEMO.TXT", nullptr};
    EXPECT_THROW(run_editor(editor, 2, argv), OutOfKeys);

    ASSERT_EQ(frames.size(), headless.size());
    EXPECT_EQ(std::pair(frames[0].width, frames[0].height), std::pair(640, 400))
        << "the dummy desktop is 1024x768";
    EXPECT_EQ(std::pair(frames.back().width, frames.back().height), std::pair(1280, 1000));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "wait " << i << (i > 0 ? std::string(" after ") + keys[i - 1].script : ""));
        const WindowFrame& frame = frames[i];
        std::vector<std::uint32_t> want = expected_window(headless[i], frame.width, frame.height);
        ASSERT_EQ(frame.pixels.size(), want.size());
        std::size_t wrong = 0;
        for (std::size_t p = 0; p < want.size(); ++p)
            wrong += (frame.pixels[p] | 0xFF000000u) != want[p];
        EXPECT_EQ(wrong, 0u);
    }
}

std::string status_row(const WindowPlatform& platform) {
    ScreenSnapshot snapshot = ScreenReader(shared_font_glyphs(test::data_root()))
                                  .read(platform.adapter().memory(), platform.adapter().bar());
    return sjis_to_utf8(snapshot.row_sjis(StatusRow));
}

TEST(WindowSession, ClosingTheWindowIsF3) {
    RUK_REQUIRE_FONT();
    use_dummy_video();
    ScratchDirectory scratch;
    scratch.dir().write("MEMO.TXT", "abc\r\n");
    for (bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "changed text" : "unchanged text");
        TestWindow platform(test::data_root());
        Editor editor(platform);
        std::vector<std::string> status;
        platform.on_wait = [&](WindowPlatform& window) {
            status.push_back(status_row(window));
            if (status.size() == 1) {
                editor.text.modified = modified;
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            } else if (status.size() == 2) {
                push_key(SDL_SCANCODE_N, KMOD_NONE);
            } else {
                throw OutOfKeys{};
            }
        };
        const char* argv[] = {"ruk", "MEMO.TXT", nullptr};
        EXPECT_EQ(run_editor(editor, 2, argv), 0);
        if (modified) {
            ASSERT_EQ(status.size(), 2u);
            EXPECT_EQ(status[1], "修正テキストを保存しますか？（y/n/Esc）");
        } else {
            EXPECT_EQ(status.size(), 1u) << "no question without a change";
        }
        EXPECT_EQ(scratch.dir().read("MEMO.TXT"), "abc\r\n");
    }
}

// A paste is text whatever it holds, a terminal's end-of-paste marker and
// the keys after it included; and keys that came before a question (here an
// n typed with F3) do not answer it.
TEST(WindowSession, KeysBeforeAQuestionDoNotAnswerIt) {
    RUK_REQUIRE_FONT();
    use_dummy_video();
    ScratchDirectory scratch;
    scratch.dir().write("MEMO.TXT", "abc");
    TestWindow platform(test::data_root());
    Editor editor(platform);
    std::vector<std::string> status;
    platform.on_wait = [&](WindowPlatform& window) {
        status.push_back(status_row(window));
        if (status.size() == 1) {
            SDL_SetClipboardText("hello\x1b[201~\x1bORn");
            push_key(SDL_SCANCODE_INSERT, KMOD_LSHIFT);  // the clipboard's paste
            push_key(SDL_SCANCODE_F3, KMOD_NONE);
            push_key(SDL_SCANCODE_N, KMOD_NONE);
        } else if (status.size() == 3) {
            push_key(SDL_SCANCODE_UP, KMOD_NONE);  // no answer: the question stays
        } else if (status.size() == 4) {
            throw OutOfKeys{};
        }
    };
    const char* argv[] = {"ruk", "MEMO.TXT", nullptr};
    EXPECT_THROW(run_editor(editor, 2, argv), OutOfKeys) << "n ended the program";
    ASSERT_EQ(status.size(), 4u);
    EXPECT_EQ(status[2], "修正テキストを保存しますか？（y/n/Esc）");
    EXPECT_EQ(status[3], status[2]);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(editor.text.bytes()),
                          static_cast<std::size_t>(editor.text.document_length())),
              "hello[201~ORnabc");
    EXPECT_EQ(scratch.dir().read("MEMO.TXT"), "abc");
}

// The signal handlers stay for the life of a process, so each hangup runs in
// a child of its own, which ends by the signal; the signal that ended it.
int hang_up_in_child(int signal_number, bool modified) {
    pid_t child = fork();
    if (child == 0) {
        WindowPlatform platform{DosFiles(test::data_root())};
        Editor editor(platform);
        // What the entry point does: the terminal host's recovery file.
        platform.on_hangup = [&editor] {
            auto path = term::write_recovery_file(editor);
            return path ? "ruk: the unsaved text was written to " + *path + "\n" : std::string();
        };
        platform.on_wait = [&](WindowPlatform&) {
            editor.text.modified = modified;
            std::raise(signal_number);
        };
        const char* argv[] = {"ruk", "MEMO.TXT", nullptr};
        run_editor(editor, 2, argv);
        _exit(99);  // the hangup should have ended the program
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    return WIFSIGNALED(raw) ? WTERMSIG(raw) : -1;
}

TEST(WindowSession, HangupKeepsAChangedTextBesideTheDocument) {
    RUK_REQUIRE_FONT();
    use_dummy_video();
    ScratchDirectory scratch;
    const std::string text = utf8_to_sjis("変更した文\r\nabc");
    struct Case {
        int signal_number;
        bool modified;
    };
    for (Case c : {Case{SIGHUP, true}, Case{SIGTERM, true}, Case{SIGINT, true}, Case{SIGQUIT, true},
                   Case{SIGTERM, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "signal " << c.signal_number << (c.modified ? ", changed" : ", unchanged"));
        scratch.dir().write("MEMO.TXT", text);
        fs::remove(scratch.dir().path() / "MEMO.TXT.sav");
        EXPECT_EQ(hang_up_in_child(c.signal_number, c.modified), c.signal_number);
        EXPECT_EQ(scratch.dir().read("MEMO.TXT"), text) << "the document is never written";
        if (c.modified)
            EXPECT_EQ(scratch.dir().read("MEMO.TXT.sav"), text);
        else
            EXPECT_FALSE(fs::exists(scratch.dir().path() / "MEMO.TXT.sav"));
    }
}

}  // namespace
}  // namespace ruk

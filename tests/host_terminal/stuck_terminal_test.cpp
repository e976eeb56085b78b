// A terminal that stops reading what ruk writes: the program's output fills
// the pty and stays there. The signals that end the program must still be
// acted on at once, the recovery file first, and the program must end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "host_common/sjis_utf8.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The program on MEMO.TXT in `dir`, on a pty of 80x24 whose other side this
// object holds and reads only when told to.
class PtyProgram {
  public:
    explicit PtyProgram(const fs::path& dir) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const std::string slave_name = ::ptsname(master_);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            const int slave = ::open(slave_name.c_str(), O_RDWR);
            ::ioctl(slave, TIOCSCTTY, 0);
            winsize size{};
            size.ws_row = 24;
            size.ws_col = 80;
            ::ioctl(slave, TIOCSWINSZ, &size);
            for (int fd = 0; fd < 3; ++fd) ::dup2(slave, fd);
            if (slave > 2) ::close(slave);
            ::close(master_);
            if (::chdir(dir.c_str()) != 0) _exit(126);
            ::setenv("HOME", (dir / "home").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
            ::setenv("RUK_DISPLAY", "terminal", 1);
            ::execl(test::program().c_str(), "ruk", "MEMO.TXT", static_cast<char*>(nullptr));
            _exit(127);
        }
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        slave_ = ::open(slave_name.c_str(), O_RDWR | O_NOCTTY);
    }
    ~PtyProgram() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Reads what the program writes, from its first byte (ten seconds at
    // most) until it has written nothing for `quiet`.
    void read_until_quiet(std::chrono::milliseconds quiet) const {
        char buffer[4096];
        pollfd fd{master_, POLLIN, 0};
        int wait_ms = 10000;
        while (::poll(&fd, 1, wait_ms) > 0 && ::read(master_, buffer, sizeof buffer) > 0)
            wait_ms = static_cast<int>(quiet.count());
    }
    // Types the bytes; false when the terminal's input takes no more.
    bool type(std::string_view bytes) const {
        return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // Bytes typed that the program has not read.
    int keys_unread() const {
        int count = 0;
        return ::ioctl(slave_, FIONREAD, &count) == 0 ? count : -1;
    }
    // The signal that ended the program within `timeout`, or nothing.
    std::optional<int> ending_signal(std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

  private:
    int master_ = -1;
    int slave_ = -1;  // the program's side, to see what it has not read
    pid_t pid_ = -1;
    bool ended_ = false;
};

// A recovery file of MEMO.TXT in `dir` that holds `text` whole.
bool recovery_file_holds(const test::TempDir& dir, const std::string& text) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir.path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("MEMO.TXT", 0) == 0 && name != "MEMO.TXT" && dir.read(name) == text)
            return true;
    }
    return false;
}

TEST(StuckTerminal, EndingSignalsWriteTheRecoveryFileAtOnce) {
    RUK_REQUIRE_FONT();
    RUK_REQUIRE_DICTIONARY();
    std::string document;
    for (int line = 0; line < 60; ++line)
        document +=
            utf8_to_sjis("日本語の文書、行" + std::to_string(line) + "：全角の文字で埋める\r\n");
    for (int signal_number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal_number));
        test::TempDir dir;
        dir.write("MEMO.TXT", document);
        PtyProgram program(dir.path());
        ASSERT_TRUE(program.started());
        program.read_until_quiet(500ms);
        ASSERT_TRUE(program.type("\x1b[21~x"));  // F10, then x at the start of the text
        program.read_until_quiet(300ms);
        // From here nobody reads. Ctrl+E and Ctrl+T each draw the whole screen
        // again, one key at a time (keys that come together are drawn once),
        // until the pty holds all it takes and the program, stuck in its
        // output, leaves the keys unread.
        const auto stuck_by = Clock::now() + 10s;
        for (int i = 0; program.keys_unread() < 16 && Clock::now() < stuck_by; ++i) {
            if (!program.type(i % 2 ? "\x14" : "\x05")) break;
            std::this_thread::sleep_for(20ms);
        }
        ASSERT_GE(program.keys_unread(), 16) << "the program never stopped to wait for the pty";

        ASSERT_EQ(::kill(program.pid(), signal_number), 0);
        const auto written_by = Clock::now() + 1s;
        bool written = false;
        while (!(written = recovery_file_holds(dir, "x" + document)) && Clock::now() < written_by)
            std::this_thread::sleep_for(10ms);
        EXPECT_TRUE(written) << "no recovery file within a second of the signal";
        EXPECT_EQ(program.ending_signal(5s), std::optional<int>(signal_number))
            << "the program did not end by the signal";
    }
}

}  // namespace
}  // namespace ruk

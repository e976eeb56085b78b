/*
 * Drives a program in a detached tmux pane of 80x24, with a server of its own for each pane.
 * Input, resizing and queries all go through one private call that runs a tmux command line in the
 * shell and returns its output. The pane is read afresh on every query and nothing is cached, so
 * the wait functions poll those queries until the screen, the cursor or a caller's condition fits.
 * Destroying the object kills the server and the pane with it.
 */
#include "host_terminal/tmux_harness.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "support/temp_dir.h"

namespace ruk::test {

namespace fs = std::filesystem;

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string shell_quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

namespace {

// Every pane gets a server of its own: a name used again could reach a
// server that is still shutting down.
std::string fresh_socket_name() {
    static int count = 0;
    std::random_device random;
    return "ruk-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + "-" +
           std::to_string(random());
}

}  // namespace

bool TmuxPane::available() {
    return run_command("command -v tmux >/dev/null 2>&1").status == 0;
}

TmuxPane::TmuxPane(const fs::path& work_dir, const std::string& command)
    : socket_(fresh_socket_name()), config_(work_dir / ".tmux.conf") {
    // The temporary stream closes at the end of the statement, so the file is complete before tmux
    // reads it. Without the status line the pane keeps all 24 rows, and a zero escape time makes
    // tmux pass a lone Escape on at once.
    std::ofstream(config_) << "set -g status off\nset -g escape-time 0\n";
    tmux("-f " + shell_quote(config_.string()) + " new-session -d -x 80 -y 24 -c " +
         shell_quote(work_dir.string()) + " " + shell_quote(command));
}

TmuxPane::~TmuxPane() {
    tmux("kill-server");
}

// Errors are discarded, so a failed command looks like empty output to the callers.
std::string TmuxPane::tmux(const std::string& arguments) const {
    // A private server, whatever tmux the tests themselves may run in.
    return run_command("env -u TMUX tmux -L " + socket_ + " " + arguments + " 2>/dev/null").output;
}

std::vector<std::string> TmuxPane::lines() const {
    std::vector<std::string> rows;
    std::istringstream in(tmux("capture-pane -p"));
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    return rows;
}

std::string TmuxPane::line(int row) const {
    auto rows = lines();
    // A row outside the capture reads the same as a blank one.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return {};
    std::string text = rows[static_cast<std::size_t>(row)];
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string TmuxPane::option(const std::string& format) const {
    std::string value = tmux("display -p " + shell_quote(format));
    while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
    return value;
}

std::pair<int, int> TmuxPane::cursor() const {
    std::string value = option("#{cursor_x},#{cursor_y}");
    auto comma = value.find(',');
    // No answer from tmux gives a position that no real cursor has.
    if (comma == std::string::npos) return {-1, -1};
    return {std::stoi(value.substr(0, comma)), std::stoi(value.substr(comma + 1))};
}

bool TmuxPane::alternate_screen() const {
    return option("#{alternate_on}") == "1";
}

// Left unquoted so that the shell splits it: "F7 Enter" sends two keys.
void TmuxPane::keys(const std::string& tmux_keys) const {
    tmux("send-keys " + tmux_keys);
}
void TmuxPane::text(const std::string& literal) const {
    tmux("send-keys -l " + shell_quote(literal));
}
void TmuxPane::hex(const std::string& bytes) const {
    tmux("send-keys -H " + bytes);
}
// With -p tmux adds the paste brackets only if the program asked for them; -d drops the buffer
// afterwards.
void TmuxPane::paste(const std::string& text) const {
    const fs::path buffer = config_.parent_path() / ".tmux-paste";
    std::ofstream(buffer, std::ios::binary) << text;
    tmux("load-buffer -b ruk-paste " + shell_quote(buffer.string()));
    tmux("paste-buffer -p -d -b ruk-paste");
}
void TmuxPane::resize(int columns, int rows) const {
    tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

bool TmuxPane::wait_for(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout) const {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look, as the condition may have come true during the final sleep.
    return condition();
}

bool TmuxPane::wait_for_line(int row, const std::string& text) const {
    return wait_for([&] { return line(row) == text; });
}

bool TmuxPane::wait_for_cursor(int column, int row) const {
    return wait_for([&] { return cursor() == std::make_pair(column, row); });
}

// The answer is sent only once the question shows on row 11; on false it was never typed.
bool TmuxPane::ask(const std::string& tmux_keys, const std::string& question,
                   const std::string& answer) const {
    keys(tmux_keys);
    if (!wait_for([&] { return line(11).find(question) != std::string::npos; })) return false;
    keys(answer);
    return true;
}

// The pane's own process is the shell running the command, so the program is found as a process
// whose parent is that shell.
int TmuxPane::child_pid() const {
    std::string pane = option("#{pane_pid}");
    if (pane.empty()) return -1;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string content;
        // Entries that are not processes, or whose process has just ended, give no line.
        if (!std::getline(stat, content)) continue;
        // pid (comm) state ppid ...: the command name may hold spaces.
        auto close = content.rfind(')');
        if (close == std::string::npos) continue;
        // Skips the parenthesis and the space: "42 (a b) S 7" leaves "S 7", so the parent is 7.
        std::istringstream rest(content.substr(close + 2));
        std::string state, ppid;
        rest >> state >> ppid;
        if (ppid == pane) return std::stoi(entry.path().filename().string());
    }
    return -1;
}

}  // namespace ruk::test

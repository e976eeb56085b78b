// Drives the real program in a tmux pane on a private server: keys in, the
// pane's text, cursor and modes out. Waits poll the pane, never sleep blindly.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ruk::test {

class TmuxPane {
  public:
    // Runs `command` with sh in a detached 80x24 pane (no status line).
    TmuxPane(const std::filesystem::path& work_dir, const std::string& command);
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    static bool available();

    std::vector<std::string> lines() const;  // the visible rows, as UTF-8
    std::string line(int row) const;
    // Column and row of the terminal's cursor.
    std::pair<int, int> cursor() const;
    bool alternate_screen() const;
    std::string option(const std::string& format) const;

    void keys(const std::string& tmux_keys) const;  // key names, as send-keys takes them
    void text(const std::string& literal) const;    // typed as is
    void hex(const std::string& bytes) const;       // raw bytes, "1b 5b 41"
    // Pastes the text as tmux pastes a buffer: bracketed when the program
    // asked for bracketed paste, with LF as CR.
    void paste(const std::string& text) const;
    void resize(int columns, int rows) const;

    // Polls until the condition holds; false after the timeout.
    bool wait_for(const std::function<bool()>& condition,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) const;
    bool wait_for_line(int row, const std::string& text) const;
    bool wait_for_cursor(int column, int row) const;
    // Keys that ask a question, then the answer once the status row shows
    // it (ruk drops what was typed before a question appeared); false when
    // the question does not come.
    bool ask(const std::string& tmux_keys, const std::string& question,
             const std::string& answer) const;

    // The process running in the pane's shell (the program), or -1.
    int child_pid() const;

  private:
    std::string tmux(const std::string& arguments) const;

    std::string socket_;
    std::filesystem::path config_;
};

std::string shell_quote(const std::string& text);

}  // namespace ruk::test

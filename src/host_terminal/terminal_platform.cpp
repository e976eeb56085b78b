#include "host_terminal/terminal_platform.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

#include "app/file_names.h"
#include "host_common/pasted_text.h"
#include "host_terminal/signals.h"
#include "host_terminal/terminal_output.h"
#include "screen/kanji_font.h"

namespace ruk::term {

namespace {

// How long the way out after a signal waits for a terminal that does not
// read: for the bytes that leave the editor's modes, then for the note on the
// standard error.
constexpr int SignalLeaveWaitMs = 1000;
constexpr int NoteWaitMs = 500;

std::int64_t now_ms() {
    using namespace std::chrono;
    // A steady clock, so setting the system time cannot stretch or cut a decoder deadline.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::filesystem::path font_file_for(const DosFiles& files, std::string_view program_path) {
    // The editor's own choice (screen/kanji_font.h), so that the screen is
    // read back with the glyphs it was drawn with.
    std::optional<SkippedDataFile> skipped;
    for (const std::string& dos_path :
         {choose_font_path(files, derive_data_paths(program_path).font_path, skipped),
          std::string(InstalledFontPath)})
        if (files.can_open_for_reading(dos_path))
            if (auto path = files.map(dos_path)) return *path;
    return {};
}

TerminalPlatform::TerminalPlatform(DosFiles files, std::filesystem::path font_file, int in_fd,
                                   int out_fd)
    : Platform(std::move(files)),
      in_fd_(in_fd),
      out_fd_(out_fd),
      font_file_(std::move(font_file)),
      tty_(in_fd, out_fd) {}

TerminalPlatform::~TerminalPlatform() {
    tty_.leave();
    remove_signal_handlers();
}

bool TerminalPlatform::set_graphics_mode() {
    if (!tty_.is_terminal()) return false;
    if (!painter_) {
        glyphs_ = std::make_unique<FontGlyphs>(font_file_);
        reader_ = std::make_unique<ScreenReader>(glyphs_.get());
        rereader_ = std::make_unique<ScreenRereader>(*reader_);
        painter_ = std::make_unique<ScreenPainter>(texts_);
    }
    install_signal_handlers();
    if (!tty_.enter()) {
        remove_signal_handlers();
        return false;
    }
    size_ = tty_.size();
    signals_waiting_ = true;
    painter_->invalidate();
    decoder_.reset();
    keys_.clear();
    pastes_.clear();
    return true;
}

void TerminalPlatform::restore_mode() {
    tty_.leave();
    remove_signal_handlers();
}

void TerminalPlatform::paint() {
    if (!tty_.active()) return;
    const ScreenSnapshot& snapshot = rereader_->read(
        adapter().memory(), adapter().bar(), adapter().take_changes(), &adapter().drawn_cells());
    const std::string_view frame = painter_->paint(snapshot, size_);
    if (frame.empty()) return;
    frame_bytes_ += frame.size();
    send(frame);
}

void TerminalPlatform::send(std::string_view bytes) {
    // A terminal that stops reading holds up the frame, never a signal: one
    // that ends the program is acted on at once, the recovery file first;
    // the others wait for the key wait, after the frame. A terminal that is
    // gone is noticed by the read.
    while (tty_.output().write(bytes, signal_wake_fd()) == TerminalOutput::Stop::woken) {
        for (int s : take_signals()) {
            if (s == SIGHUP || s == SIGTERM || s == SIGINT || s == SIGQUIT) quit_on_signal(s);
            later_signals_.push_back(s);
        }
    }
}

KeyEvent TerminalPlatform::read_key() {
    std::vector<KeyEvent>& decoded = decoded_;
    for (;;) {
        if (!keys_.empty()) {
            KeyEvent key = keys_.front();
            keys_.pop_front();
            if (key == keys::Paste) {
                deliver_paste(std::move(pastes_.front()));
                pastes_.pop_front();
            }
            return key;
        }
        // The wake pipe is read only when the wait said it holds a signal.
        if (signals_waiting_ || !later_signals_.empty()) {
            signals_waiting_ = false;
            take_signals_now();
        }
        paint();
        int timeout = -1;
        if (auto deadline = decoder_.deadline_ms()) {
            std::int64_t left = *deadline - now_ms();
            timeout = left > 0 ? static_cast<int>(left) : 0;
        }
        pollfd fds[2] = {{in_fd_, POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
        int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout);
        if (ready < 0 && errno != EINTR) quit_on_signal(SIGHUP);
        decoded.clear();
        if (ready > 0 && (fds[1].revents & POLLIN)) signals_waiting_ = true;
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            std::uint8_t buffer[512];
            ssize_t n = ::read(in_fd_, buffer, sizeof buffer);
            if (n > 0)
                decoder_.feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)),
                              now_ms(), decoded);
            else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                quit_on_signal(SIGHUP);  // the terminal went away without a signal
        } else if (ready == 0) {
            decoder_.expire(now_ms(), decoded);
        }
        queue_keys(decoded);
    }
}

void TerminalPlatform::pause(int ms) {
    // As a key wait without the keys, which stay in the terminal for later.
    const std::int64_t until = now_ms() + ms;
    for (;;) {
        if (signals_waiting_ || !later_signals_.empty()) {
            signals_waiting_ = false;
            take_signals_now();
        }
        paint();
        const std::int64_t left = until - now_ms();
        if (left <= 0) return;
        pollfd fd{signal_wake_fd(), POLLIN, 0};  // without one, poll only waits
        if (::poll(&fd, 1, static_cast<int>(left)) > 0) signals_waiting_ = true;
    }
}

void TerminalPlatform::queue_keys(const std::vector<KeyEvent>& decoded) {
    for (KeyEvent key : decoded) {
        if (key == keys::Paste) {
            // An entry is pushed even when the decoder has no text, since read_key takes one for
            // each Paste key without checking.
            std::optional<DecodedText> text = decoder_.take_text();
            PastedText pasted = pasted_text_from_utf8(text ? text->utf8 : std::string());
            pasted.cut = text && text->cut;
            pastes_.push_back(std::move(pasted));
        }
        keys_.push_back(key);
    }
}

void TerminalPlatform::flush_keys() {
    // The question goes out before what came until now is dropped.
    paint();
    keys_.clear();
    pastes_.clear();
    decoder_.discard();
    if (!tty_.active()) return;
    // What the terminal has sent and nobody has read yet goes through the
    // decoder too, so that a paste under way is known as one and dropped to
    // its end. A terminal gone is left for the next wait to find.
    std::vector<KeyEvent> dropped;
    for (;;) {
        pollfd fd{in_fd_, POLLIN, 0};
        if (::poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) break;
        std::uint8_t buffer[512];
        const ssize_t n = ::read(in_fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        decoder_.feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)), now_ms(),
                      dropped);
        dropped.clear();
        decoder_.discard();
    }
}

void TerminalPlatform::console_write(const std::uint8_t* bytes, std::size_t count) {
    send(std::string_view(reinterpret_cast<const char*>(bytes), count));
}

void TerminalPlatform::take_signals_now() {
    std::vector<int> taken = std::exchange(later_signals_, {});
    for (int s : take_signals()) taken.push_back(s);
    for (int s : taken) {
        switch (s) {
            case SIGHUP:
            case SIGTERM:
            case SIGINT:
            case SIGQUIT: quit_on_signal(s);
            case SIGWINCH:
                // The size is read here only, not at every frame.
                size_ = tty_.size();
                if (painter_) painter_->invalidate();
                break;
            case SIGTSTP: suspend(); break;
            case SIGCONT:
                // Stopped from outside: whoever had the terminal meanwhile may
                // have changed its modes.
                if (tty_.active()) tty_.reenter();
                size_ = tty_.size();
                if (painter_) painter_->invalidate();
                break;
            default: break;
        }
    }
}

void TerminalPlatform::suspend() {
    tty_.leave();
    struct sigaction action {
    }, previous{};
    sigemptyset(&action.sa_mask);
    // The wake handler would only write a byte, so the default action stands in for it during the
    // stop.
    action.sa_handler = SIG_DFL;
    ::sigaction(SIGTSTP, &action, &previous);
    ::raise(SIGTSTP);  // stops here until continued
    ::sigaction(SIGTSTP, &previous, nullptr);
    take_signals();  // the SIGCONT that woke us
    tty_.reenter();
    size_ = tty_.size();  // it may have changed while the editor was stopped
    painter_->invalidate();
}

void TerminalPlatform::quit_on_signal(int signal_number) {
    std::string note;
    if (hangup_saver_) {
        auto saver = std::move(hangup_saver_);
        note = saver();
    }
    tty_.leave(SignalLeaveWaitMs);
    restore_mode();
    if (!note.empty()) {
        // The standard error may be the terminal that stopped reading.
        TerminalOutput error_output(2);
        std::string_view rest = note;
        (void)error_output.write(rest, -1, NoteWaitMs);
    }
    die_by_signal(signal_number);
}

void TerminalPlatform::end_program(int status) {
    restore_mode();
    // std::exit does not unwind the stack, so the terminal is restored before it; only the low
    // byte of the status is kept, 259 giving 3.
    std::exit(status & 0xFF);
}

}  // namespace ruk::term

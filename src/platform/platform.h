// What the PC used to provide, as one interface: the adapter in mode 6, the
// keyboard, the console, the exit call and the files behind DOS paths. The
// core talks to the machine only through this; hosts implement the virtuals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/adapter.h"
#include "platform/dos_files.h"
#include "platform/pc_keys.h"

namespace ruk {

// Where the dictionary's files stand for a host that may bring them after the
// program has started (a web page fetches them after its first screen).
enum class DictionaryArrival : std::uint8_t {
    here,    // there to be read
    coming,  // still on their way
    absent,  // they will not come
};

// Text pasted from the desktop, as the host made it Shift-JIS: line ends as
// CR LF, TABs kept, no other control characters.
struct PastedText {
    std::vector<std::uint8_t> sjis;
    int unmappable = 0;  // characters without a Shift-JIS form, each now 〓
    bool cut = false;    // the host kept only the start of a larger paste
};

class Platform {
  public:
    explicit Platform(DosFiles files) : files_(std::move(files)) {}
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Adapter& adapter() { return adapter_; }
    const Adapter& adapter() const { return adapter_; }
    const DosFiles& files() const { return files_; }
    // Hosts only, before the program runs: see DosFiles::set_own_drive.
    void set_own_drive(std::string_view program_path, std::filesystem::path root) {
        files_.set_own_drive(program_path, std::move(root));
    }
    // Tests only: see DosFiles::set_file_calls.
    void set_file_calls(const FileCalls& calls) { files_.set_file_calls(calls); }

    // BIOS mode 6: true when the display now shows video memory (blank).
    virtual bool set_graphics_mode() = 0;
    // Back to the mode in force at start; the screen was cleared before.
    virtual void restore_mode() = 0;

    // Waits for one key (interrupt 16h, function 0). Video memory is complete
    // whenever the program waits, so hosts show it here (and before a flush
    // of the keys) and at no other time.
    virtual KeyEvent read_key() = 0;
    // Discards every key that is waiting (DOS function 0Ch): those queued and
    // those that have reached the host and are not read yet, pasted text
    // included. A host shows video memory first, as for a wait, so that what
    // it drops came before the screen the program asks its question on.
    virtual void flush_keys() = 0;
    // Console input without echo (DOS function 08h): 0 for keys without a character.
    std::uint8_t read_console_char() { return read_key().ascii; }
    // Waits about `ms` milliseconds with video memory shown, keys left
    // waiting, and a signal that ends the program acted on as at a key wait
    // (for a wait on another program, such as its lock on a file). A host
    // whose files no other program locks need not wait.
    virtual void pause(int ms) { (void)ms; }
    // Whether the dictionary's files are there to be read. The program reads
    // them at start unless they are still coming; then at the first
    // conversion, which waits for them.
    virtual DictionaryArrival dictionary_arrival() { return DictionaryArrival::here; }
    // Waits, video memory shown and keys left waiting, until the dictionary's
    // files are no longer coming, and says where they stand then.
    virtual DictionaryArrival wait_for_dictionary() { return dictionary_arrival(); }
    // The text of the keys::Paste that read_key returned last; empty once taken.
    PastedText take_pasted_text() { return std::exchange(pasted_, PastedText{}); }
    // The one-line clipboard now holds this display line (Ctrl+C, Ctrl+D);
    // a host with a desktop clipboard offers it there too.
    virtual void offer_clipboard_line(const std::uint8_t* sjis, std::size_t count) {
        (void)sjis;
        (void)count;
    }

    // Console output, byte for byte.
    virtual void console_write(const std::uint8_t* bytes, std::size_t count) = 0;
    void console_print(std::string_view text) {
        console_write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }

    // The standard error: a line that says what went wrong in the host's
    // words (a path and the system's reason), beside the console message.
    virtual void error_write(std::string_view text) {
        if (text.empty()) return;
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }

    // Ends the program with a status (-1 is reported as 255). Never returns.
    [[noreturn]] void exit_program(int status) {
        end_program(status);
        std::abort();  // end_program does not return; this tells the compiler so
    }

  protected:
    // The host's way out: restore what it changed, then exit or throw.
    [[noreturn]] virtual void end_program(int status) = 0;
    // read_key is about to return keys::Paste for this text.
    void deliver_paste(PastedText text) { pasted_ = std::move(text); }

  private:
    Adapter adapter_;
    DosFiles files_;
    PastedText pasted_;
};

}  // namespace ruk

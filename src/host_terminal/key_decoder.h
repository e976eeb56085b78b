// Turns the bytes a terminal sends into PC key pairs. Pure: bytes and the time
// they arrived go in, keys come out; the host does the reading and waiting.
//
// Understood: printable ASCII and the Ctrl bytes; CSI and SS3 sequences of
// xterm, VTE, kitty, alacritty, rxvt, the Linux console and tmux, with xterm
// modifier parameters; the kitty keyboard protocol's `CSI k;m u`; xterm's
// modifyOtherKeys `CSI 27;m;k ~`; Esc followed by a key as Alt. Any other
// sequence is swallowed whole. A lone Esc is Esc once EscWaitMs have passed
// without the rest of a sequence.
//
// Text is not keys: a bracketed paste (`CSI 200 ~` ... `CSI 201 ~`), and a
// run of characters beyond ASCII arriving outside one (as an input method
// sends them; it ends at an ASCII byte or after EscWaitMs without more),
// come out as one keys::Paste each, with the UTF-8 bytes from take_text.
// Inside a paste every byte is text, an Esc included, until the closing
// sequence.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pc_keys.h"

namespace ruk::term {

// Long enough for a sequence split across reads, short enough not to be felt.
inline constexpr std::int64_t EscWaitMs = 40;
// A bracketed paste whose closing sequence does not come within this long of
// its last byte ends there.
inline constexpr std::int64_t PasteWaitMs = 500;
// The most UTF-8 bytes kept of one paste; far more than the text can take.
inline constexpr std::size_t MaxTextBytes = 256 * 1024;

// The text of one keys::Paste.
struct DecodedText {
    std::string utf8;
    bool cut = false;  // more came than MaxTextBytes; utf8 ends on a whole character
};

class KeyDecoder {
  public:
    // Decodes bytes that arrived at now_ms, appending finished keys. A pending
    // Esc whose wait ran out before now_ms is resolved first.
    void feed(std::span<const std::uint8_t> bytes, std::int64_t now_ms, std::vector<KeyEvent>& out);
    // Resolves a pending Esc or partial sequence when its wait has run out.
    void expire(std::int64_t now_ms, std::vector<KeyEvent>& out);
    // When expire has something to do; nothing when no sequence is pending.
    std::optional<std::int64_t> deadline_ms() const;
    // Drops any partial sequence and any text not yet taken.
    void reset();
    // The same for a flush of the keys, except that a bracketed paste under
    // way is still read to its closing sequence: all of it is dropped, and
    // none of its text comes out as keys.
    void discard();
    // The text of the oldest keys::Paste put out and not yet taken; one for
    // each, in order.
    std::optional<DecodedText> take_text();

    // The terminal answered the kitty keyboard protocol query (`CSI ? flags u`).
    bool kitty_protocol_reported() const { return kitty_reported_; }

  private:
    enum class State : std::uint8_t { ground, escape, csi, linux_fkey, ss3, utf8_tail, paste };

    void ground_byte(std::uint8_t byte, std::vector<KeyEvent>& out);
    void paste_byte(std::uint8_t byte, std::vector<KeyEvent>& out);
    void add_text(std::uint8_t byte);
    // Puts out the text gathered so far, if any, as one keys::Paste.
    void flush_text(std::vector<KeyEvent>& out);
    void finish_csi(std::uint8_t final_byte, std::vector<KeyEvent>& out);
    void finish_ss3(std::uint8_t final_byte, std::vector<KeyEvent>& out);

    State state_ = State::ground;
    std::string sequence_;  // parameter and intermediate bytes of the sequence so far
    bool overlong_ = false;
    int utf8_left_ = 0;
    std::string text_;  // the paste or run of characters so far
    bool text_cut_ = false;
    std::size_t end_matched_ = 0;  // bytes of the paste's closing sequence seen so far
    bool dropping_paste_ = false;  // the paste under way began before a discard
    std::deque<DecodedText> texts_;
    std::int64_t last_byte_ms_ = 0;
    bool kitty_reported_ = false;
};

}  // namespace ruk::term

#include "host_terminal/key_decoder.h"

#include <array>

#include "host_terminal/terminal_keys.h"

namespace ruk::term {

namespace {

// A sequence longer than this is no key; the rest of it is still swallowed.
constexpr std::size_t MaxSequenceBytes = 32;

// Bracketed paste: `CSI 200 ~` opens it, this closes it.
constexpr int PasteOpening = 200;
constexpr std::string_view PasteClosing = "\x1b[201~";

// Drops an unfinished UTF-8 character at the end of s.
void trim_partial_character(std::string& s) {
    std::size_t start = s.size();
    int continuation = 0;
    while (start > 0 && continuation < 4 &&
           (static_cast<std::uint8_t>(s[start - 1]) & 0xC0) == 0x80) {
        --start;
        ++continuation;
    }
    if (start == 0) return;
    const auto lead = static_cast<std::uint8_t>(s[start - 1]);
    const int needed = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (needed > continuation) s.resize(start - 1);
}

void push(std::optional<KeyEvent> key, std::vector<KeyEvent>& out) {
    if (key) out.push_back(*key);
}

// Parameters of a CSI sequence: numbers separated by ';', each perhaps with
// ':' sub-parameters (kitty), which are kept as a list.
struct Parameters {
    std::vector<std::vector<int>> values;
    char private_marker = 0;
    bool has_intermediate = false;

    int at(std::size_t index, int fallback, std::size_t sub = 0) const {
        if (index >= values.size() || sub >= values[index].size() || values[index][sub] < 0)
            return fallback;
        return values[index][sub];
    }
    std::size_t count() const { return values.size(); }
};

Parameters parse(const std::string& bytes) {
    Parameters p;
    std::size_t i = 0;
    if (!bytes.empty() && bytes[0] >= '<' && bytes[0] <= '?') p.private_marker = bytes[i++];
    std::vector<int> current{-1};
    bool any = false;
    for (; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c >= '0' && c <= '9') {
            int& v = current.back();
            v = (v < 0 ? 0 : v) * 10 + (c - '0');
            if (v > 99999) v = 99999;
            any = true;
        } else if (c == ';') {
            p.values.push_back(current);
            current = {-1};
            any = true;
        } else if (c == ':') {
            current.push_back(-1);
        } else if (c >= 0x20 && c <= 0x2F) {
            p.has_intermediate = true;
        }
    }
    if (any || current.size() > 1) p.values.push_back(current);
    return p;
}

// `CSI n ~` keys, shared by xterm, VTE, rxvt, the Linux console and kitty.
std::optional<NamedKey> tilde_key(int n) {
    switch (n) {
        case 1:
        case 7: return NamedKey::home;
        case 2: return NamedKey::insert;
        case 3: return NamedKey::del;
        case 4:
        case 8: return NamedKey::end;
        case 5: return NamedKey::page_up;
        case 6: return NamedKey::page_down;
        case 11: return NamedKey::f1;
        case 12: return NamedKey::f2;
        case 13: return NamedKey::f3;
        case 14: return NamedKey::f4;
        case 15: return NamedKey::f5;
        case 17: return NamedKey::f6;
        case 18: return NamedKey::f7;
        case 19: return NamedKey::f8;
        case 20: return NamedKey::f9;
        case 21: return NamedKey::f10;
        case 23: return NamedKey::f11;
        case 24: return NamedKey::f12;
        default: return std::nullopt;
    }
}

// rxvt's shifted function keys F3..F10 (Shift+F1 and F2 share 23 and 24 with F11, F12).
std::optional<NamedKey> rxvt_shifted_fkey(int n) {
    switch (n) {
        case 25: return NamedKey::f3;
        case 26: return NamedKey::f4;
        case 28: return NamedKey::f5;
        case 29: return NamedKey::f6;
        case 31: return NamedKey::f7;
        case 32: return NamedKey::f8;
        case 33: return NamedKey::f9;
        case 34: return NamedKey::f10;
        default: return std::nullopt;
    }
}

// Final bytes shared by CSI and SS3: arrows, Home, End, F1..F4.
std::optional<NamedKey> letter_key(std::uint8_t final_byte) {
    switch (final_byte) {
        case 'A': return NamedKey::up;
        case 'B': return NamedKey::down;
        case 'C': return NamedKey::right;
        case 'D': return NamedKey::left;
        case 'E': return NamedKey::begin;
        case 'H': return NamedKey::home;
        case 'F': return NamedKey::end;
        case 'P': return NamedKey::f1;
        case 'Q': return NamedKey::f2;
        case 'R': return NamedKey::f3;
        case 'S': return NamedKey::f4;
        default: return std::nullopt;
    }
}

// rxvt's modified arrows: lower-case finals, Shift after CSI, Ctrl after SS3.
std::optional<NamedKey> rxvt_arrow(std::uint8_t final_byte) {
    switch (final_byte) {
        case 'a': return NamedKey::up;
        case 'b': return NamedKey::down;
        case 'c': return NamedKey::right;
        case 'd': return NamedKey::left;
        default: return std::nullopt;
    }
}

// Keys of the kitty keyboard protocol that have no character: the keypad and
// the modifier keys (which give nothing) in the private-use area.
std::optional<KeyEvent> kitty_functional_key(int code, Modifiers mods, bool* handled) {
    *handled = true;
    static constexpr std::array<char, 17> KeypadChars = {
        '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '/', '*', '-', '+', 0, '='};
    if (code >= 57399 && code <= 57415) {  // KP_0 .. KP_EQUAL
        char c = KeypadChars[static_cast<std::size_t>(code - 57399)];
        if (c == 0) return pc_key(NamedKey::enter, mods);  // KP_ENTER
        return pc_key_for_char(static_cast<std::uint32_t>(c), mods);
    }
    static constexpr std::array<NamedKey, 11> KeypadKeys = {
        NamedKey::left,    NamedKey::right,     NamedKey::up,   NamedKey::down,
        NamedKey::page_up, NamedKey::page_down, NamedKey::home, NamedKey::end,
        NamedKey::insert,  NamedKey::del,       NamedKey::begin};
    if (code >= 57417 && code <= 57427)
        return pc_key(KeypadKeys[static_cast<std::size_t>(code - 57417)], mods);
    if (code >= 57344) return std::nullopt;  // modifier keys, media keys, F13 and up
    *handled = false;
    return std::nullopt;
}

}  // namespace

void KeyDecoder::reset() {
    state_ = State::ground;
    sequence_.clear();
    overlong_ = false;
    utf8_left_ = 0;
    text_.clear();
    text_cut_ = false;
    end_matched_ = 0;
    texts_.clear();
    dropping_paste_ = false;
}

void KeyDecoder::discard() {
    if (state_ != State::paste) {
        reset();
        return;
    }
    text_.clear();
    text_cut_ = false;
    texts_.clear();
    dropping_paste_ = true;
}

std::optional<DecodedText> KeyDecoder::take_text() {
    if (texts_.empty()) return std::nullopt;
    DecodedText text = std::move(texts_.front());
    texts_.pop_front();
    return text;
}

std::optional<std::int64_t> KeyDecoder::deadline_ms() const {
    // A run of characters may go on in the next read.
    if (state_ == State::ground && text_.empty() && !text_cut_) return std::nullopt;
    return last_byte_ms_ + (state_ == State::paste ? PasteWaitMs : EscWaitMs);
}

void KeyDecoder::expire(std::int64_t now_ms, std::vector<KeyEvent>& out) {
    auto deadline = deadline_ms();
    if (!deadline || now_ms < *deadline) return;
    if (state_ == State::escape) out.push_back(keys::Esc);
    if (state_ == State::ss3 && sequence_.empty())
        push(pc_key_for_char('O', Modifiers{false, true, false}), out);
    if (state_ == State::paste) text_.append(PasteClosing.substr(0, end_matched_));
    // A paste without its end, or a character without its last bytes, is
    // text all the same (the missing bytes make it no character).
    if (state_ == State::paste || state_ == State::utf8_tail || state_ == State::ground)
        flush_text(out);
    // A sequence cut short is dropped: its tail would otherwise be typed as text.
    state_ = State::ground;
    sequence_.clear();
    overlong_ = false;
    utf8_left_ = 0;
    end_matched_ = 0;
}

void KeyDecoder::add_text(std::uint8_t byte) {
    if (text_.size() < MaxTextBytes)
        text_.push_back(static_cast<char>(byte));
    else
        text_cut_ = true;
}

void KeyDecoder::flush_text(std::vector<KeyEvent>& out) {
    if (dropping_paste_) {
        dropping_paste_ = false;
        text_.clear();
        text_cut_ = false;
        return;
    }
    if (text_.empty() && !text_cut_) return;
    if (text_cut_) trim_partial_character(text_);
    texts_.push_back(DecodedText{std::move(text_), text_cut_});
    text_.clear();
    text_cut_ = false;
    out.push_back(keys::Paste);
}

void KeyDecoder::paste_byte(std::uint8_t byte, std::vector<KeyEvent>& out) {
    if (byte == static_cast<std::uint8_t>(PasteClosing[end_matched_])) {
        if (++end_matched_ == PasteClosing.size()) {
            end_matched_ = 0;
            state_ = State::ground;
            flush_text(out);
        }
        return;
    }
    // What looked like the closing sequence was text.
    for (std::size_t i = 0; i < end_matched_; ++i)
        add_text(static_cast<std::uint8_t>(PasteClosing[i]));
    end_matched_ = 0;
    if (byte == static_cast<std::uint8_t>(PasteClosing[0]))
        end_matched_ = 1;
    else
        add_text(byte);
}

void KeyDecoder::feed(std::span<const std::uint8_t> bytes, std::int64_t now_ms,
                      std::vector<KeyEvent>& out) {
    expire(now_ms, out);
    for (std::uint8_t byte : bytes) {
        last_byte_ms_ = now_ms;
        switch (state_) {
            case State::ground: ground_byte(byte, out); break;
            case State::paste: paste_byte(byte, out); break;
            case State::utf8_tail:
                if (byte >= 0x80 && byte <= 0xBF) {
                    add_text(byte);
                    if (--utf8_left_ == 0) state_ = State::ground;
                } else {
                    state_ = State::ground;
                    ground_byte(byte, out);
                }
                break;
            case State::escape:
                if (byte == '[') {
                    state_ = State::csi;
                    sequence_.clear();
                    overlong_ = false;
                } else if (byte == 'O') {
                    state_ = State::ss3;
                    sequence_.clear();
                    overlong_ = false;
                } else if (byte == 0x1B) {
                    out.push_back(keys::Esc);  // Esc pressed twice; the second may start a sequence
                } else if (byte >= 0x20 && byte < 0x7F) {
                    state_ = State::ground;
                    push(pc_key_for_char(byte, Modifiers{false, true, false}), out);
                } else if (byte == 0x7F) {
                    state_ = State::ground;  // Alt+Backspace: nothing in function 0
                } else {
                    state_ = State::ground;
                    out.push_back(keys::Esc);
                    ground_byte(byte, out);
                }
                break;
            case State::csi:
            case State::ss3:
                if (state_ == State::csi && sequence_.empty() && !overlong_ && byte == '[') {
                    state_ = State::linux_fkey;
                } else if (byte >= 0x20 && byte <= 0x3F) {
                    if (sequence_.size() < MaxSequenceBytes)
                        sequence_.push_back(static_cast<char>(byte));
                    else
                        overlong_ = true;
                } else if (byte >= 0x40 && byte <= 0x7E) {
                    State was = state_;
                    state_ = State::ground;
                    if (!overlong_) {
                        if (was == State::csi)
                            finish_csi(byte, out);
                        else
                            finish_ss3(byte, out);
                    }
                    sequence_.clear();
                    overlong_ = false;
                } else {
                    // A control byte or a non-ASCII byte breaks the sequence
                    // off; the byte itself counts.
                    state_ = State::ground;
                    sequence_.clear();
                    overlong_ = false;
                    ground_byte(byte, out);
                }
                break;
            case State::linux_fkey:
                state_ = State::ground;
                if (byte >= 'A' && byte <= 'E')
                    push(
                        pc_key(static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + (byte - 'A')),
                               {}),
                        out);
                else if (byte == 0x1B || byte < 0x20)
                    ground_byte(byte, out);
                break;
        }
    }
}

void KeyDecoder::ground_byte(std::uint8_t byte, std::vector<KeyEvent>& out) {
    if (byte >= 0x80) {
        // A UTF-8 character joins the run of text; a byte that begins none
        // goes in too, and becomes 〓 with the text.
        add_text(byte);
        utf8_left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        if (utf8_left_ > 0) state_ = State::utf8_tail;
        return;
    }
    flush_text(out);  // an ASCII byte ends a run of text
    if (byte == 0x1B) {
        state_ = State::escape;
        return;
    }
    push(pc_key_for_byte(byte), out);
}

void KeyDecoder::finish_csi(std::uint8_t final_byte, std::vector<KeyEvent>& out) {
    Parameters p = parse(sequence_);
    if (p.private_marker == '?' && final_byte == 'u') {
        kitty_reported_ = true;  // the answer to `CSI ? u`
        return;
    }
    if (p.private_marker || p.has_intermediate) return;  // reports and other replies
    Modifiers mods = modifiers_from_parameter(p.at(1, 1));
    switch (final_byte) {
        case '~': {
            int n = p.at(0, 0);
            if (n == 27) {  // modifyOtherKeys: CSI 27 ; m ; k ~
                push(pc_key_for_char(static_cast<std::uint32_t>(p.at(2, 0)), mods), out);
                return;
            }
            if (n == PasteOpening && p.count() == 1) {
                state_ = State::paste;
                end_matched_ = 0;
                return;
            }
            if (auto key = tilde_key(n))
                push(pc_key(*key, mods), out);
            else if (auto shifted = rxvt_shifted_fkey(n))
                push(pc_key(*shifted, Modifiers{true, false, false}), out);
            return;
        }
        case '^':
        case '$':
        case '@': {  // rxvt: Ctrl, Shift, Ctrl+Shift in place of the parameter
            Modifiers rxvt{final_byte != '^', false, final_byte != '$'};
            if (auto key = tilde_key(p.at(0, 0))) push(pc_key(*key, rxvt), out);
            return;
        }
        case 'u': {
            if (p.at(1, 1, 1) == 3) return;  // a key release
            int code = p.at(0, -1);
            if (code < 0) return;
            bool handled = false;
            auto key = kitty_functional_key(code, mods, &handled);
            if (handled)
                push(key, out);
            else
                push(pc_key_for_char(static_cast<std::uint32_t>(code), mods), out);
            return;
        }
        case 'Z': out.push_back(keys::ShiftTab); return;
        default: break;
    }
    if (auto key = letter_key(final_byte)) {
        push(pc_key(*key, mods), out);
    } else if (auto arrow = rxvt_arrow(final_byte)) {
        push(pc_key(*arrow, Modifiers{true, false, false}), out);
    }
}

void KeyDecoder::finish_ss3(std::uint8_t final_byte, std::vector<KeyEvent>& out) {
    // Old xterms put the modifier straight after SS3 (`ESC O 5 A`), others
    // as `ESC O 1;5 A`.
    Parameters p = parse(sequence_);
    Modifiers mods = modifiers_from_parameter(p.count() >= 2 ? p.at(1, 1) : p.at(0, 1));
    if (auto key = letter_key(final_byte)) {
        push(pc_key(*key, mods), out);
        return;
    }
    if (auto arrow = rxvt_arrow(final_byte)) {
        push(pc_key(*arrow, Modifiers{false, false, true}), out);
        return;
    }
    // The keypad in application mode.
    if (final_byte == 'M') {
        push(pc_key(NamedKey::enter, mods), out);
        return;
    }
    static constexpr std::string_view KeypadFinals = "jklmnopqrstuvwxyX";
    static constexpr std::string_view KeypadChars = "*+,-./0123456789=";
    if (auto at = KeypadFinals.find(static_cast<char>(final_byte)); at != std::string_view::npos)
        push(pc_key_for_char(static_cast<std::uint8_t>(KeypadChars[at]), mods), out);
}

}  // namespace ruk::term

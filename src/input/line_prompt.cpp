// The status-row prompt: its own key loop around the composition, which it
// runs with itself as the place commits go into, so that the kana and the
// conversion stand after the label and the line typed so far.
#include "input/line_prompt.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "input/answer_key.h"
#include "input/composition.h"
#include "input/dictionary.h"
#include "input/input_context.h"
#include "input_texts.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "sjis/shift_jis.h"

namespace ruk {

namespace {

constexpr std::uint8_t EnterChar = 0x0D;
constexpr std::uint8_t EscChar = 0x1B;
constexpr std::uint8_t BackspaceChar = 0x08;
constexpr std::uint8_t OfferOpen[] = {0x81, 0x69};   // （
constexpr std::uint8_t OfferClose[] = {0x81, 0x6A};  // ）

std::size_t c_length(const std::uint8_t* s) {
    return std::strlen(reinterpret_cast<const char*>(s));
}

// The bytes of the whole characters that begin s and fit in `room`, up to
// the first control character (a line end of pasted text ends it).
int fitting_chars(std::span<const std::uint8_t> s, int room) {
    int taken = 0;
    const auto size = static_cast<int>(s.size());
    while (taken < size) {
        const std::uint8_t c = s[static_cast<std::size_t>(taken)];
        if (c < 0x20 || c == 0x7F) break;
        const int width = is_lead_byte(c) ? 2 : 1;
        if (taken + width > size || taken + width > room) break;
        taken += width;
    }
    return taken;
}

// Where the last character of s[0, length) begins.
int last_char_start(const std::uint8_t* s, int length) {
    int start = 0;
    for (int p = 0; p < length; p += is_lead_byte(s[p]) && p + 1 < length ? 2 : 1) start = p;
    return start;
}

class LinePrompt final : public TextInsertion {
  public:
    LinePrompt(const LinePromptContext& context, const std::uint8_t* label,
               const PromptText* offered)
        : context_(context), offered_(offered && offered->length > 0 ? offered : nullptr) {
        // prompt_line has refused a longer label.
        label_bytes_ = static_cast<int>(c_length(label));
        std::memcpy(row_, label, static_cast<std::size_t>(label_bytes_));
        std::memcpy(label_, label, static_cast<std::size_t>(label_bytes_));
        set_length(0);
    }

    std::optional<PromptText> run() {
        for (bool asked = false;; asked = true) {
            draw();
            full_ = false;
            // Nothing typed or pasted before the question showed answers it.
            if (!asked) context_.platform.flush_keys();
            const KeyEvent key = context_.platform.read_key();
            if (key == keys::Paste) {
                insert_pasted_text();
                continue;
            }
            if (key == keys::F10) {
                context_.kana_mode = !context_.kana_mode;
                continue;
            }
            const std::uint8_t c = key.ascii;
            if (c == EnterChar) return finish(true);
            if (c == EscChar) return finish(false);
            if (c == BackspaceChar) {
                backspace();
            } else if (c < 0x20 || c == 0x7F || is_lead_byte(c)) {
                continue;  // keys without a character, other control keys
            } else if (context_.kana_mode && c != 0x20 && c < 0x7F) {
                compose(c);
            } else {
                append({&c, 1}, false);
            }
        }
    }

    // What the composition commits: the whole text or, where the line cannot
    // take it, nothing.
    void insert(const std::uint8_t* text) override { append({text, c_length(text)}, false); }
    // Pasted text as far as it fits, up to its first line end.
    void insert_pasted_text() override {
        const PastedText pasted = context_.platform.take_pasted_text();
        append(pasted.sjis, true);
    }
    int room_bytes() const override { return PromptLineBytes - length_; }

  private:
    std::uint8_t* line() { return row_ + label_bytes_; }

    void set_length(int length) {
        length_ = length;
        line()[length_] = 0;
    }

    // Appends the whole of s, or with `cut` what fits of it up to its first
    // control character; the full mark shows where the room left something off.
    void append(std::span<const std::uint8_t> s, bool cut) {
        const int room = room_bytes();
        const int wanted = cut ? fitting_chars(s, PromptLineBytes + 1) : static_cast<int>(s.size());
        const int taken = cut ? fitting_chars(s, room) : wanted;
        if (taken > room) {
            full_ = true;
            return;
        }
        if (taken < wanted) full_ = true;
        std::memcpy(line() + length_, s.data(), static_cast<std::size_t>(taken));
        set_length(length_ + taken);
    }

    void backspace() {
        if (length_ == 0 && offered_) {
            std::memcpy(line(), offered_->bytes, static_cast<std::size_t>(offered_->length));
            set_length(offered_->length);
            offered_ = nullptr;
        }
        if (length_ > 0) set_length(last_char_start(line(), length_));
    }

    // A composition begun with c, its kana standing after the line.
    void compose(std::uint8_t c) {
        InputContext input{
            context_.platform,   context_.screen,        context_.line, context_.dictionary,
            context_.candidates, context_.learning_mode, *this,         row_};
        compose_input(input, c);
        // A word it committed was not learned: told now, while the status
        // row is free, not by the editor after its next composition.
        if (std::exchange(context_.dictionary.learning_given_up, false)) tell_learning_given_up();
    }

    void tell_learning_given_up() {
        std::string row(reinterpret_cast<const char*>(texts::LearningGivenUp),
                        texts::LearningGivenUp_size);
        row.append(reinterpret_cast<const char*>(texts::PressAKey), texts::PressAKey_size);
        context_.screen.draw_row(reinterpret_cast<const std::uint8_t*>(row.data()),
                                 static_cast<int>(row.size()), StatusRow, DrawMode::whole_row);
        (void)read_answer_key(context_.platform);
    }

    void draw() {
        if (full_) {
            show_line_full(context_.screen, line(), label_);
            return;
        }
        std::uint8_t offer[sizeof OfferOpen + PromptLineBytes + sizeof OfferClose + 1] = {};
        if (length_ == 0 && offered_) {
            std::size_t n = 0;
            std::memcpy(offer, OfferOpen, sizeof OfferOpen);
            n += sizeof OfferOpen;
            std::memcpy(offer + n, offered_->bytes, static_cast<std::size_t>(offered_->length));
            n += static_cast<std::size_t>(offered_->length);
            std::memcpy(offer + n, OfferClose, sizeof OfferClose);
        }
        show_status_input(context_.screen, line(), label_, offer);
    }

    std::optional<PromptText> finish(bool accepted) {
        context_.screen.clear_row(StatusRow);
        if (!accepted) return std::nullopt;
        if (length_ == 0 && offered_) return *offered_;
        return PromptText::of({line(), static_cast<std::size_t>(length_)});
    }

    const LinePromptContext& context_;
    const PromptText* offered_;  // none once the line has been typed into
    int label_bytes_ = 0;
    std::uint8_t label_[PromptLabelBytes + 1] = {};
    // The label followed by the line: what stands before the composition.
    std::uint8_t row_[PromptLabelBytes + PromptLineBytes + 1] = {};
    int length_ = 0;     // of the line
    bool full_ = false;  // the last key was refused or cut
};

}  // namespace

PromptText PromptText::of(std::span<const std::uint8_t> s) {
    PromptText text;
    text.length = fitting_chars(s, PromptLineBytes);
    std::memcpy(text.bytes, s.data(), static_cast<std::size_t>(text.length));
    text.bytes[text.length] = 0;
    return text;
}

bool operator==(const PromptText& a, const PromptText& b) {
    return std::equal(a.bytes, a.bytes + a.length, b.bytes, b.bytes + b.length);
}

std::optional<PromptText> prompt_line(const LinePromptContext& context, const std::uint8_t* label,
                                      const PromptText* offered) {
    if (c_length(label) > static_cast<std::size_t>(PromptLabelBytes)) return std::nullopt;
    return LinePrompt(context, label, offered).run();
}

}  // namespace ruk

// The conversion loop: look the reading up, show the candidate with the kana
// it leaves, and let Space, Up, Left and Right choose, until a key ends it.
#include "input/conversion.h"

#include <cassert>
#include <cstring>

#include "input/awaited_dictionary.h"
#include "input/composition.h"
#include "input/dictionary.h"
#include "input/input_context.h"
#include "input/learning.h"
#include "input/next_candidate.h"
#include "input/user_word_removal.h"
#include "input/word_registration.h"
#include "platform/platform.h"
#include "sjis/shift_jis.h"

namespace ruk {

namespace {

// The status row has 78 half-width cells and the input mark takes two; a
// longer result (with a status prefix before it, that much less) is
// committed whole but shown only this far.
constexpr int StatusInputBytes = 76;
// The reading: at most the whole kana, its okurigana letter and a NUL.
constexpr int ReadingSize = 64;
static_assert(ReadingSize >= ComposedTextSize + 1);
// ConversionResult: a candidate followed by the rest of the kana.
constexpr int ConversionResultSize = CandidateSize + ComposedTextSize;
constexpr std::uint8_t CtrlX = 0x18;
// What a commit may add after the result: the pending romaji, shorter than
// a key. Longer trailing bytes are refused with the conversion.
constexpr int TrailingSize = PendingRomajiSize;

class Conversion {
  public:
    Conversion(InputContext& context, const std::uint8_t* trailing)
        : context_(context),
          line_(context.line),
          segment_count_(line_.segment_count),
          trailing_(trailing),
          trailing_bytes_(trailing ? std::strlen(reinterpret_cast<const char*>(trailing)) : 0) {}

    std::uint8_t run() {
        // The composition converts only a line of 1 to 40 bytes with a free
        // segment entry; anything else would write past the segment table.
        // Trailing bytes past TrailingSize would not fit the commit.
        const bool line_fits = line_.kana_length > 0 && line_.kana_length < ComposedTextSize &&
                               segment_count_ >= 1 && segment_count_ < CompositionSize &&
                               trailing_bytes_ < TrailingSize;
        assert(line_fits);
        if (!line_fits) return 0x1B;
        line_.kana[line_.kana_length] = 0;
        line_.segment_start[segment_count_] = line_.kana_length;
        line_.segment_letter[segment_count_] = ' ';
        show_status_input(context_.screen, line_.kana, context_.status_prefix);
        reading_segments_ = segment_count_;
        chosen_segments_ = segment_count_;
        restart();
        for (;;) {
            KeyEvent key = context_.platform.read_key();
            if (key.ascii == 0x20) {
                search();
            } else if (key.ascii == CtrlX) {
                remove_user_word();
            } else if (key.ascii != 0) {
                return finish(key.ascii);
            } else if (key == keys::Paste) {
                // Pasted text goes in after the shown text, which Enter commits.
                finish(0x0D);
                context_.insertion.insert_pasted_text();
                return 0x0D;
            } else if (key == keys::F6 && context_.kana_mode) {
                if (register_word()) return 0x0D;
            } else if (key == keys::Up) {
                mode_ = LookupMode::first;
                if (!candidate_) {
                    with_letter_ = true;
                    continue;
                }
                candidate_ = next_candidate(context_.dictionary, context_.candidates, reading_,
                                            LookupMode::previous);
                show();
            } else if (key == keys::Left) {
                if (reading_segments_ <= 1) continue;
                --reading_segments_;
                chosen_segments_ = reading_segments_;
                restart();
            } else if (key == keys::Right) {
                if (reading_segments_ >= segment_count_) continue;
                ++reading_segments_;
                chosen_segments_ = reading_segments_;
                restart();
            } else {
                return finish(0);
            }
        }
    }

  private:
    // Ctrl+X: a word of the user dictionary may be removed; the conversion
    // then goes on with the candidate after it. On other words it does nothing.
    void remove_user_word() {
        if (!candidate_) return;
        switch (offer_user_word_removal(context_)) {
            case RemovalOutcome::not_offered: return;
            case RemovalOutcome::kept: show(); return;
            case RemovalOutcome::removed:
                mode_ = LookupMode::next;
                search();
                return;
        }
    }

    // F6: a word for the reading the writer chose (the whole kana, or as
    // Left and Right made it, not the shorter one the search fell back to)
    // is typed on the prompt and registered, then committed with the kana
    // after that reading, as Enter would commit a candidate. True when it
    // was; otherwise the conversion goes on as it was before the key.
    bool register_word() {
        const RegistrationReading reading = registration_reading(line_, chosen_segments_);
        const std::optional<PromptText> word = ask_and_register_word(context_, reading.view());
        if (!word) {
            resume_candidates(context_.dictionary, context_.candidates, reading_);
            if (candidate_)
                show();
            else
                show_status_input(context_.screen, line_.kana, context_.status_prefix);
            return false;
        }
        const auto length = static_cast<std::size_t>(word->length);
        const auto rest = static_cast<std::size_t>(line_.segment_start[chosen_segments_]);
        const auto kana_length = static_cast<std::size_t>(line_.kana_length);
        std::memcpy(result_, word->bytes, length);
        std::memcpy(result_ + length, line_.kana + rest, kana_length - rest);
        result_[length + kana_length - rest] = 0;
        commit();
        return true;
    }

    // The first reading_segments_ segments of the kana, with the okurigana
    // letter (the first romaji of the segment after them, lower case) or
    // without.
    void set_reading(bool letter) {
        auto end = static_cast<std::size_t>(line_.segment_start[reading_segments_]);
        std::memcpy(reading_, line_.kana, end);
        if (letter) {
            std::uint8_t c = line_.segment_letter[reading_segments_];
            if (c >= 'A' && c <= 'Z') c = static_cast<std::uint8_t>(c - 'A' + 'a');
            reading_[end++] = c;
        }
        reading_[end] = 0;
    }

    void restart() {
        mode_ = LookupMode::first;
        with_letter_ = true;
        search();
    }

    // The next candidate of the reading with its letter, then without, then
    // of ever shorter readings; the kana unconverted when nothing is left.
    void search() {
        Dictionary& dictionary = context_.dictionary;
        CandidateState& state = context_.candidates;
        for (;;) {
            if (with_letter_) {
                set_reading(true);
                candidate_ = next_candidate(dictionary, state, reading_, mode_);
                if (candidate_) {
                    mode_ = LookupMode::next;
                    show();
                    return;
                }
                with_letter_ = false;
                mode_ = LookupMode::first;
            }
            set_reading(false);
            candidate_ = next_candidate(dictionary, state, reading_, mode_);
            mode_ = LookupMode::next;
            if (candidate_) {
                show();
                return;
            }
            if (reading_segments_ <= 1) break;
            --reading_segments_;
            mode_ = LookupMode::first;
            with_letter_ = true;
        }
        reading_segments_ = segment_count_;
        set_reading(false);
        mode_ = LookupMode::first;
        with_letter_ = true;
        std::memcpy(result_, line_.kana, static_cast<std::size_t>(line_.kana_length) + 1);
        show_status_input(context_.screen, line_.kana, context_.status_prefix);
    }

    void show() {
        std::size_t length = std::strlen(reinterpret_cast<const char*>(candidate_));
        std::memcpy(result_, candidate_, length);
        auto rest = static_cast<std::size_t>(line_.segment_start[reading_segments_]);
        auto kana_length = static_cast<std::size_t>(line_.kana_length);
        std::memcpy(result_ + length, line_.kana + rest, kana_length - rest);
        result_[length + kana_length - rest] = 0;
        show_fitting(length + kana_length - rest);
    }

    // As much of the result as the status row holds, cut before a character.
    void show_fitting(std::size_t length) {
        const int limit = StatusInputBytes - status_prefix_bytes(context_.status_prefix);
        if (length <= static_cast<std::size_t>(limit)) {
            show_status_input(context_.screen, result_, context_.status_prefix);
            return;
        }
        std::uint8_t shown[StatusInputBytes + 1];
        std::size_t n = 0;
        while (n < static_cast<std::size_t>(limit)) {
            std::size_t width = is_lead_byte(result_[n]) ? 2 : 1;
            if (n + width > static_cast<std::size_t>(limit)) break;
            n += width;
        }
        std::memcpy(shown, result_, n);
        shown[n] = 0;
        show_status_input(context_.screen, shown, context_.status_prefix);
    }

    std::uint8_t finish(std::uint8_t ascii) {
        if (ascii >= 0x20 || ascii == 0x0D) {
            commit();
            if (candidate_)
                learn_candidate(context_.dictionary, context_.platform.files(), context_.candidates,
                                candidate_, context_.learning_mode);
        }
        return ascii;
    }

    // The shown result and the trailing bytes in one insertion.
    void commit() {
        std::uint8_t text[ConversionResultSize + TrailingSize];
        const std::size_t result_bytes = std::strlen(reinterpret_cast<const char*>(result_));
        std::memcpy(text, result_, result_bytes);
        if (trailing_bytes_ > 0) std::memcpy(text + result_bytes, trailing_, trailing_bytes_);
        text[result_bytes + trailing_bytes_] = 0;
        context_.commit(text);
    }

    InputContext& context_;
    CompositionLine& line_;
    const int segment_count_;
    const std::uint8_t* trailing_;  // NUL-terminated, or none
    std::size_t trailing_bytes_;    // checked against TrailingSize before the conversion runs
    int reading_segments_ = 1;
    // The segments Left and Right asked for; the search may use fewer.
    int chosen_segments_ = 1;
    bool with_letter_ = true;
    LookupMode mode_ = LookupMode::first;
    const std::uint8_t* candidate_ = nullptr;  // in the CandidateState, or none
    std::uint8_t reading_[ReadingSize] = {};
    std::uint8_t result_[ConversionResultSize] = {};  // ConversionResult
};

}  // namespace

std::uint8_t convert_reading(InputContext& context, const std::uint8_t* trailing) {
    // Without the dictionary the conversion ends as Esc ends it: the kana stay.
    if (!dictionary_ready(context)) return 0x1B;
    return Conversion(context, trailing).run();
}

}  // namespace ruk

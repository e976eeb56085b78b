/*
 * Registers a word typed on the status-row prompt for a reading taken from the composition.
 * registration_reading builds the reading, ask_and_register_word checks it, runs the prompt and
 * makes the change through update_user_dictionary, and register_composed_word commits the word
 * with the pending romaji behind it. An empty optional, or false, means that nothing was
 * registered and nothing is to be committed.
 */
#include "input/word_registration.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "input/answer_key.h"
#include "input/awaited_dictionary.h"
#include "input/composition.h"
#include "input/dictionary.h"
#include "input/input_context.h"
#include "input/next_candidate.h"
#include "input/user_dictionary_file.h"
#include "input/user_dictionary_notice.h"
#include "input_texts.h"
#include "platform/platform.h"
#include "screen/screen.h"
#include "sjis/shift_jis.h"

namespace ruk {

namespace {

// Without a closing zero, so that sizeof gives just the two bytes the character takes.
constexpr std::uint8_t Ellipsis[] = {0x81, 0x63};  // …

template <std::size_t N>
std::string_view text(const std::uint8_t (&bytes)[N]) {
    return {reinterpret_cast<const char*>(bytes), N - 1};
}

// 「【reading】登録：」, the reading cut before a character and ended by "…"
// where the label would pass PromptLabelBytes.
std::string label_for(SjisSpan reading) {
    // The fixed texts around the reading have to be shorter than PromptLabelBytes: the subtraction
    // below is unsigned and would wrap.
    const std::size_t frame = text(texts::RegisterOpen).size() + text(texts::RegisterClose).size();
    const std::size_t room = PromptLabelBytes - frame;
    std::size_t shown = reading.size();
    if (shown > room) {
        shown = 0;
        // Walks from the start because a Shift-JIS trail byte can look like a lead byte, so a
        // character's edge cannot be told from the middle. With a room of 11, two-byte characters
        // are taken while they end by byte 9: 8 bytes stay, and "…" makes 10.
        for (std::size_t width = 0; shown < reading.size(); shown += width) {
            // A lead byte that ends the reading counts as one byte, so `shown` cannot pass the
            // reading's size.
            width = is_lead_byte(reading[shown]) && shown + 1 < reading.size() ? 2 : 1;
            if (shown + width > room - sizeof Ellipsis) break;
        }
    }
    std::string label(text(texts::RegisterOpen));
    label.append(reinterpret_cast<const char*>(reading.data()), shown);
    if (shown < reading.size()) label.append(reinterpret_cast<const char*>(Ellipsis), 2);
    label += text(texts::RegisterClose);
    return label;
}

// A message on the status row until the next key.
void say(InputContext& context, const std::string& message) {
    const std::string row = message + std::string(text(texts::PressAKey));
    context.screen.draw_row(reinterpret_cast<const std::uint8_t*>(row.data()),
                            static_cast<int>(row.size()), StatusRow, DrawMode::whole_row);
    (void)read_answer_key(context.platform);
}

}  // namespace

RegistrationReading registration_reading(const CompositionLine& line, int segments) {
    RegistrationReading reading;
    // A count out of range stands for the whole line.
    if (segments < 1 || segments > line.segment_count) segments = line.segment_count;
    // The kana taken end where the first segment left out begins. With segments starting at 0, 4
    // and 8 and `segments` 1, four bytes are copied; if segment 1 has the letter 'K', 'k' follows
    // and the length is 5.
    const auto end = static_cast<std::size_t>(
        segments < line.segment_count ? line.segment_start[segments] : line.kana_length);
    std::memcpy(reading.bytes, line.kana, end);
    reading.length = end;
    if (segments < line.segment_count) {
        std::uint8_t letter = line.segment_letter[segments];
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<std::uint8_t>(letter - 'A' + 'a');
        // A segment without a letter adds nothing, and the reading is then kana alone.
        if (letter >= 'a' && letter <= 'z') reading.bytes[reading.length++] = letter;
    }
    return reading;
}

std::optional<PromptText> ask_and_register_word(InputContext& context, SjisSpan reading) {
    // The kana mode is dereferenced for the prompt below, so a context without one is turned away
    // first.
    if (!context.kana_mode || reading.empty()) return std::nullopt;
    // Checked before the prompt opens, so that no word is typed for a reading that could not begin
    // a line of user.dic.
    if (!is_valid_user_reading(reading)) {
        say(context, std::string(text(texts::ReadingNotRegistrable)));
        return std::nullopt;
    }
    const std::string label = label_for(reading);
    // The prompt's own line and candidates: the composition and the
    // conversion it was opened from go on afterwards as they were.
    CompositionLine line;
    CandidateState candidates;
    const LinePromptContext prompt{context.platform,   context.screen, line,
                                   context.dictionary, candidates,     context.learning_mode,
                                   *context.kana_mode};
    std::optional<PromptText> word =
        prompt_line(prompt, reinterpret_cast<const std::uint8_t*>(label.c_str()));
    if (!word || word->length == 0) return std::nullopt;
    if (!is_valid_user_word(word->view())) {
        say(context, std::string(text(texts::WordWithSlash)));
        return std::nullopt;
    }
    const UserUpdate update = update_user_dictionary(context.dictionary, context.platform.files(),
                                                     {UserEdit::Kind::add, reading, word->view()});
    if (const std::string message = user_update_message(update); !message.empty())
        say(context, message);
    // Only this refusal leaves the word out of the user dictionary. After outcomes such as
    // not_kept or write_failed it is there for the session, and after `unchanged` it already stood
    // first, so the word is still returned for the caller to commit.
    if (update.outcome == UserUpdateOutcome::line_too_long) return std::nullopt;
    return word;
}

bool register_composed_word(InputContext& context, const std::uint8_t* trailing) {
    // The pending romaji stay shorter than PendingSize; anything longer
    // would not fit the commit, and is refused before the question.
    const std::size_t trailing_bytes = std::strlen(reinterpret_cast<const char*>(trailing));
    if (trailing_bytes >= static_cast<std::size_t>(Composition::PendingSize)) return false;
    if (!dictionary_ready(context, true)) return false;
    const CompositionLine& line = context.line;
    // With all segments taken none follows, so no okurigana letter is added.
    const RegistrationReading reading = registration_reading(line, line.segment_count);
    const std::optional<PromptText> word = ask_and_register_word(context, reading.view());
    if (!word) return false;
    // Room for a word of PromptLineBytes, at most PendingSize - 1 bytes of romaji as checked
    // above, and the closing zero.
    std::uint8_t text[PromptLineBytes + Composition::PendingSize + 1];
    const auto length = static_cast<std::size_t>(word->length);
    std::memcpy(text, word->bytes, length);
    std::memcpy(text + length, trailing, trailing_bytes);
    // The commit is given no length, so the zero has to mark the end of the joined text.
    text[length + trailing_bytes] = 0;
    context.commit(text);
    return true;
}

}  // namespace ruk

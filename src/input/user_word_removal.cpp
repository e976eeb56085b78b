/*
 * Asks on the status row whether the shown candidate, if it came from the user dictionary, is to
 * be removed, and on y or Y passes the removal to update_user_dictionary. The edit's word and
 * reading are spans into the candidate state, not copies, so the update runs before that state
 * goes to drop_current_candidate.
 */
#include "input/user_word_removal.h"

#include <cstring>
#include <string>

#include "input/answer_key.h"
#include "input/dictionary.h"
#include "input/input_context.h"
#include "input/next_candidate.h"
#include "input/user_dictionary_file.h"
#include "input/user_dictionary_notice.h"
#include "input_texts.h"
#include "platform/platform.h"
#include "screen/screen.h"

namespace ruk {

namespace {

void show_text(Screen& screen, const std::string& bytes) {
    screen.draw_row(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                    static_cast<int>(bytes.size()), StatusRow, DrawMode::whole_row);
}

template <std::size_t N>
const char* text(const std::uint8_t (&bytes)[N]) {
    // A bare pointer, so the text's length is found from its closing zero, unlike a string_view
    // that carries it.
    return reinterpret_cast<const char*>(bytes);
}

}  // namespace

RemovalOutcome offer_user_word_removal(InputContext& context) {
    CandidateState& state = context.candidates;
    if (!state.from_user) return RemovalOutcome::not_offered;
    const auto word_bytes = std::strlen(reinterpret_cast<const char*>(state.candidate));
    const std::string word(reinterpret_cast<const char*>(state.candidate), word_bytes);
    show_text(context.screen, text(texts::RemoveOpen) + word + text(texts::RemoveClose));
    const std::uint8_t answer = read_answer_key(context.platform);
    if (answer != 'y' && answer != 'Y') return RemovalOutcome::kept;

    // The reading is what stands before the offered line's space.
    const DictLine& line = state.candidate_line;
    // The search stops at the line's length. A reading holds no space, so the first one ends it:
    // with the space at index 4, the reading is bytes 0 to 3.
    const auto space = static_cast<const std::uint8_t*>(
        std::memchr(line.bytes, ' ', static_cast<std::size_t>(line.length)));
    if (!space) return RemovalOutcome::kept;
    const UserEdit edit{UserEdit::Kind::remove,
                        SjisSpan(line.bytes, static_cast<std::size_t>(space - line.bytes)),
                        SjisSpan(state.candidate, word_bytes)};
    const UserUpdate update =
        update_user_dictionary(context.dictionary, context.platform.files(), edit);
    // Done whatever the outcome was, so the conversion leaves this candidate even when user.dic
    // could not be written; the reason is shown afterwards.
    drop_current_candidate(state);
    if (const std::string message = user_update_message(update); !message.empty()) {
        show_text(context.screen, message + text(texts::PressAKey));
        (void)read_answer_key(context.platform);
    }
    return RemovalOutcome::removed;
}

}  // namespace ruk

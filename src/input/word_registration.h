// F6 in a composition or a conversion: a word the dictionary lacks is typed
// on the status-row prompt 「【reading】登録：」 and registered for the
// reading in the user dictionary (user_dictionary_file.h), first on its line.
#pragma once

#include <optional>

#include "input/composition.h"
#include "input/line_prompt.h"
#include "input/user_dictionary.h"

namespace ruk {

struct InputContext;

// The reading of a conversion that uses the first `segments` of the
// composition's segments: their kana, and when segments follow, the
// okurigana letter of the next one (its first romaji, lower case) where it
// is a letter. At most the line's bytes and the letter.
struct RegistrationReading {
    std::uint8_t bytes[CompositionSize + 2] = {};
    std::size_t length = 0;
    SjisSpan view() const { return {bytes, length}; }
};
RegistrationReading registration_reading(const CompositionLine& line, int segments);

// Asks for the word of `reading` with the prompt, typed with the prompt's
// own composition and candidates, so that the context's composition line and
// the conversion's candidates stay as they were. Enter on a word registers
// it and returns it; the caller commits it. Esc, Enter on an empty line, and
// a word that cannot be registered (a slash in it, the reading's line would
// not fit) return nothing: the caller goes on as before the key. A
// registration that holds only for the session says why and waits for a
// key before it returns. Only where the context has the kana mode (the
// text's composition, not a prompt's own).
std::optional<PromptText> ask_and_register_word(InputContext& context, SjisSpan reading);

// F6 in a composition: a word registered for the whole kana goes into the
// text followed by `trailing` (the pending romaji). True when it went in;
// false when nothing was registered (the caller shows its line again), also
// for a `trailing` longer than any pending romaji.
bool register_composed_word(InputContext& context, const std::uint8_t* trailing);

}  // namespace ruk

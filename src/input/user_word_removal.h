// Ctrl+X in a conversion: a word of the user dictionary can be taken out of
// it again (and out of user.dic).
#pragma once

namespace ruk {

struct InputContext;

enum class RemovalOutcome { not_offered, kept, removed };

// While the shown candidate (context.candidates) is a word of the user
// dictionary, asks on the status row whether to remove it. y removes it and
// leaves the offered line so that the next candidate asked for is the one
// after it; a removal not written to user.dic says why and waits for a key.
// Any other answer keeps it. A word of jisyo.dic is not offered: nothing
// happens.
RemovalOutcome offer_user_word_removal(InputContext& context);

}  // namespace ruk

/*
 * Turns the result of loading or changing user.dic into text for the status row. Each of the two
 * public functions switches on its result's enum and joins Shift-JIS pieces from input_texts.h
 * into a string. An empty string means there is nothing to tell.
 */
#include "input/user_dictionary_notice.h"

#include <string_view>

#include "input_texts.h"

namespace ruk {

namespace {

template <std::size_t N>
std::string_view text(const std::uint8_t (&bytes)[N]) {
    // The array's last byte, the zero that ends the text, is left out, so that joined pieces have
    // no zero between them.
    return {reinterpret_cast<const char*>(bytes), N - 1};
}

std::string line_note(int line_number, std::string_view problem) {
    std::string note(text(texts::UserDicLineOpen));
    note += std::to_string(line_number);
    note += problem;
    return note;
}

}  // namespace

std::string user_dictionary_start_note(const UserDictionaryCheck& check) {
    switch (check.problem) {
        case UserDictionaryProblem::none: return {};
        case UserDictionaryProblem::unreadable: return std::string(text(texts::UserDicUnreadable));
        case UserDictionaryProblem::too_large: return std::string(text(texts::UserDicTooLarge));
        case UserDictionaryProblem::not_shift_jis:
            return line_note(check.line_number, text(texts::UserDicNotShiftJis));
        case UserDictionaryProblem::bad_line:
            return line_note(check.line_number, text(texts::UserDicBadLine));
        case UserDictionaryProblem::long_line:
            return line_note(check.line_number, text(texts::UserDicLongLine));
    }
    // Reached only by a value that is no enumerator, since each case above returns; without a
    // default label a compiler can warn about a new enumerator left out.
    return {};
}

std::string user_update_message(const UserUpdate& update) {
    switch (update.outcome) {
        case UserUpdateOutcome::written:
        case UserUpdateOutcome::unchanged: return {};
        case UserUpdateOutcome::line_too_long: return std::string(text(texts::UserDicLineTooLong));
        case UserUpdateOutcome::not_kept: return std::string(text(texts::UserDicNotKept));
        case UserUpdateOutcome::damaged: return std::string(text(texts::UserDicDamagedNotSaved));
        case UserUpdateOutcome::too_large: return std::string(text(texts::UserDicTooLargeNotSaved));
        case UserUpdateOutcome::dictionary_busy:
            return std::string(text(texts::UserDicBusyNotSaved));
        // The one outcome whose `error` is shown: its short reason goes between the opening and
        // closing texts.
        case UserUpdateOutcome::write_failed: {
            std::string message(text(texts::UserDicWriteFailed));
            message += update.error.short_reason();
            message += text(texts::UserDicReasonClose);
            return message;
        }
    }
    return {};
}

}  // namespace ruk

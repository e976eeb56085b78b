// The writer's own words: the lines of user.dic, in the dictionary's line
// format ("reading /word/word/"), held whole in memory in reading order. Pure:
// file bytes in, file bytes out; reading and rewriting the file is
// user_dictionary_file.h's job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "input/dictionary_window.h"

namespace ruk {

using SjisSpan = std::span<const std::uint8_t>;

// user.dic is read whole; a larger file is not used, and a change that would
// take it past this is not written.
inline constexpr std::size_t UserDictionaryMaxBytes = 65536;
// A line with its CR LF fits the conversion's line buffer with its NUL.
inline constexpr std::size_t UserLineMaxBytes = LineBufferSize - 3;

// Why a user.dic cannot be used, and the line (counted from 1) that shows it.
enum class UserDictionaryProblem : std::uint8_t {
    none,
    unreadable,     // there, but not a regular file that can be read
    too_large,      // over UserDictionaryMaxBytes
    not_shift_jis,  // a byte that is no Shift-JIS character (control bytes too)
    bad_line,       // not "reading /word/.../": no " /", an empty reading or word
    long_line,      // over UserLineMaxBytes
};

struct UserDictionaryCheck {
    UserDictionaryProblem problem = UserDictionaryProblem::none;
    int line_number = 0;  // for the problems of one line
    bool ok() const { return problem == UserDictionaryProblem::none; }
};

// What an edit did.
enum class UserEditOutcome : std::uint8_t { changed, unchanged, line_too_long };

class UserDictionary {
  public:
    // One line: "reading /word/.../" without its line end.
    struct Line {
        std::vector<std::uint8_t> bytes;
        std::size_t reading_bytes = 0;
        SjisSpan reading() const { return SjisSpan(bytes).first(reading_bytes); }
    };

    // Takes the lines of a whole file (CR LF or LF line ends, blank lines
    // skipped), sorted by reading; lines of one reading keep their order.
    // On a problem the dictionary is left empty.
    UserDictionaryCheck parse(SjisSpan file);
    // The file: every line followed by CR LF.
    std::vector<std::uint8_t> file_bytes() const;
    std::size_t file_size_bytes() const;
    bool empty() const { return lines_.empty(); }

    // The rank-th line (from 0) of this reading; nullptr when it has fewer.
    const Line* find(SjisSpan reading, int rank) const;

    // The word first on the reading's first line: moved there when the line
    // holds it, else put in front; a reading without a line gets a new one.
    UserEditOutcome add_word(SjisSpan reading, SjisSpan word);
    // The word moved to the front of the first line of the reading that holds it.
    UserEditOutcome move_to_front(SjisSpan reading, SjisSpan word);
    // The word taken out of the first line of the reading that holds it; a
    // line left without words goes.
    UserEditOutcome remove_word(SjisSpan reading, SjisSpan word);

  private:
    // The index of the reading's first line, or of the line it would come before.
    std::size_t first_of(SjisSpan reading) const;
    // The index of the first line of the reading that holds `word`, its
    // words and the word's place among them; lines_.size() when none does.
    std::size_t holding(SjisSpan reading, SjisSpan word, std::vector<SjisSpan>& words,
                        int& at) const;

    std::vector<Line> lines_;  // sorted by reading (unsigned bytes)
};

// Whether a word can stand between two slashes of a line: one or more
// Shift-JIS characters, none of them a slash or a control byte.
bool is_valid_user_word(SjisSpan word);
// Whether a reading can begin a line: the same, and no space.
bool is_valid_user_reading(SjisSpan reading);

}  // namespace ruk

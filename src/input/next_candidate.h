// The candidates of a reading one by one: from the first of its line, on to
// the next (into the following line while it holds the same reading), or
// back to the previous one in the same line. The reading's lines of user.dic
// come first, as if they stood before its first line of jisyo.dic.
#pragma once

#include <cstdint>

#include "input/dictionary_window.h"

namespace ruk {

struct Dictionary;

enum class LookupMode : std::uint8_t { next = 0, first = 1, previous = 2 };

// A candidate lies inside one line, so it never needs more room than a line.
inline constexpr int CandidateSize = LineBufferSize;

// What next_candidate keeps between calls; learning reads it too.
struct CandidateState {
    DictLine candidate_line;                     // CandidateLine: the line offered
    std::int32_t candidate_line_offset = -1;     // where it was read in jisyo.dic
    int candidate_pos = 0;                       // first byte of the current candidate
    std::int32_t next_line_offset = 0;           // the line after candidate_line
    std::uint8_t candidate[CandidateSize] = {};  // Candidate, NUL-terminated
    // candidate_line is a copy of the user dictionary's line of this rank
    // (from 0) among the reading's lines, with CR LF after it.
    bool from_user = false;
    int user_rank = 0;
};

// The candidate asked for, in state.candidate, or nullptr when there is none.
// first: the first candidate of the reading's first line (its first line of
// the user dictionary, else the one found with find_reading). next: the one after the current one,
// crossing into the next line only when it begins with the reading and a space (from the reading's
// last line of the user dictionary on to its first of jisyo.dic). previous: the one
// before the current one in the same line, the current one when it is first.
const std::uint8_t* next_candidate(Dictionary& dictionary, CandidateState& state,
                                   const std::uint8_t* reading, LookupMode mode);

// After other lookups (a prompt's conversion) have moved the window: the
// range of the reading's first character held again, and the CandidateLine
// as the line the window read last, so that next goes on from it and
// learning finds it.
void resume_candidates(Dictionary& dictionary, CandidateState& state, const std::uint8_t* reading);

// The current candidate, a word of the user dictionary just taken out of it,
// taken out of the CandidateLine too: next then gives the one after it (on
// the reading's next line when it was the last of its line).
void drop_current_candidate(CandidateState& state);

}  // namespace ruk

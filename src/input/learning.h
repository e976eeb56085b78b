// Learning: the committed candidate moves to the front of its dictionary
// line, in the window always and in jisyo.dic when learning is on. The line
// keeps its length, so no other byte of the file moves.
#pragma once

#include <cstdint>

namespace ruk {

struct Dictionary;
struct CandidateState;

// Moves `candidate` to the front of state.candidate_line when it stands
// there as a whole candidate (a slash on each side), copies the line into
// the window and, with learning_mode on, writes it back. Nothing happens when
// it is not found or the line is no longer the one the window read last.
void learn_candidate(Dictionary& dictionary, CandidateState& state, const std::uint8_t* candidate,
                     bool learning_mode);

// Writes `count` bytes of the window from last_line_offset back to the same
// offset of jisyo.dic and flushes them. A failed write is not reported.
void write_back_line(Dictionary& dictionary, int count);

}  // namespace ruk

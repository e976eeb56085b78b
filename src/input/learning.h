// Learning: the committed candidate moves to the front of its dictionary
// line, in the window always and in jisyo.dic when learning is on. The line
// keeps its length, so no other byte of the file moves. A word of user.dic
// moves to the front of its line there, in the same way.
#pragma once

#include <cstdint>

namespace ruk {

class DosFiles;
struct Dictionary;
struct DictLine;
struct CandidateState;

// Moves `candidate` to the front of state.candidate_line when it stands
// there as a whole candidate (a slash on each side), with learning_mode on
// writes it back, and copies the line into the window. Nothing happens when
// it is not found or the line is no longer the one the window read last.
// A line of the user dictionary is changed there instead, and with
// learning_mode on rewritten in user.dic (user_dictionary_file.h). When
// another program keeps jisyo.dic locked past the wait (dictionary_lock.h),
// nothing is learned and dictionary.learning_given_up is set.
void learn_candidate(Dictionary& dictionary, const DosFiles& files, CandidateState& state,
                     const std::uint8_t* candidate, bool learning_mode);

// Writes the learning back into jisyo.dic at `offset`, where `line` was read.
// Other editors may have reordered that line since, so under a lock on the
// file the line is read again as it now stands, `candidate` moved to its
// front there and the line written in one call; `line` then holds it.
// Nothing is written when the line there is no longer that reading's line of
// that length, the candidate is not in it, or a read or write fails
// (not_written), nor when the lock was not had (given_up). A pending copy of
// the user's own pair is made first (own_dictionary_copy.h).
enum class WriteBack { written, not_written, given_up };
WriteBack write_back_line(Dictionary& dictionary, const DosFiles& files, std::int32_t offset,
                          DictLine& line, const std::uint8_t* candidate);

}  // namespace ruk

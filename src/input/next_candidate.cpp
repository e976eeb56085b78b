#include "input/next_candidate.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "input/dictionary.h"
#include "input/find_reading.h"

namespace ruk {

namespace {

// Copies the candidate at candidate_pos into Candidate; nullptr when no slash
// closes it (a line cut short, or no more candidates).
const std::uint8_t* copy_candidate(CandidateState& state) {
    int end = find_slash(state.candidate_line, state.candidate_pos);
    if (end == -1) return nullptr;
    auto count = static_cast<std::size_t>(end - state.candidate_pos);
    std::memcpy(state.candidate, state.candidate_line.bytes + state.candidate_pos, count);
    state.candidate[count] = 0;
    return state.candidate;
}

bool begins_with_reading(const DictLine& line, const std::uint8_t* reading) {
    auto length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(reading)));
    return line.length > length &&
           std::memcmp(line.bytes, reading, static_cast<std::size_t>(length)) == 0 &&
           line.bytes[length] == ' ';
}

SjisSpan span_of(const std::uint8_t* reading) {
    return {reading, std::strlen(reinterpret_cast<const char*>(reading))};
}

// The reading's user line of this rank into the CandidateLine, as a line of
// jisyo.dic would stand there; false when the reading has no such line.
bool take_user_line(const UserDictionary& user, CandidateState& state, const std::uint8_t* reading,
                    int rank) {
    const UserDictionary::Line* found = user.find(span_of(reading), rank);
    if (!found) return false;
    // parse and the edits keep a line within UserLineMaxBytes.
    const std::size_t count = std::min(found->bytes.size(), UserLineMaxBytes);
    DictLine& line = state.candidate_line;
    std::memcpy(line.bytes, found->bytes.data(), count);
    line.bytes[count] = '\r';
    line.bytes[count + 1] = '\n';
    line.bytes[count + 2] = 0;
    line.length = static_cast<int>(count + 2);
    state.from_user = true;
    state.user_rank = rank;
    state.candidate_pos = 0;
    return true;
}

// True when one of the reading's user lines holds the word. A word of
// jisyo.dic that the writer has also registered is offered once, in its
// user line's place. A slash is never a trail byte, so "/word/" matches only
// a whole word.
bool registered_by_user(const UserDictionary& user, const std::uint8_t* reading,
                        const std::uint8_t* word) {
    const std::size_t length = std::strlen(reinterpret_cast<const char*>(word));
    for (int rank = 0;; ++rank) {
        const UserDictionary::Line* found = user.find(span_of(reading), rank);
        if (!found) return false;
        const std::vector<std::uint8_t>& bytes = found->bytes;
        for (std::size_t i = found->reading_bytes; i + length + 2 <= bytes.size(); ++i)
            if (bytes[i] == '/' && bytes[i + length + 1] == '/' &&
                std::memcmp(bytes.data() + i + 1, word, length) == 0)
                return true;
    }
}

// The candidate at candidate_pos, unless it is a word of jisyo.dic that a
// user line of the reading holds too.
bool offered(const Dictionary& dictionary, const CandidateState& state,
             const std::uint8_t* reading) {
    return state.from_user || !registered_by_user(dictionary.user, reading, state.candidate);
}

const std::uint8_t* step_forward(Dictionary& dictionary, CandidateState& state,
                                 const std::uint8_t* reading);

// The first candidate of the reading's first line of jisyo.dic.
const std::uint8_t* first_in_dictionary(Dictionary& dictionary, CandidateState& state,
                                        const std::uint8_t* reading) {
    DictLine& line = state.candidate_line;
    state.from_user = false;
    std::int32_t offset = find_reading(dictionary, reading);
    if (offset == -1) return nullptr;
    std::int32_t after = dictionary.window.read_line_at(line, offset);
    if (after == -1) return nullptr;
    state.candidate_line_offset = offset;
    state.next_line_offset = after;
    int slash = find_slash(line, 0);
    if (slash == -1) return nullptr;
    state.candidate_pos = slash + 1;
    const std::uint8_t* candidate = copy_candidate(state);
    if (!candidate || offered(dictionary, state, reading)) return candidate;
    return step_forward(dictionary, state, reading);
}

// From candidate_pos, past the slash that closes the current candidate, to
// the next candidate of the line, or on to the lines that follow while they
// hold the same reading.
const std::uint8_t* step_forward(Dictionary& dictionary, CandidateState& state,
                                 const std::uint8_t* reading) {
    DictionaryWindow& window = dictionary.window;
    for (;;) {
        int slash = find_slash(state.candidate_line, state.candidate_pos);
        state.candidate_pos = slash == -1 ? state.candidate_line.length : slash + 1;
        if (find_slash(state.candidate_line, state.candidate_pos) != -1) {
            const std::uint8_t* candidate = copy_candidate(state);
            if (!candidate || offered(dictionary, state, reading)) return candidate;
            continue;
        }
        if (state.from_user) {
            if (take_user_line(dictionary.user, state, reading, state.user_rank + 1)) continue;
            return first_in_dictionary(dictionary, state, reading);
        }
        std::int32_t offset = state.next_line_offset;
        std::int32_t after = window.read_line_at(state.candidate_line, offset);
        if (after == -1) return nullptr;  // the range of the first character ends here
        state.candidate_line_offset = offset;
        state.next_line_offset = after;
        if (!begins_with_reading(state.candidate_line, reading)) return nullptr;
        state.candidate_pos = 0;  // the slash after the reading's space comes next
    }
}

}  // namespace

const std::uint8_t* next_candidate(Dictionary& dictionary, CandidateState& state,
                                   const std::uint8_t* reading, LookupMode mode) {
    DictLine& line = state.candidate_line;
    switch (mode) {
        case LookupMode::first:
            if (take_user_line(dictionary.user, state, reading, 0))
                return step_forward(dictionary, state, reading);
            return first_in_dictionary(dictionary, state, reading);
        case LookupMode::next: return step_forward(dictionary, state, reading);
        case LookupMode::previous: {
            // The byte before the opening slash is the reading's space when
            // the current candidate is the first of its line.
            // Words the user lines hold too are passed over; with none
            // before it, the current candidate stays.
            const int current = state.candidate_pos;
            for (;;) {
                int pos = state.candidate_pos;
                int slash = pos - 2;
                if (pos >= 2 && line.bytes[pos - 2] != ' ')
                    while (slash >= 0 && line.bytes[slash] != '/') --slash;
                if (pos < 2 || line.bytes[pos - 2] == ' ' || slash < 0) {
                    state.candidate_pos = current;
                    return copy_candidate(state);
                }
                state.candidate_pos = slash + 1;
                const std::uint8_t* candidate = copy_candidate(state);
                if (!candidate || offered(dictionary, state, reading)) return candidate;
            }
        }
    }
    return nullptr;
}

void resume_candidates(Dictionary& dictionary, CandidateState& state, const std::uint8_t* reading) {
    // A user line is a copy of its own; the window is read again only when
    // next crosses into jisyo.dic, through find_reading.
    if (state.from_user) return;
    (void)find_reading(dictionary, reading);
    DictLine again;
    (void)dictionary.window.read_line_at(again, state.candidate_line_offset);
}

void drop_current_candidate(CandidateState& state) {
    DictLine& line = state.candidate_line;
    const int pos = state.candidate_pos;
    const int end = find_slash(line, pos);
    if (pos < 1 || end == -1) return;
    // The word and its closing slash go; the line's NUL moves with the rest.
    const int removed = end + 1 - pos;
    std::memmove(line.bytes + pos, line.bytes + end + 1,
                 static_cast<std::size_t>(line.length + 1 - (end + 1)));
    line.length -= removed;
    // Next begins at the opening slash, which now opens the word after it.
    state.candidate_pos = pos - 1;
    // A line left without words has gone from the user dictionary: the
    // reading's next line there has taken its rank.
    if (state.from_user && find_slash(line, pos) == -1 && line.bytes[pos - 2] == ' ')
        --state.user_rank;
}

}  // namespace ruk

#include "input/next_candidate.h"

#include <cstring>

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

// From candidate_pos, past the slash that closes the current candidate, to
// the next candidate of the line, or on to the lines that follow while they
// hold the same reading.
const std::uint8_t* step_forward(DictionaryWindow& window, CandidateState& state,
                                 const std::uint8_t* reading) {
    for (;;) {
        int slash = find_slash(state.candidate_line, state.candidate_pos);
        state.candidate_pos = slash == -1 ? state.candidate_line.length : slash + 1;
        if (find_slash(state.candidate_line, state.candidate_pos) != -1)
            return copy_candidate(state);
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
        case LookupMode::first: {
            std::int32_t offset = find_reading(dictionary, reading);
            if (offset == -1) return nullptr;
            std::int32_t after = dictionary.window.read_line_at(line, offset);
            if (after == -1) return nullptr;
            state.candidate_line_offset = offset;
            state.next_line_offset = after;
            int slash = find_slash(line, 0);
            if (slash == -1) return nullptr;
            state.candidate_pos = slash + 1;
            return copy_candidate(state);
        }
        case LookupMode::next: return step_forward(dictionary.window, state, reading);
        case LookupMode::previous: {
            // The byte before the opening slash is the reading's space when
            // the current candidate is the first of its line.
            int pos = state.candidate_pos;
            if (pos < 2 || line.bytes[pos - 2] == ' ') return state.candidate;
            int slash = pos - 2;
            while (slash >= 0 && line.bytes[slash] != '/') --slash;
            if (slash < 0) return state.candidate;
            state.candidate_pos = slash + 1;
            return copy_candidate(state);
        }
    }
    return nullptr;
}

}  // namespace ruk

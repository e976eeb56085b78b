#include "input/learning.h"

#include <cstring>

#include "input/dictionary.h"
#include "input/next_candidate.h"

namespace ruk {

namespace {

// The offset of the slash that opens `candidate` as a whole candidate at or
// after `from`; -1 when it stands nowhere between two slashes.
int find_whole_candidate(const DictLine& line, int from, const std::uint8_t* candidate, int length) {
    for (int i = from; i + length + 1 < line.length; ++i) {
        if (line.bytes[i] != '/' || line.bytes[i + length + 1] != '/') continue;
        if (std::memcmp(line.bytes + i + 1, candidate, static_cast<std::size_t>(length)) == 0) return i;
    }
    return -1;
}

}  // namespace

void learn_candidate(Dictionary& dictionary, CandidateState& state, const std::uint8_t* candidate,
                     bool learning_mode) {
    DictLine& line = state.candidate_line;
    DictionaryWindow& window = dictionary.window;
    // Only the line the candidate came from may be rewritten, and only where
    // the window still holds it.
    if (state.candidate_line_offset != window.last_line_offset) return;
    std::uint8_t* held = window.held(window.last_line_offset, line.length);
    if (!held) return;

    const auto length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(candidate)));
    int front = -1;  // the slash after the reading's space
    for (int i = 0; i < line.length && front == -1; ++i)
        if (line.bytes[i] == '/') front = i;
    if (front == -1 || length == 0) return;
    int opening = find_whole_candidate(line, front, candidate, length);
    if (opening == -1) return;

    // The candidates before it move up by its length and a slash; it takes
    // their place. Bytes are only reordered, so the line keeps its length.
    // A candidate that is already first leaves the line as it is.
    if (opening > front) {
        std::uint8_t chosen[CandidateSize];
        std::memcpy(chosen, line.bytes + opening + 1, static_cast<std::size_t>(length));
        std::memmove(line.bytes + front + 1 + length + 1, line.bytes + front + 1,
                     static_cast<std::size_t>(opening - front - 1));
        std::memcpy(line.bytes + front + 1, chosen, static_cast<std::size_t>(length));
        line.bytes[front + 1 + length] = '/';
    }

    std::memcpy(held, line.bytes, static_cast<std::size_t>(line.length));
    if (learning_mode) write_back_line(dictionary, line.length);
}

void write_back_line(Dictionary& dictionary, int count) {
    (void)dictionary.window.write_held(dictionary.window.last_line_offset, count);
}

}  // namespace ruk

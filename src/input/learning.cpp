#include "input/learning.h"

#include <cstring>

#include "input/dictionary.h"
#include "input/dictionary_lock.h"
#include "input/next_candidate.h"
#include "input/own_dictionary_copy.h"
#include "input/user_dictionary_file.h"
#include "platform/shared_file.h"

namespace ruk {

namespace {

// The offset of the slash that opens `candidate` as a whole candidate at or
// after `from`; -1 when it stands nowhere between two slashes.
int find_whole_candidate(const DictLine& line, int from, const std::uint8_t* candidate,
                         int length) {
    for (int i = from; i + length + 1 < line.length; ++i) {
        if (line.bytes[i] != '/' || line.bytes[i + length + 1] != '/') continue;
        if (std::memcmp(line.bytes + i + 1, candidate, static_cast<std::size_t>(length)) == 0)
            return i;
    }
    return -1;
}

// Moves `candidate` to the front of the line's candidates; false when it does
// not stand there as a whole candidate. The candidates before it move up by
// its length and a slash and it takes their place: bytes are only
// reordered, so the line keeps its length. One already first changes nothing.
bool move_to_front(DictLine& line, const std::uint8_t* candidate, int length) {
    // The first slash is the one after the reading's space.
    int front = find_slash(line);
    if (front == -1 || length == 0) return false;
    int opening = find_whole_candidate(line, front, candidate, length);
    if (opening == -1) return false;
    if (opening > front) {
        std::uint8_t chosen[CandidateSize];
        std::memcpy(chosen, line.bytes + opening + 1, static_cast<std::size_t>(length));
        std::memmove(line.bytes + front + 1 + length + 1, line.bytes + front + 1,
                     static_cast<std::size_t>(opening - front - 1));
        std::memcpy(line.bytes + front + 1, chosen, static_cast<std::size_t>(length));
        line.bytes[front + 1 + length] = '/';
    }
    return true;
}

// Whether `found` is still the line `expected` was: the same reading up to
// its first slash, and its line end (or none) where the expected one has it.
bool is_same_line(const DictLine& found, const DictLine& expected) {
    int front = find_slash(expected);
    if (front == -1 || found.length != expected.length) return false;
    if (std::memcmp(found.bytes, expected.bytes, static_cast<std::size_t>(front + 1)) != 0)
        return false;
    const bool ends_line = expected.bytes[expected.length - 1] == '\n';
    const void* newline = std::memchr(found.bytes, '\n', static_cast<std::size_t>(found.length));
    return ends_line ? newline == found.bytes + found.length - 1 : newline == nullptr;
}

// A word of user.dic: the reading is what stands before the line's space.
void learn_user_candidate(Dictionary& dictionary, const DosFiles& files, CandidateState& state,
                          const std::uint8_t* candidate, bool learning_mode) {
    DictLine& line = state.candidate_line;
    const auto length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(candidate)));
    const int front = find_slash(line);
    if (front < 2 || !move_to_front(line, candidate, length)) return;
    const UserEdit edit{UserEdit::Kind::move_to_front,
                        SjisSpan(line.bytes, static_cast<std::size_t>(front - 1)),
                        SjisSpan(candidate, static_cast<std::size_t>(length))};
    if (learning_mode) {
        if (update_user_dictionary(dictionary, files, edit).outcome ==
            UserUpdateOutcome::dictionary_busy)
            dictionary.learning_given_up = true;
    } else
        (void)dictionary.user.move_to_front(edit.reading, edit.word);
}

}  // namespace

void learn_candidate(Dictionary& dictionary, const DosFiles& files, CandidateState& state,
                     const std::uint8_t* candidate, bool learning_mode) {
    if (state.from_user) {
        learn_user_candidate(dictionary, files, state, candidate, learning_mode);
        return;
    }
    DictLine& line = state.candidate_line;
    DictionaryWindow& window = dictionary.window;
    // Only the line the candidate came from may be rewritten, and only where
    // the window still holds it.
    if (state.candidate_line_offset != window.last_line_offset) return;
    std::uint8_t* held = window.held(window.last_line_offset, line.length);
    if (!held) return;
    const auto length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(candidate)));
    const int front = find_slash(line);
    const bool first_already =
        front != -1 && find_whole_candidate(line, front, candidate, length) == front;
    if (!move_to_front(line, candidate, length)) return;
    // While the installed file is read (the user's copy not made yet), the
    // first candidate is first in the file too: there is nothing to write,
    // and no copy to make for it.
    const bool unchanged_installed = first_already && dictionary.pending_copy;
    if (learning_mode && !unchanged_installed &&
        write_back_line(dictionary, files, window.last_line_offset, line, candidate) ==
            WriteBack::given_up) {
        // The window keeps the file's order, as the next session finds it.
        dictionary.learning_given_up = true;
        return;
    }
    std::memcpy(held, line.bytes, static_cast<std::size_t>(line.length));
    // Without a file to learn in, the session's copy keeps what was learnt.
    if (learning_mode) (void)window.keep_held(window.last_line_offset, line.length);
}

WriteBack write_back_line(Dictionary& dictionary, const DosFiles& files, std::int32_t offset,
                          DictLine& line, const std::uint8_t* candidate) {
    make_pending_own_copy(dictionary, files);
    std::FILE* file = dictionary.window.candidate_file();
    if (!file || line.length <= 0) return WriteBack::not_written;
    const DictionaryLock lock(dictionary.window);
    if (lock.given_up()) return WriteBack::given_up;
    DictLine on_disk;
    const auto count = static_cast<std::size_t>(line.length);
    if (read_at(file, offset, on_disk.bytes, count) != static_cast<long>(count))
        return WriteBack::not_written;
    on_disk.length = line.length;
    if (!is_same_line(on_disk, line)) return WriteBack::not_written;
    const auto length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(candidate)));
    if (!move_to_front(on_disk, candidate, length)) return WriteBack::not_written;
    if (!write_at(file, offset, on_disk.bytes, count)) return WriteBack::not_written;
    line = on_disk;
    return WriteBack::written;
}

}  // namespace ruk

#include "input/dictionary_window.h"

#include <algorithm>
#include <new>

#include "platform/shared_file.h"

namespace ruk {

DictionaryWindow::~DictionaryWindow() {
    if (file_) std::fclose(file_);
}

void DictionaryWindow::attach(std::FILE* candidate_file) {
    if (file_) std::fclose(file_);
    in_memory_ = false;
    memory_copy_.clear();
    file_ = candidate_file;
    // The window is the only buffer: a load reads what the file holds at
    // that moment, and a write goes straight out.
    if (file_) std::setvbuf(file_, nullptr, _IONBF, 0);
}

bool DictionaryWindow::attach_copy(std::FILE* candidate_file) {
    attach(nullptr);
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, candidate_file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    const bool read = std::ferror(candidate_file) == 0;
    std::fclose(candidate_file);
    if (!read) return false;
    memory_copy_ = std::move(bytes);
    in_memory_ = true;
    return true;
}

bool DictionaryWindow::hold_in_memory() {
    std::FILE* file = file_;
    file_ = nullptr;
    if (!file) return false;
    std::rewind(file);
    return attach_copy(file);
}

bool DictionaryWindow::reserve() {
    bytes_.reset(new (std::nothrow) std::uint8_t[WindowSize]);
    return bytes_ != nullptr;
}

void DictionaryWindow::load_window(std::int32_t start, std::int32_t end) {
    if (window_start == start && window_end == end) return;
    std::size_t got = 0;
    std::int32_t wanted = end - start;
    const bool fits = bytes_ && start >= 0 && wanted > 0 && wanted <= WindowSize;
    if (fits && in_memory_ && static_cast<std::size_t>(start) < memory_copy_.size()) {
        got = std::min(static_cast<std::size_t>(wanted),
                       memory_copy_.size() - static_cast<std::size_t>(start));
        std::copy_n(memory_copy_.begin() + start, got, bytes_.get());
    } else if (fits && file_) {
        // Shared with other readers; never in the middle of another editor's
        // write-back of a line. When another program keeps the file locked
        // past the wait, it is read all the same: the conversion goes on, and
        // a line that comes in half written is only shown, never written back
        // (learning reads it again under its own lock).
        FileLock lock(file_, FileLock::Kind::shared, FileLock::Wait::not_at_all);
        (void)wait_for_lock(lock, lock_wait);
        long read = read_at(file_, start, bytes_.get(), static_cast<std::size_t>(wanted));
        got = read > 0 ? static_cast<std::size_t>(read) : 0;
    }
    // The window claims only the bytes that came in: stale bytes of another
    // range must never be compared as these lines, nor written back over them.
    window_start = start;
    window_end = start + static_cast<std::int32_t>(got);
}

int DictionaryWindow::read_dict_char() {
    if (read_pos >= window_end || read_pos < window_start) return -1;
    return bytes_[static_cast<std::size_t>(read_pos++ - window_start)];
}

bool DictionaryWindow::read_dict_line(DictLine& line) {
    if (read_pos >= window_end || read_pos < window_start) return false;
    last_line_offset = read_pos;
    int length = 0;
    for (;;) {
        int c = read_dict_char();
        if (c == -1) break;
        // The rest of an over-long line is passed over, so that read_pos
        // still ends at the start of the next line.
        if (length < LineBufferSize - 1) line.bytes[length++] = static_cast<std::uint8_t>(c);
        if (c == '\n') break;
    }
    line.bytes[length] = 0;
    line.length = length;
    return true;
}

std::int32_t DictionaryWindow::read_line_at(DictLine& line, std::int32_t offset) {
    read_pos = offset;
    if (!read_dict_line(line)) return -1;
    return read_pos;
}

std::uint8_t* DictionaryWindow::held(std::int32_t offset, int count) {
    if (!bytes_ || count < 0 || offset < window_start || offset > window_end - count)
        return nullptr;
    return bytes_.get() + (offset - window_start);
}

bool DictionaryWindow::keep_held(std::int32_t offset, int count) {
    const std::uint8_t* bytes = held(offset, count);
    if (!bytes || !in_memory_) return false;
    // Held bytes lie inside what was loaded from the copy.
    std::copy_n(bytes, count, memory_copy_.begin() + offset);
    return true;
}

}  // namespace ruk

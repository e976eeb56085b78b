// The DictionaryWindow: the one range of jisyo.dic held in memory, and the
// line reader over it. The candidate file stays open, for reading and
// writing, as long as the window exists; a file that may not be written is
// held whole in memory instead, so that learning lasts the session.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "input/dictionary_lock.h"

namespace ruk {

inline constexpr std::int32_t WindowSize = 26624;  // the longest range, 0x6800
inline constexpr int LineBufferSize = 1024;        // the longest line with its NUL

// One line as read from the window: its bytes (the line end included) and a
// NUL. A line longer than the buffer keeps its first LineBufferSize - 1 bytes.
struct DictLine {
    std::uint8_t bytes[LineBufferSize] = {};
    int length = 0;  // bytes before the NUL
};

// The offset of the first slash of `line` at or after `from` (the slashes
// open and close its candidates); -1 when there is none.
inline int find_slash(const DictLine& line, int from = 0) {
    for (int i = from; i < line.length; ++i)
        if (line.bytes[i] == '/') return i;
    return -1;
}

class DictionaryWindow {
  public:
    DictionaryWindow() = default;
    ~DictionaryWindow();
    DictionaryWindow(const DictionaryWindow&) = delete;
    DictionaryWindow& operator=(const DictionaryWindow&) = delete;

    // Takes over the open candidate file; closes it when the window goes.
    void attach(std::FILE* candidate_file);
    // Reads the whole file into memory and closes it: loads then read that
    // copy and learning writes it, never a file. False when it cannot be read.
    bool attach_copy(std::FILE* candidate_file);
    // Reads the attached file whole into memory and closes it, as
    // attach_copy does; false when it cannot be read.
    bool hold_in_memory();
    // Whether learning is written back to a file (with the installed file
    // attached, the user's copy that is made at the first write).
    bool keeps_learning() const { return file_ != nullptr; }
    // Reserves the WindowSize bytes, left as they come (no range is held
    // yet, so none of them is read before a load fills it); false when
    // there is no memory.
    bool reserve();
    bool is_ready() const { return (file_ != nullptr || in_memory_) && bytes_ != nullptr; }

    // Holds bytes start up to end of jisyo.dic afterwards (end - start at
    // most WindowSize); nothing happens when that range is already held, so
    // changes made in it stay. A short read holds only what was read.
    void load_window(std::int32_t start, std::int32_t end);

    // The byte at read_pos, which then advances; -1 at window_end.
    int read_dict_char();
    // The line at read_pos into line (see DictLine), read_pos past its line
    // feed; false, line unchanged, when read_pos is at window_end.
    bool read_dict_line(DictLine& line);
    // read_dict_line from offset: the offset just past the line read, or -1
    // when offset is not inside the window.
    std::int32_t read_line_at(DictLine& line, std::int32_t offset);

    // The held bytes from file offset `offset` for `count` bytes; nullptr
    // unless all of them are in the window.
    std::uint8_t* held(std::int32_t offset, int count);
    // The open candidate file (unbuffered), for learning's write-back;
    // nullptr when the file is held in memory.
    std::FILE* candidate_file() const { return file_; }
    // Learning's write-back where the file is held in memory: count held
    // bytes from `offset` go into that copy. False with a file, or when they
    // are not held.
    bool keep_held(std::int32_t offset, int count);

    std::int32_t window_start = 0;      // file offset of the first byte held
    std::int32_t window_end = 0;        // just past the last byte held
    std::int32_t read_pos = 0;          // next byte the line reader takes
    std::int32_t last_line_offset = 0;  // where read_dict_line read last
    // How a lock another program holds on the file is waited for (the
    // editor gives its host and status row).
    LockWait lock_wait;

  private:
    std::FILE* file_ = nullptr;
    bool in_memory_ = false;
    std::vector<std::uint8_t> memory_copy_;  // the whole file, when in_memory_
    std::unique_ptr<std::uint8_t[]> bytes_;
};

}  // namespace ruk

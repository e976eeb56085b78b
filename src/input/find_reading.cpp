#include "input/find_reading.h"

#include <cstring>

#include "input/dictionary.h"

namespace ruk {

namespace {

// The first `length` bytes of the line against the reading, as unsigned
// bytes; a line that ends before them compares lower.
int compare_prefix(const DictLine& line, const std::uint8_t* reading, int length) {
    for (int i = 0; i < length; ++i) {
        if (i >= line.length) return -1;
        if (line.bytes[i] != reading[i]) return line.bytes[i] < reading[i] ? -1 : 1;
    }
    return 0;
}

bool is_line_of(const DictLine& line, const std::uint8_t* reading, int length) {
    return line.length > length &&
           std::memcmp(line.bytes, reading, static_cast<std::size_t>(length)) == 0 &&
           line.bytes[length] == ' ';
}

// Puts read_pos on the first line that begins at or after `from`, looking no
// further than `limit`. The byte before `from` is examined too, so a line
// that begins exactly at `from` is not passed over; the range's first byte
// always begins a line.
void go_to_line_at_or_after(DictionaryWindow& window, std::int32_t from, std::int32_t limit) {
    if (from <= window.window_start) {
        window.read_pos = from;
        return;
    }
    window.read_pos = from - 1;
    while (window.read_pos < limit) {
        int c = window.read_dict_char();
        if (c == -1 || c == '\n') break;
    }
}

}  // namespace

// The lines of a range are sorted, so the lines whose first bytes are not
// below the reading form a tail of the range, and the line wanted is the
// first of that tail. The bisection keeps it among the lines that begin in
// [lo, hi) and the first line that begins at or after hi; the scan reads
// exactly those. Two details keep every line reachable: the line compared at
// a midpoint is the first one that begins at or after it (not after it), and
// a midpoint past the last line start below hi counts as "not below", so the
// last line of a range is still scanned. The scan passes over the tail of a
// line cut by lo: a line's tail can look like another reading.
std::int32_t find_reading(Dictionary& dictionary, const std::uint8_t* reading) {
    const int length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(reading)));
    if (length == 0) return -1;
    const std::uint8_t second = length >= 2 ? reading[1] : 0;
    const auto key = static_cast<std::uint16_t>(reading[0] << 8 | second);
    const int record = find_index_record(dictionary.index, key);
    if (record == -1) return -1;

    std::int32_t lo = dictionary.index.records[static_cast<std::size_t>(record)].dic_offset;
    std::int32_t hi = dictionary.index.records[static_cast<std::size_t>(record) + 1].dic_offset;
    if (hi <= lo) return -1;
    DictionaryWindow& window = dictionary.window;
    window.load_window(lo, hi);
    if (window.window_end < hi) hi = window.window_end;  // a short read holds fewer lines
    DictLine& line = dictionary.search_line;

    std::int32_t mid = lo;
    for (;;) {
        go_to_line_at_or_after(window, mid, hi);
        bool not_below = true;
        if (window.read_pos < hi && window.read_dict_line(line))
            not_below = compare_prefix(line, reading, length) >= 0;
        if (not_below)
            hi = mid;
        else
            lo = mid;
        mid = lo + (hi - lo) / 2;
        if (hi - lo < ScanSpanBytes) break;
    }

    go_to_line_at_or_after(window, lo, window.window_end);
    for (;;) {
        std::int32_t p = window.read_pos;
        if (!window.read_dict_line(line)) return -1;
        if (is_line_of(line, reading, length)) return p;
        if (p >= hi) return -1;
    }
}

}  // namespace ruk

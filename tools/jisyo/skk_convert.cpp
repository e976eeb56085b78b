/*
 * Turns EUC-JP dictionary text into Shift-JIS entries, and checks a finished dictionary and index
 * byte by byte. On the way in, each line is split, its reading is tested while still EUC-JP, and
 * its candidates are stripped, filtered and converted one at a time. The check goes the other way:
 * it starts from the raw index records, follows their offsets into the dictionary and tests every
 * line it reaches there. The two halves keep no state between calls and meet only in small byte
 * helpers. The tool parses every source before building, and runs the check on the built bytes
 * before it writes them.
 */
#include "skk_convert.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace ruk::jisyo {

namespace {

// The cast matters because plain char may be signed, and 0xA4 would then compare as negative. The
// index is not checked here, so callers test it against the size first.
std::uint8_t byte_at(std::string_view s, std::size_t i) {
    return static_cast<std::uint8_t>(s[i]);
}

bool is_lower(std::uint8_t b) {
    return b >= 'a' && b <= 'z';
}

// Splits on '\n' and drops a trailing '\r'.
template <typename F>
void for_each_line(std::string_view text, F&& f) {
    // Blank lines inside the text reach f as empty views, but a final '\n' produces no extra line.
    // A return inside f skips only the current line.
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line);
        pos = end + 1;
    }
}

// "(concat" matches, while "(" before a kanji does not, since an EUC-JP lead byte is not a
// lowercase letter.
bool is_lisp(std::string_view cand) {
    for (std::size_t i = 0; i + 1 < cand.size(); ++i) {
        if (cand[i] == '(' && is_lower(byte_at(cand, i + 1))) return true;
    }
    return false;
}

// EUC-JP hiragana ぁ..ん is 0xA4 0xA1..0xF3.
bool is_euc_reading(std::string_view r) {
    // The loop eats whole kana pairs, so what remains must be nothing or one lowercase letter. A4
    // AB 'k' stops at i = 2 of 3 and passes; a lone "k" has no kana and fails, as does a reading
    // with the long vowel mark, A1 BC.
    std::size_t i = 0;
    std::size_t kana = 0;
    while (i + 1 < r.size() && byte_at(r, i) == 0xA4 && byte_at(r, i + 1) >= 0xA1 &&
           byte_at(r, i + 1) <= 0xF3) {
        i += 2;
        ++kana;
    }
    if (kana == 0) return false;
    if (i == r.size()) return true;
    return i + 1 == r.size() && is_lower(byte_at(r, i));
}

// Goes from the highest byte down, so A0 82 read as two bytes gives 0x82A0. The caller ensures
// that pos + bytes stays inside s.
std::uint32_t get_le(std::string_view s, std::size_t pos, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | byte_at(s, pos + static_cast<std::size_t>(i));
    return v;
}

// Shift-JIS lead and trail bytes, for the candidate check.
bool is_sjis_lead(std::uint8_t b) {
    // The gap from 0xA0 to 0xDF holds the half-width katakana, which are single bytes and must not
    // swallow the byte after them.
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool is_sjis_trail(std::uint8_t b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

}  // namespace

// Needs at least two bytes. With the lead byte on top, numeric key order equals the byte order of
// the characters: 82 A0 gives 0x82A0.
std::uint16_t first_char_key(std::string_view reading) {
    return static_cast<std::uint16_t>(byte_at(reading, 0) << 8 | byte_at(reading, 1));
}

// Takes an EUC-JP byte pair and accepts only assigned cells. Rows 9 to 15 and 85 to 94 fall to the
// default and fail, so vendor characters placed there count as unencodable.
bool is_jis0208(std::uint8_t c1, std::uint8_t c2) {
    if (c1 < 0xA1 || c1 > 0xFE || c2 < 0xA1 || c2 > 0xFE) return false;
    const int row = c1 - 0xA0;
    const int cell = c2 - 0xA0;
    auto in = [cell](std::initializer_list<std::pair<int, int>> runs) {
        for (auto [lo, hi] : runs)
            if (cell >= lo && cell <= hi) return true;
        return false;
    };
    switch (row) {
        case 1: return true;
        case 2: return in({{1, 14}, {26, 33}, {42, 48}, {60, 74}, {82, 89}, {94, 94}});
        case 3: return in({{16, 25}, {33, 58}, {65, 90}});
        case 4: return cell <= 83;
        case 5: return cell <= 86;
        case 6: return in({{1, 24}, {33, 56}});
        case 7: return in({{1, 33}, {49, 81}});
        case 8: return cell <= 32;
        case 47: return cell <= 51;
        case 84: return cell <= 6;
        default: return row >= 16 && row <= 83;
    }
}

// All or nothing: one bad character discards the whole string. Spaces and control bytes are not
// copied as ASCII; they drop to the pair test and fail there.
std::optional<std::string> euc_to_sjis(std::string_view euc) {
    std::string out;
    out.reserve(euc.size());
    for (std::size_t i = 0; i < euc.size();) {
        const std::uint8_t b = byte_at(euc, i);
        if (b >= 0x21 && b <= 0x7E) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        if (i + 1 >= euc.size()) return std::nullopt;
        const std::uint8_t b2 = byte_at(euc, i + 1);
        if (b == 0x8E) {  // half-width katakana: one byte in Shift-JIS
            if (b2 < 0xA1 || b2 > 0xDF) return std::nullopt;
            out.push_back(static_cast<char>(b2));
            i += 2;
            continue;
        }
        if (!is_jis0208(b, b2)) return std::nullopt;
        const int j1 = b - 0x80;  // JIS 0x21..0x7E
        const int j2 = b2 - 0x80;
        // Two JIS rows share one lead byte. A4 A2 gives j1 = 0x24, j2 = 0x22, so s1 = 0x12 + 0x70
        // = 0x82. The larger offset past 0x5E jumps from 0x9F to 0xE0, over the half-width
        // katakana.
        const int s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
        // Odd rows take the lower trail bytes and even rows the upper: j2 = 0x22 gives 0x41 in an
        // odd row and 0xA0 in an even one. From 0x60 on, the extra one steps over 0x7F, which is
        // not a trail byte.
        const int s2 = (j1 & 1) ? j2 + (j2 >= 0x60 ? 0x20 : 0x1F) : j2 + 0x7E;
        out.push_back(static_cast<char>(s1));
        out.push_back(static_cast<char>(s2));
        i += 2;
    }
    return out;
}

// Accepts the same shape as is_euc_reading after conversion: A4 A1..F3 becomes 82 9F..F1.
bool is_sjis_reading(std::string_view r) {
    std::size_t i = 0;
    std::size_t kana = 0;
    while (i + 1 < r.size() && byte_at(r, i) == 0x82 && byte_at(r, i + 1) >= 0x9F &&
           byte_at(r, i + 1) <= 0xF1) {
        i += 2;
        ++kana;
    }
    if (kana == 0) return false;
    if (i == r.size()) return true;
    return i + 1 == r.size() && is_lower(byte_at(r, i));
}

// Each counted entry ends in exactly one of reading_rejected, left_empty or kept, so those three
// add up to entries.
std::vector<Entry> parse_skk(std::string_view euc_text, ParseStats& stats) {
    std::vector<Entry> entries;
    for_each_line(euc_text, [&](std::string_view line) {
        if (line.empty() || line[0] == ';') return;
        ++stats.entries;
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) {
            ++stats.reading_rejected;
            return;
        }
        const std::string_view reading = line.substr(0, space);
        if (!is_euc_reading(reading)) {
            ++stats.reading_rejected;
            return;
        }
        Entry entry;
        // The optional holds a value here: is_euc_reading let through only row 4 cells 1 to 83 and
        // a lowercase letter, all of which convert.
        entry.reading = *euc_to_sjis(reading);
        std::string_view rest = line.substr(space + 1);
        std::size_t pos = 0;
        while (pos < rest.size()) {
            std::size_t slash = rest.find('/', pos);
            if (slash == std::string_view::npos) slash = rest.size();
            std::string_view cand = rest.substr(pos, slash - pos);
            pos = slash + 1;
            // The annotation goes first: it is free text and may hold "(word)".
            // A Lisp candidate writes its own ';' as \073, so this cut never
            // falls inside one.
            cand = cand.substr(0, cand.find(';'));
            // Also skips, uncounted, the empty piece before the leading slash and a candidate that
            // was nothing but an annotation.
            if (cand.empty()) continue;
            if (is_lisp(cand)) {
                ++stats.dropped_lisp;
                continue;
            }
            // Must come before the conversion, which refuses spaces and tabs too and would have
            // them counted as unencodable.
            if (cand.find_first_of(" \t") != std::string_view::npos) {
                ++stats.dropped_space;
                continue;
            }
            std::optional<std::string> sjis = euc_to_sjis(cand);
            if (!sjis) {
                ++stats.dropped_unencodable;
                continue;
            }
            // The first occurrence keeps its position, because merge_sources derives a candidate's
            // place, and so its prior, from this order.
            if (std::find(entry.candidates.begin(), entry.candidates.end(), *sjis) ==
                entry.candidates.end())
                entry.candidates.push_back(std::move(*sjis));
        }
        if (entry.candidates.empty()) {
            ++stats.left_empty;
            return;
        }
        ++stats.kept;
        entries.push_back(std::move(entry));
    });
    return entries;
}

// An empty result means the pair passed. Once limit messages are held, checking goes on but
// further ones are dropped.
std::vector<std::string> check_jisyo(std::string_view dic, std::string_view idx,
                                     std::size_t limit) {
    std::vector<std::string> problems;
    auto problem = [&](std::string what) {
        if (problems.size() < limit) problems.push_back(std::move(what));
    };
    // Also guarantees at least one record, without which records - 1 below would wrap around.
    if (idx.size() % 6 != 0 || idx.size() < 6) {
        problem("jisyo.idx is " + std::to_string(idx.size()) +
                " bytes, not a whole number of 6-byte records");
        return problems;
    }
    const std::size_t records = idx.size() / 6;
    if (records > kMaxRecords)
        problem(std::to_string(records) + " index records, more than " +
                std::to_string(kMaxRecords));
    auto key_of = [&](std::size_t r) { return static_cast<std::uint16_t>(get_le(idx, r * 6, 2)); };
    // Read as signed 32-bit, so an offset of 2 GiB or more turns negative and fails the range
    // tests.
    auto offset_of = [&](std::size_t r) {
        return static_cast<std::int64_t>(static_cast<std::int32_t>(get_le(idx, r * 6 + 2, 4)));
    };
    const std::int64_t dic_size = static_cast<std::int64_t>(dic.size());
    // An empty dictionary passes: its only record is both first and terminator, with offset 0
    // equal to the size.
    if (offset_of(0) != 0) problem("first index record does not start at offset 0");
    if (offset_of(records - 1) != dic_size)
        problem("terminator offset " + std::to_string(offset_of(records - 1)) +
                " is not the size of jisyo.dic, " + std::to_string(dic_size));
    const std::uint16_t terminator = key_of(records - 1);

    for (std::size_t r = 0; r + 1 < records; ++r) {
        const std::string rec = "record " + std::to_string(r);
        const std::uint16_t key = key_of(r);
        const std::int64_t begin = offset_of(r);
        const std::int64_t end = offset_of(r + 1);
        // Skipping the record here keeps the substr below within dic.
        if (end <= begin || begin < 0 || end > dic_size) {
            problem(rec + ": offsets " + std::to_string(begin) + ".." + std::to_string(end) +
                    " do not ascend inside jisyo.dic");
            continue;
        }
        // r + 2 leaves the terminator out of the ordering, as its key need only differ from the
        // others. With three records, only the first two are compared.
        if (r + 2 < records && key_of(r + 1) <= key) problem(rec + ": keys do not ascend");
        if (key == terminator) problem(rec + ": has the terminator's key");
        if (end - begin > static_cast<std::int64_t>(kMaxGroupBytes))
            problem(rec + ": range of " + std::to_string(end - begin) + " bytes, more than " +
                    std::to_string(kMaxGroupBytes));
        const std::string_view range =
            dic.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
        // Starts afresh for each record, so line order is tested within a group and the key test
        // covers order between groups.
        std::string_view previous;
        std::size_t pos = 0;
        while (pos < range.size()) {
            const std::size_t at = static_cast<std::size_t>(begin) + pos;
            const std::string where = "line at offset " + std::to_string(at);
            std::size_t lf = range.find('\n', pos);
            if (lf == std::string_view::npos) {
                problem(where + ": no line end before the end of its range");
                break;
            }
            // Keeps the LF, so the length compared with kMaxLineBytes includes CR LF, just as
            // line_overhead counts it.
            const std::string_view line = range.substr(pos, lf + 1 - pos);
            pos = lf + 1;
            if (line.size() > kMaxLineBytes)
                problem(where + ": " + std::to_string(line.size()) + " bytes, more than " +
                        std::to_string(kMaxLineBytes));
            if (line.size() < 2 || line[line.size() - 2] != '\r') {
                problem(where + ": does not end with CR LF");
                continue;
            }
            const std::string_view body = line.substr(0, line.size() - 2);
            const std::size_t space = body.find(' ');
            const std::string_view reading = body.substr(0, space);
            // Passing this also ensures the two bytes that first_char_key reads next.
            if (space == std::string_view::npos || !is_sjis_reading(reading)) {
                problem(where + ": reading is not hiragana with an optional final letter");
                continue;
            }
            if (first_char_key(reading) != key) problem(where + ": reading outside its group");
            if (!previous.empty() && !(previous < line))
                problem(where + ": not in ascending byte order");
            previous = line;
            const std::string_view cands = body.substr(space + 1);
            if (cands.size() < 3 || cands.front() != '/' || cands.back() != '/') {
                problem(where + ": candidates are not written /a/b/.../");
                continue;
            }
            bool empty = false;
            bool bad_byte = false;
            // Starts at 1 so that i - 1 exists; the front slash is already tested. A lead byte
            // takes its trail byte along, so a trail such as 0x5C is never judged as a character
            // of its own.
            for (std::size_t i = 1; i < cands.size(); ++i) {
                const std::uint8_t b = byte_at(cands, i);
                if (b == '/' && byte_at(cands, i - 1) == '/') empty = true;
                if (b < 0x21 || b == 0x7F || b == 0x80 || b >= 0xFD) bad_byte = true;
                if (is_sjis_lead(b)) {
                    if (i + 1 >= cands.size() || !is_sjis_trail(byte_at(cands, i + 1)))
                        bad_byte = true;
                    ++i;
                }
            }
            if (empty) problem(where + ": empty candidate");
            if (bad_byte) problem(where + ": candidate is not printable Shift-JIS");
        }
    }
    // The terminator's key must not be a character a reading can start with.
    for_each_line(dic, [&](std::string_view line) {
        // Scans the whole dictionary without using the index, so it also covers lines in ranges
        // skipped above.
        if (line.size() >= 2 && first_char_key(line) == terminator)
            problem("a reading starts with the terminator's key");
    });
    return problems;
}

}  // namespace ruk::jisyo

/*
 * Keeps the user's own readings and words as lines of raw Shift-JIS bytes, "reading /word/word/",
 * sorted by reading bytes. Parsing checks a whole file before any of it is kept, and file_bytes
 * turns the lines back into a file. Lookups and edits share one binary search for a reading's
 * first line and walk on from there while the reading stays equal. An edit splits a line into word
 * spans, reorders them and builds a fresh line, so the sort order must hold after each change.
 */
#include "input/user_dictionary.h"

#include <algorithm>

#include "sjis/shift_jis.h"

namespace ruk {

namespace {

constexpr std::uint8_t Slash = '/';
constexpr std::uint8_t Space = ' ';

// A single-byte character of a line: printable ASCII or half-width katakana.
constexpr bool is_single_byte_char(std::uint8_t b) {
    return (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF);
}

// Whether the bytes are whole Shift-JIS characters without control bytes.
// Trail bytes lie at 0x40 and above, so a slash or a space found byte by
// byte is always a character of its own.
bool is_shift_jis_text(SjisSpan bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (is_lead_byte(bytes[i])) {
            if (i + 1 >= bytes.size() || !is_trail_byte(bytes[i + 1])) return false;
            i += 2;
        } else if (is_single_byte_char(bytes[i])) {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

bool holds(SjisSpan bytes, std::uint8_t c) {
    return std::find(bytes.begin(), bytes.end(), c) != bytes.end();
}

bool equal(SjisSpan a, SjisSpan b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Compares unsigned bytes, not characters; a reading that is the beginning of another sorts before
// it. Sorting and searching must both use this order.
bool reading_less(SjisSpan a, SjisSpan b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

// The words of a line, between the slash after the reading's space and the
// last slash. The line is one that parse or make_line made.
std::vector<SjisSpan> words_of(const UserDictionary::Line& line) {
    // The spans point into line.bytes, so they are good only until that line is changed or
    // replaced.
    std::vector<SjisSpan> words;
    const SjisSpan bytes(line.bytes);
    // Skips the space and the opening slash. For "ab /x/yy/" reading_bytes is 2 and start is 4:
    // the slash at 5 closes "x", start becomes 6, and the slash at 8 closes "yy".
    std::size_t start = line.reading_bytes + 2;
    for (std::size_t i = start; i < bytes.size(); ++i) {
        if (bytes[i] != Slash) continue;
        words.push_back(bytes.subspan(start, i - start));
        start = i + 1;
    }
    return words;
}

// Copies the bytes of the words into a new line, so the result may replace the very line the spans
// point into.
UserDictionary::Line make_line(SjisSpan reading, const std::vector<SjisSpan>& words) {
    UserDictionary::Line line;
    line.bytes.assign(reading.begin(), reading.end());
    line.reading_bytes = reading.size();
    line.bytes.push_back(Space);
    line.bytes.push_back(Slash);
    for (SjisSpan word : words) {
        line.bytes.insert(line.bytes.end(), word.begin(), word.end());
        line.bytes.push_back(Slash);
    }
    return line;
}

// The place of `word` among the line's words; -1 when it is not one of them.
int word_index(const std::vector<SjisSpan>& words, SjisSpan word) {
    for (std::size_t i = 0; i < words.size(); ++i)
        if (equal(words[i], word)) return static_cast<int>(i);
    return -1;
}

// "reading /word/.../" with a reading of no slash, and no empty word.
UserDictionaryProblem check_line(SjisSpan line, std::size_t& reading_bytes) {
    if (line.size() > UserLineMaxBytes) return UserDictionaryProblem::long_line;
    if (!is_shift_jis_text(line)) return UserDictionaryProblem::not_shift_jis;
    // The first space ends the reading; later ones can only belong to words, which may hold
    // spaces.
    const auto space = std::find(line.begin(), line.end(), Space);
    reading_bytes = static_cast<std::size_t>(space - line.begin());
    if (space == line.end() || reading_bytes == 0 || holds(line.first(reading_bytes), Slash))
        return UserDictionaryProblem::bad_line;
    const SjisSpan rest = line.subspan(reading_bytes + 1);
    // The shortest valid rest is "/x/", three bytes.
    if (rest.size() < 3 || rest.front() != Slash || rest.back() != Slash)
        return UserDictionaryProblem::bad_line;
    // Two slashes in a row enclose an empty word: "/a//" is refused at i = 3.
    for (std::size_t i = 1; i < rest.size(); ++i)
        if (rest[i] == Slash && rest[i - 1] == Slash) return UserDictionaryProblem::bad_line;
    return UserDictionaryProblem::none;
}

}  // namespace

bool is_valid_user_word(SjisSpan word) {
    return !word.empty() && is_shift_jis_text(word) && !holds(word, Slash);
}

// A space is barred here though a word may hold one, because check_line takes the first space of a
// line as the end of its reading.
bool is_valid_user_reading(SjisSpan reading) {
    return is_valid_user_word(reading) && !holds(reading, Space);
}

UserDictionaryCheck UserDictionary::parse(SjisSpan file) {
    // Cleared before any check, so a refused file leaves the dictionary empty rather than with its
    // former lines.
    lines_.clear();
    if (file.size() > UserDictionaryMaxBytes) return {UserDictionaryProblem::too_large, 0};
    std::vector<Line> lines;
    int number = 0;
    for (std::size_t start = 0; start < file.size();) {
        ++number;
        const auto newline = std::find(file.begin() + static_cast<std::ptrdiff_t>(start),
                                       file.end(), std::uint8_t{'\n'});
        const auto end = static_cast<std::size_t>(newline - file.begin());
        // Without a final newline, end is the file's size and the last line is still taken. One CR
        // before the newline is dropped; any other fails check_line as a control byte.
        std::size_t stop = end;
        if (stop > start && file[stop - 1] == '\r') --stop;
        const SjisSpan text = file.subspan(start, stop - start);
        // Moves on before the empty-line test, whose continue would otherwise repeat the same line
        // forever. Empty lines are dropped but still counted in the number reported.
        start = end + 1;
        if (text.empty()) continue;
        Line line;
        if (UserDictionaryProblem problem = check_line(text, line.reading_bytes);
            problem != UserDictionaryProblem::none)
            return {problem, number};
        line.bytes.assign(text.begin(), text.end());
        lines.push_back(std::move(line));
    }
    // The sort must be stable: lines with the same reading keep their file order, which is the
    // rank that find counts by.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return reading_less(a.reading(), b.reading());
    });
    lines_ = std::move(lines);
    return {};
}

std::vector<std::uint8_t> UserDictionary::file_bytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(file_size_bytes());
    for (const Line& line : lines_) {
        bytes.insert(bytes.end(), line.bytes.begin(), line.bytes.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    return bytes;
}

// Two bytes more per line for the CR LF that file_bytes adds; the two must agree.
std::size_t UserDictionary::file_size_bytes() const {
    std::size_t size = 0;
    for (const Line& line : lines_) size += line.bytes.size() + 2;
    return size;
}

// For an absent reading this is the place where its line would be inserted, possibly
// lines_.size(), so callers compare the reading before using the line.
std::size_t UserDictionary::first_of(SjisSpan reading) const {
    auto it = std::lower_bound(
        lines_.begin(), lines_.end(), reading,
        [](const Line& line, SjisSpan r) { return reading_less(line.reading(), r); });
    return static_cast<std::size_t>(it - lines_.begin());
}

// Searches all lines of the reading. On success, words holds the spans of the line returned and at
// the word's place among them; lines_.size() means not found.
std::size_t UserDictionary::holding(SjisSpan reading, SjisSpan word, std::vector<SjisSpan>& words,
                                    int& at) const {
    for (std::size_t i = first_of(reading);
         i < lines_.size() && equal(lines_[i].reading(), reading); ++i) {
        words = words_of(lines_[i]);
        at = word_index(words, word);
        if (at >= 0) return i;
    }
    return lines_.size();
}

// The rank counts down over the reading's lines from 0; past the last one the result is nullptr.
// The pointer lasts only until the next edit or parse.
const UserDictionary::Line* UserDictionary::find(SjisSpan reading, int rank) const {
    for (std::size_t i = first_of(reading);
         i < lines_.size() && equal(lines_[i].reading(), reading); ++i)
        if (rank-- == 0) return &lines_[i];
    return nullptr;
}

// Puts the word at the front of the reading's first line, moving it there if that line already
// holds it; later lines of the reading are not searched. Only the length is checked here, so
// reading and word must already be valid.
UserEditOutcome UserDictionary::add_word(SjisSpan reading, SjisSpan word) {
    const std::size_t first = first_of(reading);
    std::vector<SjisSpan> words;
    const bool has_line = first < lines_.size() && equal(lines_[first].reading(), reading);
    if (has_line) {
        words = words_of(lines_[first]);
        if (int at = word_index(words, word); at >= 0) {
            if (at == 0) return UserEditOutcome::unchanged;
            words.erase(words.begin() + at);
        }
    }
    words.insert(words.begin(), word);
    // Built apart from the stored line, so a line that grows too long is refused with the
    // dictionary unchanged.
    Line line = make_line(reading, words);
    if (line.bytes.size() > UserLineMaxBytes) return UserEditOutcome::line_too_long;
    // A new line goes in at first, the lower bound, which keeps the lines sorted.
    if (has_line)
        lines_[first] = std::move(line);
    else
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first), std::move(line));
    return UserEditOutcome::changed;
}

UserEditOutcome UserDictionary::move_to_front(SjisSpan reading, SjisSpan word) {
    std::vector<SjisSpan> words;
    int at = -1;
    const std::size_t index = holding(reading, word, words, at);
    if (index == lines_.size() || at == 0) return UserEditOutcome::unchanged;
    // The words before it each move back one place and the rest stay: with at = 2, a b c d becomes
    // c a b d.
    std::rotate(words.begin(), words.begin() + at, words.begin() + at + 1);
    lines_[index] = make_line(reading, words);  // same words: the same length
    return UserEditOutcome::changed;
}

UserEditOutcome UserDictionary::remove_word(SjisSpan reading, SjisSpan word) {
    std::vector<SjisSpan> words;
    int at = -1;
    const std::size_t index = holding(reading, word, words, at);
    if (index == lines_.size()) return UserEditOutcome::unchanged;
    words.erase(words.begin() + at);
    // A line without words would be "reading /", which check_line refuses on the next parse, so
    // the line goes too. The reading's later lines then each move down one rank.
    if (words.empty())
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    else
        lines_[index] = make_line(reading, words);
    return UserEditOutcome::changed;
}

}  // namespace ruk

// Builds the editor's conversion dictionary (jisyo.dic + jisyo.idx, Shift-JIS)
// from SKK dictionaries (EUC-JP), and checks a built pair against the format the
// editor reads.
//
// jisyo.idx: 6-byte records {uint16 LE first-character key, int32 LE offset in
//            jisyo.dic}; a record's lines run to the next record's offset; the
//            last record is a terminator (key 0xFFFF, offset = size of jisyo.dic).
// jisyo.dic: "reading /cand1/cand2/.../\r\n", one group of lines per first
//            character of the reading, each group sorted by unsigned bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "word_frequency.h"

namespace ruk::jisyo {

inline constexpr std::size_t kMaxGroupBytes = 26624;  // one index range
inline constexpr std::size_t kMaxLineBytes = 1023;    // including CR LF
inline constexpr std::size_t kMaxRecords = 100;       // including the terminator
inline constexpr std::uint16_t kTerminatorKey = 0xFFFF;

// True when the EUC-JP two-byte code c1 c2 (each 0xA1..0xFE) is a character of
// JIS X 0208 (the set Shift-JIS holds): rows 1-8 in part, 16-83, 84 cells 1-6.
bool is_jis0208(std::uint8_t c1, std::uint8_t c2);

// EUC-JP to Shift-JIS by arithmetic on the JIS row and cell. Takes printable
// ASCII, JIS X 0208 characters and half-width katakana (0x8E xx); anything else
// (JIS X 0212 0x8F sequences, unassigned codes, control bytes, a cut sequence)
// gives nullopt.
std::optional<std::string> euc_to_sjis(std::string_view euc);

// A reading the editor can look up: one or more hiragana (Shift-JIS 0x82 0x9F..
// 0xF1), optionally followed by one lower-case ASCII letter (the okurigana mark).
bool is_sjis_reading(std::string_view sjis);

struct Entry {
    std::string reading;                  // Shift-JIS
    std::vector<std::string> candidates;  // Shift-JIS, no repeats
};

struct ParseStats {
    std::size_t entries = 0;              // entry lines in the file
    std::size_t kept = 0;                 // entries returned
    std::size_t reading_rejected = 0;     // reading not hiragana (+ letter)
    std::size_t left_empty = 0;           // every candidate dropped
    std::size_t dropped_lisp = 0;         // candidates that are Lisp expressions
    std::size_t dropped_space = 0;        // candidates holding a space
    std::size_t dropped_unencodable = 0;  // candidates with no Shift-JIS form
};

// Reads an SKK dictionary (both sections; comment lines start with ';').
// Candidates lose their ";annotation"; a candidate holding "(" followed by a
// lower-case letter is a Lisp expression and is dropped ("(株)" stays), as are
// candidates with a space and those that do not convert to Shift-JIS.
std::vector<Entry> parse_skk(std::string_view euc_text, ParseStats& stats);

struct Source {
    std::string name;
    std::vector<Entry> entries;
    bool kept_whole = false;  // every reading and candidate it lists is always written
};

struct TierReport {
    std::string name;
    std::size_t total = 0;  // readings whose first source (in tier order) is this one
    std::size_t kept = 0;   // of those, written to jisyo.dic
};

struct BuildOptions {
    // A pair of the frequency table that no SKK dictionary lists becomes a
    // candidate (and its reading a line, if need be) from this count on.
    std::uint32_t min_count_to_add = 2;
};

struct BuildResult {
    std::string dic;
    std::string idx;
    std::vector<TierReport> tiers;  // one a source, then "table": readings only the table has
    std::size_t groups = 0;
    std::size_t groups_cut = 0;          // groups that did not fit whole
    std::size_t lines_shortened = 0;     // lines cut to kMaxLineBytes
    std::size_t candidates_added = 0;    // table pairs added to the SKK candidates
    std::size_t candidates_trimmed = 0;  // candidates left out to fit a group
    std::vector<std::string> errors;     // e.g. too many groups for the index
};

// The first-character key of a reading (its first two bytes), as jisyo.idx keys it.
std::uint16_t first_char_key(std::string_view reading);

// Merges the sources and the word counts and writes the two files.
//
// `tiers` is in priority order, smallest dictionary first (S, M, ML, L). A
// reading held by several sources gets one line. Its candidates are ordered by
// value, highest first: the word count plus a prior below one, made of whether
// the table lists the pair with count 0 (the morphological dictionary knows
// it), the first tier that lists the candidate, and its place in SKK's order
// (the LAST source's candidates first, then those only the others have, in
// tier order). Equal values keep SKK's order. A counted pair that no source
// lists joins its reading's line, or makes a line, from
// options.min_count_to_add on.
//
// A group over kMaxGroupBytes keeps every reading and candidate of the
// kept_whole sources, then takes further candidates by value per byte (a
// reading's first candidate also paying for its reading and line end), each
// line only in its value order, so a line loses its rarest candidates first.
BuildResult build_jisyo(const std::vector<Source>& tiers, const std::vector<WordCount>& counts = {},
                        const BuildOptions& options = {});

// Checks a jisyo.dic / jisyo.idx pair against every rule the editor relies on.
// Returns the problems found (at most `limit`); empty means the pair is good.
std::vector<std::string> check_jisyo(std::string_view dic, std::string_view idx,
                                     std::size_t limit = 20);

}  // namespace ruk::jisyo

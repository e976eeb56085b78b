// The word-frequency table (word-frequency.tsv): how often each (reading,
// candidate) pair occurs in Japanese documentation, keyed as the dictionary
// keys it. The dictionary builder orders and chooses candidates by it.
//
// File: UTF-8 lines "READING<TAB>WORD<TAB>COUNT"; '#' lines and blank lines are
// comments. COUNT 0 marks a pair the counted text never showed but that the
// morphological dictionary knows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruk::jisyo {

struct WordCount {
    std::string reading;  // Shift-JIS, as is_sjis_reading takes it
    std::string word;     // Shift-JIS
    std::uint32_t count = 0;
};

struct WordCountStats {
    std::size_t rows = 0;         // rows read (comments not counted)
    std::size_t kept = 0;         // rows returned
    std::size_t malformed = 0;    // not three fields, or a count that is no number
    std::size_t unencodable = 0;  // reading or word with no Shift-JIS (JIS X 0208) form
    std::size_t bad_reading = 0;  // reading not hiragana with an optional final letter
};

// UTF-8 to Shift-JIS through the same JIS X 0208 arithmetic as the SKK
// dictionaries (so a word from the table and the same word from SKK are the
// same bytes); nullopt for anything outside it or invalid UTF-8.
std::optional<std::string> utf8_to_jis0208_sjis(std::string_view utf8);

std::vector<WordCount> parse_word_counts(std::string_view utf8_text, WordCountStats& stats);

}  // namespace ruk::jisyo

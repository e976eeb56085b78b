/*
 * Turns the tab-separated frequency table into rows holding Shift-JIS text. parse_word_counts
 * splits and checks each line, then converts its reading and word through utf8_to_jis0208_sjis,
 * which goes by way of EUC-JP so that euc_to_sjis decides what is encodable. A row that fails is
 * counted under one reason and skipped.
 */
#include "word_frequency.h"

#include <charconv>

#include "iconv_text.h"
#include "skk_convert.h"

namespace ruk::jisyo {

std::optional<std::string> utf8_to_jis0208_sjis(std::string_view utf8) {
    // Opened once: opening a converter costs more than a whole table's rows.
    static tools::IconvText euc("EUC-JP", "UTF-8");
    std::optional<std::string> out = euc.convert(utf8);
    if (!out) return std::nullopt;
    return euc_to_sjis(*out);
}

// Adds to the counters without resetting them. Repeated pairs stay separate rows, in file order.
std::vector<WordCount> parse_word_counts(std::string_view text, WordCountStats& stats) {
    std::vector<WordCount> rows;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        ++stats.rows;
        const std::size_t tab1 = line.find('\t');
        // For "ab\tc\t12", tab1 is 2 and tab2 is 4; without a first tab, both are npos.
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos ||
            tab1 == 0 || tab2 == tab1 + 1) {
            ++stats.malformed;
            continue;
        }
        const std::string_view count_text = line.substr(tab2 + 1);
        std::uint32_t count = 0;
        const auto [ptr, ec] =
            std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
        // A sign, an empty field or a value above 4294967295 sets ec; the pointer test catches
        // trailing text, as in "12x".
        if (ec != std::errc() || ptr != count_text.data() + count_text.size()) {
            ++stats.malformed;
            continue;
        }
        std::optional<std::string> reading = utf8_to_jis0208_sjis(line.substr(0, tab1));
        std::optional<std::string> word =
            utf8_to_jis0208_sjis(line.substr(tab1 + 1, tab2 - tab1 - 1));
        if (!reading || !word) {
            ++stats.unencodable;
            continue;
        }
        // A byte search is exact here: Shift-JIS trail bytes start at 0x40, above all three
        // characters.
        if (word->find_first_of("/ ;") != std::string::npos) {
            ++stats.malformed;  // would break the line's /a/b/ form
            continue;
        }
        if (!is_sjis_reading(*reading)) {
            ++stats.bad_reading;
            continue;
        }
        ++stats.kept;
        rows.push_back({std::move(*reading), std::move(*word), count});
    }
    return rows;
}

}  // namespace ruk::jisyo

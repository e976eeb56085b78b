// Sample documents for the benchmarks and the keystroke sessions, the same
// bytes on every run: Shift-JIS with CR LF line ends, as a load reads them.
#pragma once

#include <cstddef>
#include <string>

namespace ruk::bench {

// Exactly `bytes` long (at most 16,000): Japanese prose whose long
// paragraphs wrap over several display lines, ASCII lines, TAB-indented lines
// and blank lines, in a fixed cycle.
std::string mixed_document(std::size_t bytes);

// `count` short lines ("0001 吾輩は"), one display line each.
std::string numbered_lines(int count);

// 39 consecutive kanji, 78 bytes, one full text row: level 1 from 亜 (0x889F),
// which the RAMFONT build holds in memory; level 2 from 弌 (0x989F), which
// both builds read from font.16.
std::string level1_kanji_row();
std::string level2_kanji_row();

}  // namespace ruk::bench

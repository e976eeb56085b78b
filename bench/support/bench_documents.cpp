#include "support/bench_documents.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "bench_texts.h"

namespace ruk::bench {

namespace {

std::string_view text_of(const std::uint8_t* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

using namespace ruk::texts;

const std::array<std::string_view, 8> Prose{
    text_of(Prose1, Prose1_size), text_of(Prose2, Prose2_size), text_of(Prose3, Prose3_size),
    text_of(Prose4, Prose4_size), text_of(Prose5, Prose5_size), text_of(Prose6, Prose6_size),
    text_of(Prose7, Prose7_size), text_of(Prose8, Prose8_size)};

constexpr std::array<std::string_view, 5> Ascii{
    "The quick brown fox jumps over the lazy dog.", "int main(void) { return 0; }",
    "Meeting notes, 3 March: budget, schedule, travel; see the attached list for details.",
    "ruk keeps the text in one block of 16,384 bytes and lays it out lazily.",
    "TODO: check the dictionary window after a long conversion"};

// Line i of the cycle: which kind it is follows from i alone.
std::string cycle_line(std::size_t i) {
    std::string line;
    switch (i % 8) {
        case 0:  // a paragraph of three sentences: wraps over three or four rows
            for (std::size_t k = 0; k < 3; ++k) line += Prose[(i + k) % Prose.size()];
            break;
        case 1: line = Ascii[i % Ascii.size()]; break;
        case 2:
            line = "\t";
            line += Prose[i % Prose.size()];
            break;
        case 3: break;  // blank line
        case 4:         // a long ASCII line that wraps once
            line = Ascii[i % Ascii.size()];
            line += ' ';
            line += Ascii[(i + 2) % Ascii.size()];
            break;
        case 5:
            line = "\t\t";
            line += Ascii[(i + 1) % Ascii.size()];
            break;
        default: line = Prose[(i * 3) % Prose.size()]; break;
    }
    line += "\r\n";
    return line;
}

std::string kanji_row(unsigned lead, unsigned trail) {
    std::string row;
    for (int i = 0; i < 39; ++i) {
        row += static_cast<char>(lead);
        row += static_cast<char>(trail + static_cast<unsigned>(i));
    }
    return row;
}

}  // namespace

std::string mixed_document(std::size_t bytes) {
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        std::string line = cycle_line(i);
        if (text.size() + line.size() > bytes) {
            // Fill what is left with ASCII so that no character is cut in two.
            std::size_t left = bytes - text.size();
            text += left >= 2 ? std::string(left - 2, '-') + "\r\n" : std::string(left, '-');
            break;
        }
        text += line;
    }
    return text;
}

std::string numbered_lines(int count) {
    std::string text;
    const std::string_view words = Prose[0].substr(0, 6);  // 吾輩は
    for (int i = 1; i <= count; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%04d ", i % 10000);
        text += number;
        text += words;
        text += "\r\n";
    }
    return text;
}

// The second bytes 0x9F to 0xC5 all follow one lead byte.
std::string level1_kanji_row() {
    return kanji_row(0x88, 0x9F);
}
std::string level2_kanji_row() {
    return kanji_row(0x98, 0x9F);
}

}  // namespace ruk::bench

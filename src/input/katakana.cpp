#include "input/katakana.h"

#include "input/composition.h"
#include "sjis/char_codes.h"
#include "sjis/shift_jis.h"

namespace ruk {

namespace {

// JIS X 0208 rows 4 and 5 hold hiragana and katakana cell for cell, so the
// lowest bit of the row tells them apart.
constexpr unsigned HiraganaRow = 0x24;
constexpr unsigned KatakanaRow = 0x25;

}  // namespace

void toggle_katakana(CompositionLine& line) {
    int i = 0;
    while (i < line.kana_length) {
        const auto at = static_cast<std::size_t>(i);
        if (!is_lead_byte(line.kana[at]) || i + 1 >= line.kana_length) {
            i += 1;
            continue;
        }
        auto code = static_cast<std::uint16_t>(line.kana[at] << 8 | line.kana[at + 1]);
        std::uint16_t jis = sjis_to_jis(code);
        unsigned row = jis >> 8;
        if (row == HiraganaRow || row == KatakanaRow) {
            code = jis_to_sjis(static_cast<std::uint16_t>(jis ^ 0x0100));
            line.kana[at] = static_cast<std::uint8_t>(code >> 8);
            line.kana[at + 1] = static_cast<std::uint8_t>(code & 0xFF);
        }
        i += 2;
    }
}

}  // namespace ruk

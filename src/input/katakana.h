// F7 on the composition: hiragana and katakana swap, character by character.
#pragma once

namespace ruk {

struct CompositionLine;

// Turns every hiragana of the line's kana into the katakana of the same JIS
// cell and every katakana into the hiragana; other characters stay.
void toggle_katakana(CompositionLine& line);

}  // namespace ruk

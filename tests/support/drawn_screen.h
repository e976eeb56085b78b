// The screen as the editor draws it, on the headless host with the build's
// font.16, for tests that draw rows of text and read them back.
#pragma once

#include <string>

#include "host_headless/headless_platform.h"
#include "screen/kanji_font.h"
#include "screen/screen.h"
#include "support/test_paths.h"

namespace ruk::test {

struct DrawnScreen {
    DrawnScreen() { font.load_font(platform, "c:\\font\\font.16"); }

    // Draws Shift-JIS text as text row `row`, the whole row.
    void draw(int row, const std::string& text) {
        screen.draw_row(reinterpret_cast<const std::uint8_t*>(text.data()),
                        static_cast<int>(text.size()), row, DrawMode::whole_row);
    }
    Adapter& adapter() { return platform.adapter(); }

    HeadlessPlatform platform{data_root()};
    KanjiFont font;
    Screen screen{platform, font};
};

}  // namespace ruk::test

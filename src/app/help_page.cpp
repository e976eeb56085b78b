/*
 * Draws a fixed table of Shift-JIS lines straight onto the screen, leaving the text model
 * untouched, which is why the caller can restore the view just by redrawing it.
 */
#include "app/help_page.h"

#include "app/editor.h"
#include "app/prompts.h"
#include "app/status_row.h"
#include "app_texts.h"

namespace ruk {

std::array<HelpLine, 10> help_lines() {
    return {{
        {1, sjis_text(texts::HelpBanner)},
        {3, sjis_text(texts::HelpLine3)},
        {4, sjis_text(texts::HelpLine4)},
        {5, sjis_text(texts::HelpLine5)},
        {6, sjis_text(texts::HelpLine6)},
        {7, sjis_text(texts::HelpLine7)},
        {8, sjis_text(texts::HelpLine8)},
        {9, sjis_text(texts::HelpLine9)},
        {10, sjis_text(texts::HelpLine10)},
        {StatusRow,
         RamFontBuild ? sjis_text(texts::HelpVersionRam) : sjis_text(texts::HelpVersionDisk)},
    }};
}

void show_help(Editor& editor) {
    Screen& screen = editor.screen;
    screen.clear_screen();
    for (const HelpLine& line : help_lines())
        screen.draw_row(reinterpret_cast<const std::uint8_t*>(line.text.data()),
                        static_cast<int>(line.text.size()), line.row, DrawMode::whole_row);
    // The answer is dropped, so any key will do; read_answer also flushes waiting keys, which
    // keeps them from reaching the text.
    read_answer(editor);
    screen.clear_screen();
}

}  // namespace ruk

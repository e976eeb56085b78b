#include <gtest/gtest.h>

#include <string>

#include "host_headless/session.h"
#include "screen/screen_reader.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

// The re-reader keeps the cells of rows whose video memory did not change;
// whatever the editor does between two waits, it must read what a fresh read
// of the whole screen reads, cells and bar alike.
TEST(ScreenRereader, ReadsWhatAWholeReadReadsAtEveryWait) {
    RUK_REQUIRE_FONT();
    RUK_REQUIRE_DICTIONARY();
    std::string document;
    for (int line = 0; line < 30; ++line)
        document += "line " + std::to_string(line) + " \x8A\xBF\x8E\x9A\x82\xA9\x82\xC8 text\r\n";
    test::Workspace space;
    space.write("A.TXT", document);
    HeadlessSession session(space.root());
    const ScreenReader reader(shared_glyph_catalog(space.root()));
    ScreenRereader rereader(reader);
    int waits = 0;
    int differing = 0;
    session.platform.on_wait = [&](const HeadlessPlatform& host) {
        const ScreenSnapshot whole = reader.read(host.adapter().memory(), host.adapter().bar());
        const ScreenSnapshot& again = rereader.read(host.adapter().memory(), host.adapter().bar());
        ++waits;
        if (!(whole.rows == again.rows && whole.bar_row == again.bar_row && whole.bar_column == again.bar_column)) {
            ++differing;
            ADD_FAILURE() << "wait " << waits << ": row 0 reads \"" << again.row_sjis(0) << "\", whole \""
                          << whole.row_sjis(0) << "\"";
        }
    };
    // Typing, the bar moving within a row and across rows, scrolling both
    // ways, a page, a conversion on the status row, cutting and pasting, and
    // a blank line that leaves every scanline of a row unchanged but the bar's.
    session.run({"ruk", "A.TXT"},
                "F10 abc Right Right Left Down Down End Home "
                "Down Down Down Down Down Down Down Down Down Down Down Up Up Up Up Up Up Up Up Up Up Up Up "
                "PgDn PgUp F10 kanji Space Space Enter F10 C-d C-v C-c Enter Enter Up Up Down C-e C-t Esc");
    EXPECT_GT(waits, 50);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace ruk

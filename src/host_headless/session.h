// One editor on the headless host, with its screen read back as text: the
// harness of the end-to-end tests and of the picture tool.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/editor.h"
#include "host_common/screen_reader.h"
#include "host_headless/headless_platform.h"

namespace ruk {

struct SessionResult {
    std::optional<int> status;  // set when the program ended through the exit call or returned
    bool script_exhausted = false;
};

class HeadlessSession {
  public:
    // data_root is what c: names: the folder holding font/ and dic/.
    explicit HeadlessSession(std::filesystem::path data_root);

    // Runs the program with these arguments (argument 0 included) until it ends
    // or the key script runs out while it waits.
    SessionResult run(const std::vector<std::string>& args, const std::vector<KeyEvent>& keys);
    SessionResult run(const std::vector<std::string>& args, std::string_view key_script);

    ScreenSnapshot screen() const;
    // Row text as UTF-8, trailing blanks dropped.
    std::string row_text(int row) const;
    std::string screen_text() const;  // all 12 rows, one line each

    // The user's data folder that the program's own drive names when run
    // starts. At first the data root itself, as for a program started from
    // the drive that holds its data: the session learns in the data root's
    // dictionary. Without one the derived data paths are relative ones, as
    // for a user without a folder, and learning is not kept.
    std::optional<std::filesystem::path> own_drive;

    HeadlessPlatform platform;
    Editor editor;

  private:
    // The screen as its pixels show it: the session's reader is given no
    // record of drawn cells, so that what the tests read is the picture.
    ScreenReader reader_;
};

// The glyphs that screens are read back with, one set for the font.16 under
// each data folder. Its glyph catalog reads the whole font, so each set is
// kept as long as the cache. Used from one thread.
class FontGlyphsCache {
  public:
    FontGlyphs* glyphs_for(const std::filesystem::path& data_root);

  private:
    std::map<std::filesystem::path, std::unique_ptr<FontGlyphs>> glyphs_;
};

// The one cache of the process, shared by every session, test and tool that
// reads a screen back; it lives until the process ends.
FontGlyphsCache& process_font_glyphs();

// process_font_glyphs().glyphs_for(data_root).
FontGlyphs* shared_font_glyphs(const std::filesystem::path& data_root);

}  // namespace ruk

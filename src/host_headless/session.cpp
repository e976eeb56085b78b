/*
 * Runs the editor on scripted keys and reads its screen back as text. A run queues the keys,
 * starts the editor and turns the way it stopped into a SessionResult. The platform outlives the
 * run, so its video memory can still be read afterwards, with glyphs shared between sessions.
 */
#include "host_headless/session.h"

#include <stdexcept>

#include "app/startup.h"
#include "host_common/sjis_utf8.h"
#include "host_headless/key_script.h"

namespace ruk {

FontGlyphs* FontGlyphsCache::glyphs_for(const std::filesystem::path& data_root) {
    // Paths compare as spelled, so two spellings of one folder get two sets.
    auto& slot = glyphs_[data_root];
    if (!slot) slot = std::make_unique<FontGlyphs>(data_root / "font" / "font.16");
    return slot.get();
}

FontGlyphsCache& process_font_glyphs() {
    static FontGlyphsCache cache;
    return cache;
}

FontGlyphs* shared_font_glyphs(const std::filesystem::path& data_root) {
    return process_font_glyphs().glyphs_for(data_root);
}

HeadlessSession::HeadlessSession(std::filesystem::path data_root)
    : own_drive(data_root),
      platform(data_root),
      editor(platform),
      reader_(shared_font_glyphs(data_root)) {}

SessionResult HeadlessSession::run(const std::vector<std::string>& args,
                                   const std::vector<KeyEvent>& keys) {
    // Keys are appended, so any left from an earlier run on this session come first.
    platform.push_keys(keys);
    if (own_drive && !args.empty()) platform.set_own_drive(args[0], *own_drive);
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    // The closing null is not counted in argc: two arguments give argc 2 and three entries.
    argv.push_back(nullptr);
    SessionResult result;
    try {
        result.status = run_editor(editor, static_cast<int>(args.size()), argv.data());
    } catch (const ProgramExit& exit) {
        result.status = exit.status;
    } catch (const ScriptExhausted&) {
        // status stays empty, which tells a program still waiting for keys from one that ended.
        result.script_exhausted = true;
    }
    return result;
}

SessionResult HeadlessSession::run(const std::vector<std::string>& args,
                                   std::string_view key_script) {
    auto keys = parse_key_script(key_script);
    if (!keys) throw std::invalid_argument("unterminated quote in key script");
    return run(args, *keys);
}

ScreenSnapshot HeadlessSession::screen() const {
    return reader_.read(platform.adapter().memory(), platform.adapter().bar());
}

std::string HeadlessSession::row_text(int row) const {
    return sjis_to_utf8(screen().row_sjis(row));
}

std::string HeadlessSession::screen_text() const {
    // One snapshot serves every row, where row_text would read the screen again for each.
    ScreenSnapshot snapshot = screen();
    std::string text;
    for (int row = 0; row < ScreenRows; ++row) text += sjis_to_utf8(snapshot.row_sjis(row)) + "\n";
    return text;
}

}  // namespace ruk

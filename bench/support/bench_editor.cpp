/*
 * Builds a throwaway directory tree, runs the real start-up inside it and leaves an editor ready
 * for more keys. Control comes back through exceptions: ScriptExhausted means the program asked
 * for a key when none was left, ProgramExit that it ended. BenchEditor prepares the machine, then
 * the platform on its data root, then the editor on that platform, so the member order in the
 * class matters.
 */
#include "support/bench_editor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "app/command_loop.h"
#include "app/startup.h"
#include "host_headless/key_script.h"
#include "view/redraw.h"

namespace ruk::bench {

namespace fs = std::filesystem;

fs::path build_data_root() {
    return RUK_DATA_DIR;
}

std::string missing_data_files() {
    std::string missing;
    // With the font and the index gone this gives "font/font.16, dic/jisyo.idx".
    for (const char* name : {"font/font.16", "dic/jisyo.dic", "dic/jisyo.idx"})
        if (!fs::exists(build_data_root() / name))
            missing += (missing.empty() ? "" : ", ") + std::string(name);
    return missing;
}

ScratchMachine::ScratchMachine() {
    fs::create_directories(work());
    fs::create_directories(data_root() / "font");
    fs::create_directories(data_root() / "dic");
    const fs::path source = build_data_root();
    std::error_code error;
    // The error code keeps a failed link or copy from throwing; missing_data_files() is the way to
    // find out beforehand.
    fs::create_symlink(source / "font" / "font.16", data_root() / "font" / "font.16", error);
    // Learning writes chosen candidates back into jisyo.dic: a private copy
    // keeps the build tree's dictionary as the set-up made it.
    for (const char* name : {"jisyo.dic", "jisyo.idx"})
        fs::copy_file(source / "dic" / name, data_root() / "dic" / name, error);
}

void ScratchMachine::write_document(std::string_view bytes) const {
    std::ofstream out(work() / "MEMO.TXT", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void start_editor(Editor& editor, HeadlessPlatform& platform, const fs::path& work) {
    const fs::path previous = fs::current_path();
    // MEMO.TXT is a relative name, so start-up must run inside the work directory; the caller's
    // directory is restored before the outcome is judged.
    fs::current_path(work);
    const char* const argv[] = {"ruk", "MEMO.TXT", nullptr};
    bool waiting = false;
    try {
        run_editor(editor, 2, argv);
    } catch (const ScriptExhausted&) {
        waiting = true;
    } catch (const ProgramExit&) {
    }
    fs::current_path(previous);
    if (!waiting) {
        std::fprintf(stderr, "ruk ended during start-up instead of waiting for a key:\n%s\n",
                     platform.console().c_str());
        std::exit(1);
    }
}

BenchEditor::BenchEditor(std::string_view document)
    : document_(document), platform_(machine_.data_root()), editor_(platform_) {
    // An empty file is refused by the load; an empty text is a new document.
    if (!document_.empty()) machine_.write_document(document_);
    start_editor(editor_, platform_, machine_.work());
}

void BenchEditor::reload() {
    // Bypasses the file and the loader, so the document must fit the text buffer and a 16-bit
    // length.
    std::memcpy(editor_.text.bytes(), document_.data(), document_.size());
    editor_.text.set_text_length(static_cast<std::uint16_t>(document_.size()));
    editor_.text.set_cursor(0, 0);
    redraw_text_rows(editor_.text, editor_.screen, RedrawMode::all);
}

void BenchEditor::reload(std::string_view document) {
    document_ = document;
    reload();
}

void BenchEditor::press(std::string_view key_script) {
    auto keys = parse_key_script(key_script);
    if (!keys) {
        std::fprintf(stderr, "bad key script: %.*s\n", static_cast<int>(key_script.size()),
                     key_script.data());
        std::exit(1);
    }
    // The loop runs until the queued keys are used up and the next read throws, or returns by
    // itself when the script quits.
    platform_.push_keys(*keys);
    try {
        run_command_loop(editor_);
    } catch (const ScriptExhausted&) {
    }
}

}  // namespace ruk::bench

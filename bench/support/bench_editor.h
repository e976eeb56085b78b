// An editor on the headless host for benchmarks and keystroke sessions: its
// own scratch machine (a data root that c: names, with the build tree's
// font.16 and a private copy of the dictionary that learning may rewrite, and
// a working directory holding MEMO.TXT), started the way the program starts
// and stopped at its first wait for a key, the first screen drawn.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/editor.h"
#include "host_headless/headless_platform.h"
#include "support/temp_dir.h"

namespace ruk::bench {

// The build tree's share/ruk, where tools/setup.sh makes the data files.
std::filesystem::path build_data_root();
// Empty when font.16, jisyo.dic and jisyo.idx are there, else what is missing.
std::string missing_data_files();

// A directory of its own, removed with everything in it afterwards.
class ScratchMachine {
  public:
    ScratchMachine();

    std::filesystem::path data_root() const { return dir_.path() / "share"; }
    std::filesystem::path work() const { return dir_.path() / "work"; }
    void write_document(std::string_view bytes) const;  // work()/MEMO.TXT

  private:
    test::TempDir dir_;
};

// Runs start-up on `editor` with the argument MEMO.TXT in `work` until the
// program first waits for a key (keys already pushed are processed first).
// Ends the process with the console text when the program ends instead.
void start_editor(Editor& editor, HeadlessPlatform& platform, const std::filesystem::path& work);

class BenchEditor {
  public:
    // An empty document starts as a new one (no MEMO.TXT).
    explicit BenchEditor(std::string_view document);

    Editor& editor() { return editor_; }
    TextModel& text() { return editor_.text; }
    Screen& screen() { return editor_.screen; }
    HeadlessPlatform& platform() { return platform_; }
    const std::string& document() const { return document_; }

    // The text as a load leaves it: the document's bytes, the cursor at the
    // top, the view redrawn. Leaves the modes as they are.
    void reload();
    void reload(std::string_view document);

    // Presses keys (a key script) through the real command loop.
    void press(std::string_view key_script);

  private:
    ScratchMachine machine_;
    std::string document_;
    HeadlessPlatform platform_;
    Editor editor_;
};

}  // namespace ruk::bench

// The editor: one object that owns every program-wide record, created by the
// entry point. A test builds a fresh one on a headless host.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/document_encoding.h"
#include "app/file_names.h"
#include "input/composition.h"
#include "input/dictionary.h"
#include "input/line_prompt.h"
#include "input/next_candidate.h"
#include "platform/platform.h"
#include "screen/kanji_font.h"
#include "screen/screen.h"
#include "text/editing.h"
#include "text/text_model.h"
#include "view/text_presenter.h"

namespace ruk {

struct ModeFlags {
    bool kana_mode = true;      // KanaMode: F10
    bool learning_mode = true;  // LearningMode: F4
};

class Editor {
  public:
    explicit Editor(Platform& platform_in)
        : platform(platform_in), screen(platform_in, font), presenter(text, screen) {
        // Another program's lock on jisyo.dic is waited for in the host's
        // pauses, with a word on the status row.
        dictionary.window.lock_wait = {&platform, &screen};
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    Platform& platform;
    KanjiFont font;
    Screen screen;
    TextModel text;
    // Draws every change of the text and of its cursor on the screen.
    TextPresenter presenter;
    LineClipboard clipboard;
    CompositionLine composition;
    Dictionary dictionary;
    CandidateState candidates;  // the candidates being offered, kept between conversions
    ModeFlags flags;
    DataFilePaths data_paths;
    // The user's own data files that were there but not used, for the start message.
    std::vector<SkippedDataFile> skipped_data_files;
    DocumentPaths document;
    DocumentEncoding encoding;
    // The document's file as loaded or last saved (nothing: there was none),
    // to see whether it was changed on disk before a save overwrites it.
    std::optional<FileIdentity> file_on_disk;
    // The string Ctrl+F or Ctrl+R searched for last: F5 and Shift+F5 look
    // for it again, and both prompts offer it.
    std::optional<PromptText> last_search;
    // Run by the command loop after every key; tests set it to check the
    // invariants (app/invariant_checker.h) or to follow a session.
    std::function<void(Editor&)> after_key;
};

}  // namespace ruk

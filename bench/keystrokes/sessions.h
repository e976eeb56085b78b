// The scripted sessions whose keystrokes are counted one by one: typing at
// the end of a nearly full document, keys at the top of one, moving through a
// full one, converting romaji into kanji, and copying, cutting and pasting
// lines.
#pragma once

#include <string>
#include <vector>

namespace ruk::bench {

// Keys (a key script) whose work is counted under `label`, one count per
// key; an empty label: pressed, not counted.
struct SessionStep {
    std::string label;
    std::string keys;
};

struct KeystrokeSession {
    std::string name;
    std::string document;  // MEMO.TXT at start
    std::vector<SessionStep> steps;
    // After every counted key, also lay the whole text out again and redraw
    // the whole view, counted as "whole-view baseline, <label>": what each key
    // would cost without the incremental re-layout.
    bool with_baseline = false;
};

std::vector<KeystrokeSession> keystroke_sessions();

}  // namespace ruk::bench

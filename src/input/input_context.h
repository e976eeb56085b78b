// What the composition and the conversion use of the editor: the keys, the
// status row, the line they share, the dictionary with its candidates, and a
// way to put text in at the cursor (or into a prompt's line). The editor
// (app/) fills it in.
#pragma once

#include <cstdint>

#include "input/composition.h"

namespace ruk {

class Platform;
class Screen;
struct CompositionLine;
struct Dictionary;
struct CandidateState;

// How text goes in at the cursor; the editor shows the limit message when
// it does not fit.
class TextInsertion {
  public:
    virtual ~TextInsertion() = default;
    // NUL-terminated Shift-JIS text.
    virtual void insert(const std::uint8_t* text) = 0;
    // The text the keyboard pasted (keys::Paste).
    virtual void insert_pasted_text() = 0;
    // The most bytes a composition may hold before it refuses a key: its
    // line's own 40, or fewer where the text goes into a shorter line.
    virtual int room_bytes() const { return CompositionSize; }
};

struct InputContext {
    Platform& platform;  // the keys
    Screen& screen;      // the status row
    CompositionLine& line;
    Dictionary& dictionary;
    CandidateState& candidates;
    bool learning_mode;  // a chosen candidate moves to the front of its reading
    TextInsertion& insertion;
    // Drawn before the composition on the status row (a prompt's label and
    // the line typed so far), NUL-terminated; none for the text.
    const std::uint8_t* status_prefix = nullptr;
    // The kana mode, which typing on a prompt switches with F10. Where it is
    // given, F6 registers a word through the prompt; a prompt's own
    // composition has none, so that a registration opens no other.
    bool* kana_mode = nullptr;

    void commit(const std::uint8_t* text) const { insertion.insert(text); }
};

}  // namespace ruk

// What the composition and the conversion use of the editor: the keys, the
// status row, the line they share, the dictionary with its candidates, and a
// way to put text in at the cursor. The editor (app/) fills it in.
#pragma once

#include <cstdint>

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
};

struct InputContext {
    Platform& platform;  // the keys
    Screen& screen;      // the status row
    CompositionLine& line;
    Dictionary& dictionary;
    CandidateState& candidates;
    bool learning_mode;  // a chosen candidate moves to the front of its reading
    TextInsertion& insertion;

    void commit(const std::uint8_t* text) const { insertion.insert(text); }
};

}  // namespace ruk

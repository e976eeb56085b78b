// A line typed on the status row after a label: what search, replace and
// the registration of a word ask for. The line is typed with the same input
// as the text: in kana mode a printable key opens the romaji composition
// (Space converts, F7 katakana, F8 and F9 the keys as typed, Enter commits),
// and what the composition commits joins the line; with kana input off the
// keys go into the line as they are. F10 switches between the two, as in the
// text (the mode stays switched afterwards).
//
// Outside a composition Enter accepts the line, Backspace deletes its last
// character and Esc cancels; Space and paste go into the line. The line
// holds at most PromptLineBytes: a key that would take it further is refused
// as in the composition (the line stays, the full mark shows), and so is a
// commit that would not fit. Other keys are ignored. Only the status row and
// the composition line are used: the text, its view and its history are not
// touched. The status row is blank when the prompt returns.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace ruk {

class Platform;
class Screen;
struct CompositionLine;
struct Dictionary;
struct CandidateState;

inline constexpr int PromptLineBytes = 40;
// The longest label: with it a full line, the input mark and the full mark
// still fit on the status row's 80 half-width cells.
inline constexpr int PromptLabelBytes = 29;

// A line of Shift-JIS characters, never half of one.
struct PromptText {
    std::uint8_t bytes[PromptLineBytes + 1] = {};  // NUL-terminated
    int length = 0;

    std::span<const std::uint8_t> view() const { return {bytes, static_cast<std::size_t>(length)}; }
    // The text of `s` as far as it fits, cut before a character.
    static PromptText of(std::span<const std::uint8_t> s);
    friend bool operator==(const PromptText& a, const PromptText& b);
};

// What the prompt uses of the editor.
struct LinePromptContext {
    Platform& platform;  // the keys, and the text a paste brings
    Screen& screen;      // the status row
    CompositionLine& line;
    Dictionary& dictionary;
    CandidateState& candidates;
    bool learning_mode;  // a chosen candidate moves to the front of its reading
    bool& kana_mode;     // F10 switches it
};

// Shows `label` (NUL-terminated Shift-JIS of at most PromptLabelBytes) and
// reads a line after it. Returns the line when Enter accepts it, nothing when
// Esc cancels. `offered` (or none) is shown in brackets after the input mark
// while the line is empty: Enter on the empty line accepts it, and Backspace
// there takes it into the line without its last character. A longer label is
// refused: nothing is shown, and nothing returned, as for Esc.
std::optional<PromptText> prompt_line(const LinePromptContext& context, const std::uint8_t* label,
                                      const PromptText* offered = nullptr);

}  // namespace ruk

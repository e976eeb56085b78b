#include "keystrokes/sessions.h"

#include <array>
#include <string_view>

#include "support/bench_documents.h"

namespace ruk::bench {

namespace {

std::string repeated(std::string_view script, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) (out += script) += ' ';
    return out;
}

// 12 lines of about 70 characters, some corrected with Backspace: the
// document grows from 15,000 to about 15,860 bytes, close to its limit.
KeystrokeSession typing() {
    constexpr std::array<std::string_view, 4> lines{
        "\"The quick brown fox jumps over the lazy dog, again and again today.\" Enter",
        "\"Pack my box with five dozen liquor jugs\" BS BS BS BS \"jugs, then ship it.\" Enter",
        "\"Sphinx of black quartz, judge my vow; how vexingly quick daft zebras jump\" Enter",
        "Tab \"indented: 1234567890 !@#$%^&() the end of a long line of text\" Enter"};
    std::string keys;
    for (int i = 0; i < 12; ++i) (keys += lines[static_cast<std::size_t>(i) % lines.size()]) += ' ';
    return {"typing", mixed_document(15000), {{"", "F10 C-e"}, {"typing", keys}}, true};
}

// A character and Enter at the very start of a document of 15,800 bytes,
// the cursor put back at the top (uncounted) before each: the character
// re-measures the first paragraph and, at column 0, redraws the view; Enter
// splits the first line, so that every display line below moves.
KeystrokeSession top_of_document() {
    std::vector<SessionStep> steps{{"", "F10"}};
    for (int i = 0; i < 40; ++i) {
        steps.push_back({"", "C-t"});
        steps.push_back({"character at the top", "x"});
        steps.push_back({"", "C-t"});
        steps.push_back({"Enter at the top", "Enter"});
    }
    return {"top", mixed_document(15800), steps, true};
}

// Down and up a full document by lines, characters and pages, and the jumps.
KeystrokeSession moving() {
    std::string keys = repeated("Down", 300) + repeated("Right", 80) + repeated("PgDn", 12) +
                       repeated("Up", 120) + repeated("Left", 60) + repeated("End Home", 10) +
                       repeated("PgUp", 12) + "C-e " + repeated("Up", 20) + "C-t " +
                       repeated("PgDn PgDn End Down Home", 6) + "C-e C-t";
    return {"moving", mixed_document(16000), {{"moving", keys}}, false};
}

// Words in romaji converted with Space and committed with Enter; some take
// the next candidate, some a shorter reading (Left), and かんじを has no line
// of its own, so the conversion shortens it to かんじ and keeps を.
KeystrokeSession converting() {
    constexpr std::array<std::string_view, 12> words{
        "kanji Space Enter",         "nihongo Space Enter",
        "henkan Space Space Enter",  "jisho Space Enter",
        "kaisha Space Enter",        "kanjiwo Space Enter",
        "toukyou Space Enter",       "benkyou Space Space Space Enter",
        "shinbun Space Enter",       "yomu Space Enter",
        "kakimasu Space Left Enter", "gakkou Space Enter"};
    std::string keys;
    for (int round = 0; round < 4; ++round)
        for (std::string_view word : words) (keys += word) += ' ';
    return {"converting", mixed_document(12000), {{"", "C-e"}, {"converting", keys}}, false};
}

// Lines copied, pasted, cut and pasted again, about as much cut as pasted.
KeystrokeSession clipboard() {
    std::string keys = repeated("C-c Down C-v Down C-d Down Down C-v Up", 40) +
                       repeated("C-d", 20) + repeated("C-v Down", 20);
    return {
        "clipboard", mixed_document(12000), {{"", "Down Down Down"}, {"clipboard", keys}}, false};
}

}  // namespace

std::vector<KeystrokeSession> keystroke_sessions() {
    return {typing(), top_of_document(), moving(), converting(), clipboard()};
}

}  // namespace ruk::bench

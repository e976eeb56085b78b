// The composition as a pure step, without a screen, a font or an editor: a
// key script in, the actions it asks for out, as "show: かな", "full: ...",
// "commit: ...", "convert: <pending romaji>", "paste", and "end" when it is
// over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_common/sjis_utf8.h"
#include "host_headless/key_script.h"
#include "input/composition.h"

namespace ruk {
namespace {

// No length is passed on, so the bytes must end in a zero.
std::string text_of(const std::uint8_t* bytes) {
    return sjis_to_utf8(reinterpret_cast<const char*>(bytes));
}

// Writes one step as text, its outputs in order and "end" last. The names are picked by the
// action's numeric value, so their order must match the enum's. The bytes are appended for a paste
// too, so a plain "paste" in a table also says that its bytes are empty.
void describe(const CompositionStep& step, std::vector<std::string>& out) {
    static const char* const names[] = {"show: ", "full: ", "commit: ", "convert: ", "paste"};
    for (int i = 0; i < step.count; ++i)
        out.push_back(names[static_cast<int>(step.outputs[i].action)] +
                      text_of(step.outputs[i].bytes));
    if (step.ended) out.push_back("end");
}

// The actions of a script; after a convert action the conversion "ends" with
// the key code `converted` gives for it.
std::vector<std::string> actions_of(const std::string& script,
                                    const std::vector<int>& conversion_ends = {}) {
    std::vector<std::string> out;
    auto keys = parse_key_script(script);
    // A fatal assertion can't be used in a function that returns a value, so the return below
    // keeps front() from being called on an empty script.
    EXPECT_TRUE(keys && !keys->empty()) << script;
    if (!keys || keys->empty()) return out;
    CompositionLine line;
    Composition composition(line);
    std::size_t conversions = 0;
    // The first key opens the composition by its character code alone; the keys after it go in
    // whole through key(), which is why `next` begins at 1.
    CompositionStep step = composition.start(keys->front().ascii);
    std::size_t next = 1;
    for (;;) {
        describe(step, out);
        // A convert action that comes last in a step is answered at once, before another script
        // key is taken. For "a k Space" with the ending 0x0D, "convert: k" is followed by
        // converted(0x0D), whose step adds "show: " and "end".
        if (step.count > 0 && step.outputs[step.count - 1].action == CompositionAction::convert) {
            // Conversions beyond the given list end with Esc (0x1B).
            const int code =
                conversions < conversion_ends.size() ? conversion_ends[conversions] : 0x1B;
            ++conversions;
            step = composition.converted(static_cast<std::uint8_t>(code));
            continue;
        }
        // Keys left over after the end are not fed in. A list without "end" therefore means that
        // the script ran out with the composition still open, as "k a" does.
        if (step.ended || next == keys->size()) return out;
        step = composition.key((*keys)[next++]);
    }
}

TEST(CompositionStep, KeysBecomeActions) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<int> conversion_ends;
        std::vector<std::string> actions;
    };
    // Twenty あ at two Shift-JIS bytes each fill the line's 40 bytes. `shown` grows by one kana in
    // each pass, so the list holds twenty growing "show: " entries; the 21st a then adds "full: "
    // with the same twenty kana and no "end".
    std::string twenty_a;
    for (int i = 0; i < 20; ++i) twenty_a += "a ";
    std::vector<std::string> full_line;
    std::string shown;
    for (int i = 0; i < 20; ++i) full_line.push_back("show: " + (shown += "あ"));
    full_line.push_back("full: " + shown);
    const Case cases[] = {
        {"romaji become kana as they spell an entry", "k a", {}, {"show: k", "show: か"}},
        {"Enter commits the kana; a pending n becomes ん first",
         "k a n Enter",
         {},
         {"show: k", "show: か", "show: かn", "show: ", "commit: かん", "end"}},
        {"Esc drops the line", "k a Esc", {}, {"show: k", "show: か", "show: ", "end"}},
        {"F8 commits the keys as typed",
         "k a F8",
         {},
         {"show: k", "show: か", "commit: ka", "show: ", "end"}},
        {"Backspace that empties the line ends it", "a BS", {}, {"show: あ", "show: ", "end"}},
        {"Space asks for the conversion with the pending romaji after it",
         "a k Space",
         {0x0D},
         {"show: あ", "show: あk", "convert: k", "show: ", "end"}},
        {"Esc from the conversion shows the kana again",
         "a Space",
         {0x1B},
         {"show: あ", "convert: ", "show: あ"}},
        {"a letter that ends the conversion begins the next line",
         "a Space",
         {'k'},
         {"show: あ", "convert: ", "show: k"}},
        {"romaji alone are not converted", "k Space", {}, {"show: k"}},
        {"a paste commits the line first",
         "k a Paste",
         {},
         {"show: k", "show: か", "show: ", "commit: か", "paste", "end"}},
        {"a full line refuses the key and stays", twenty_a + "a", {}, full_line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Whole lists are compared, so an extra, missing or reordered action fails the case.
        EXPECT_EQ(actions_of(c.script, c.conversion_ends), c.actions);
    }
}

}  // namespace
}  // namespace ruk

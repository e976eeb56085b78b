// KeyboardEvent.code names to the BIOS pairs, through the table the window
// uses, and the page's own changes for keys a browser keeps.
#include <gtest/gtest.h>

#include <string>

#include "host_web/web_keys.h"

namespace ruk {
namespace {

// Checks how a browser's key names become keys, in two stages: a code name alone to a USB usage,
// then a code name with modifiers to a character and scan code pair. The pairs are compared as
// text, so a key that gives nothing fits the same tables. Fixed expectations come first, then the
// page's own exceptions, and last a comparison with the shared table. The modifier sets are filled
// by position, so a field inserted before the fifth would change what they mean.
constexpr KeyModifiers None{}, Shift{true}, Ctrl{false, true}, CtrlShift{true, true},
    Alt{false, false, true}, Num{false, false, false, false, true};

// Both numbers come out in decimal: KeyEvent{0x09, 0x17} reads "9/23". The word for an empty
// result is also written out in the tests below, so change them together.
std::string describe(std::optional<KeyEvent> key) {
    if (!key) return "nothing";
    return std::to_string(key->ascii) + "/" + std::to_string(key->scan);
}

// The near misses must be refused: a lower-case letter, a second letter, and function keys on
// either side of the range. USB puts 0 after 9, so Digit9 is 0x1E + 8 = 0x26.
TEST(WebKeys, CodesNameTheUsbUsages) {
    const struct {
        const char* code;
        std::optional<std::uint16_t> usage;
    } cases[] = {
        {"KeyA", usb::A},
        {"KeyZ", usb::Z},
        {"Digit1", usb::Digit1},
        {"Digit0", usb::Digit0},
        {"Digit9", 0x26},
        {"Numpad1", usb::Keypad1},
        {"Numpad0", usb::Keypad0},
        {"Numpad9", usb::Keypad9},
        {"F1", usb::F1},
        {"F10", usb::F10},
        {"F12", usb::F12},
        {"Backquote", usb::Backquote},
        {"ArrowUp", usb::ArrowUp},
        {"NumpadEnter", usb::KeypadEnter},
        {"Keya", std::nullopt},
        {"KeyAB", std::nullopt},
        {"F0", std::nullopt},
        {"F13", std::nullopt},
        {"F", std::nullopt},
        {"", std::nullopt},
        {"MetaLeft", std::nullopt},
        {"IntlYen", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(usage_for_code(c.code), c.usage) << c.code;
}

TEST(WebKeys, TheEditorsKeysAsOnThePc) {
    const struct {
        const char* code;
        KeyModifiers modifiers;
        std::optional<KeyEvent> key;
    } cases[] = {
        {"F1", None, keys::F1},
        {"F2", None, keys::F2},
        {"F3", None, keys::F3},
        {"F5", None, keys::F5},
        {"F5", Shift, keys::ShiftF5},
        {"KeyF", Ctrl, ctrl_key('f')},
        {"KeyR", Ctrl, ctrl_key('r')},
        {"F10", None, keys::F10},
        {"Tab", None, keys::Tab},
        {"Tab", Shift, keys::ShiftTab},
        {"KeyC", Ctrl, ctrl_key('c')},
        {"KeyD", Ctrl, ctrl_key('d')},
        {"KeyV", Ctrl, ctrl_key('v')},
        {"KeyE", Ctrl, ctrl_key('e')},
        {"KeyI", Ctrl, KeyEvent{0x09, 0x17}},
        {"KeyT", Ctrl, ctrl_key('t')},
        {"KeyZ", Ctrl, ctrl_key('z')},
        {"KeyY", Ctrl, ctrl_key('y')},
        {"KeyZ", CtrlShift, ctrl_key('y')},
        {"Delete", None, keys::Delete},
        {"KeyA", None, key_for_char('a')},
        {"KeyA", Shift, key_for_char('A')},
        {"Digit2", Shift, key_for_char('@')},
        {"Space", None, keys::Space},
        {"Enter", None, keys::Enter},
        {"Backspace", None, keys::Backspace},
        {"ArrowLeft", None, keys::Left},
        {"PageDown", None, keys::PageDown},
        {"Numpad7", Num, KeyEvent{'7', 0x47}},
        {"Numpad7", None, keys::Home},
        {"KeyX", Alt, alt_key('x')},
        {"F11", None, std::nullopt},
        {"ControlLeft", Ctrl, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(web_key_for(c.code, c.modifiers)), describe(c.key)) << c.code;
}

TEST(WebKeys, PageOnlyChanges) {
    // Ctrl+T never reaches a page: Ctrl+Home does its job.
    EXPECT_EQ(describe(web_key_for("Home", Ctrl)), describe(ctrl_key('t')));
    // The Ctrl set leaves Num off, so this key counts as Home.
    EXPECT_EQ(describe(web_key_for("Numpad7", Ctrl)), describe(ctrl_key('t')))
        << "the keypad's Home too";
    EXPECT_EQ(describe(web_key_for("Home", None)), describe(keys::Home))
        << "plain Home is unchanged";
    // The browser's paste stays the browser's.
    EXPECT_EQ(describe(web_key_for("KeyV", CtrlShift)), "nothing");
    // Plain Insert must still arrive, so it is Shift that makes the difference.
    EXPECT_EQ(describe(web_key_for("Insert", Shift)), "nothing");
    EXPECT_EQ(describe(web_key_for("Insert", None)), describe(keys::Insert));
}

// Runs 19 codes under five modifier sets. The usage is dereferenced unchecked, so list only codes
// that usage_for_code knows; keys with a page-only answer, such as Home, belong in the test above.
TEST(WebKeys, EveryOtherCodeAsTheSharedTable) {
    const char* const codes[] = {"KeyQ",          "Digit5",    "Minus",  "Equal",     "BracketLeft",
                                 "Backslash",     "Semicolon", "Quote",  "Comma",     "Period",
                                 "Slash",         "End",       "Delete", "ArrowDown", "NumpadAdd",
                                 "NumpadDecimal", "Escape",    "F4",     "F9"};
    for (const char* code : codes)
        for (KeyModifiers m : {None, Shift, Ctrl, Alt, Num})
            EXPECT_EQ(describe(web_key_for(code, m)),
                      describe(pc_key_for_usage(*usage_for_code(code), m)))
                << code;
}

}  // namespace
}  // namespace ruk

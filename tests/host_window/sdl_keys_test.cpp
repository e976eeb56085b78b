// SDL scancodes and modifiers to the BIOS's (character, scan code) pairs, for
// every key the command loop, the composition and the conversion use.
#include <gtest/gtest.h>

#include <string_view>

#include "host_window/sdl_keys.h"

namespace ruk {
namespace {

// Checks that an SDL scancode with its modifier bits gives the expected character and scan code
// pair, or no key at all. Tables of named cases go through one checking function, which maps the
// key and compares both sides as text. The later tests build their keys in loops and compare with
// key_for_char, ctrl_key and alt_key, so the window and those helpers must agree.
constexpr std::uint16_t None = KMOD_NONE, Shift = KMOD_LSHIFT, RShift = KMOD_RSHIFT,
                        Ctrl = KMOD_LCTRL, RCtrl = KMOD_RCTRL, Alt = KMOD_LALT, RAlt = KMOD_RALT,
                        Caps = KMOD_CAPS, Num = KMOD_NUM;

// Starts from raw SDL bits, so the conversion of left and right modifiers is tested together with
// the key table.
std::optional<KeyEvent> map(SDL_Scancode scancode, std::uint16_t mod) {
    return pc_key_for(scancode, modifiers_from_sdl(mod));
}

std::string describe(std::optional<KeyEvent> key) {
    if (!key) return "nothing";
    return testing::PrintToString(int(key->ascii)) + "/" + testing::PrintToString(int(key->scan));
}

// One row of a table; the text names the row when it fails.
struct Case {
    const char* what;
    SDL_Scancode scancode;
    // SDL's KMOD bits, joined with |. The join yields an int, which fits in these braces without a
    // cast only because the constants are constexpr.
    std::uint16_t mod;
    // Empty when the key must not reach the program.
    std::optional<KeyEvent> key;
};

// Expects without asserting, so one wrong row does not hide the rows after it.
void check(const Case& c) {
    EXPECT_EQ(describe(map(c.scancode, c.mod)), describe(c.key)) << c.what;
}

TEST(WindowKeys, CommandLoopBindings) {
    const Case cases[] = {
        {"F1 help", SDL_SCANCODE_F1, None, keys::F1},
        {"F2 save", SDL_SCANCODE_F2, None, keys::F2},
        {"F3 quit", SDL_SCANCODE_F3, None, keys::F3},
        {"F4 learning", SDL_SCANCODE_F4, None, keys::F4},
        {"F10 kana", SDL_SCANCODE_F10, None, keys::F10},
        {"Left", SDL_SCANCODE_LEFT, None, keys::Left},
        {"Right", SDL_SCANCODE_RIGHT, None, keys::Right},
        {"Up", SDL_SCANCODE_UP, None, keys::Up},
        {"Down", SDL_SCANCODE_DOWN, None, keys::Down},
        {"Page Up", SDL_SCANCODE_PAGEUP, None, keys::PageUp},
        {"Page Down", SDL_SCANCODE_PAGEDOWN, None, keys::PageDown},
        {"Home", SDL_SCANCODE_HOME, None, keys::Home},
        {"End", SDL_SCANCODE_END, None, keys::End},
        {"Ctrl+E", SDL_SCANCODE_E, Ctrl, KeyEvent{0x05, 0x12}},
        {"Ctrl+T", SDL_SCANCODE_T, Ctrl, KeyEvent{0x14, 0x14}},
        {"Ctrl+C", SDL_SCANCODE_C, Ctrl, KeyEvent{0x03, 0x2E}},
        {"Ctrl+D", SDL_SCANCODE_D, Ctrl, KeyEvent{0x04, 0x20}},
        {"Ctrl+V", SDL_SCANCODE_V, RCtrl, KeyEvent{0x16, 0x2F}},
        {"Ctrl+I size, not Tab", SDL_SCANCODE_I, Ctrl, KeyEvent{0x09, 0x17}},
        {"Shift does not change a Ctrl key", SDL_SCANCODE_I, Ctrl | Shift, KeyEvent{0x09, 0x17}},
        {"arrows ignore Shift", SDL_SCANCODE_UP, Shift, keys::Up},
        {"Delete", SDL_SCANCODE_DELETE, None, keys::Delete},
        {"Ctrl+Z undo", SDL_SCANCODE_Z, Ctrl, KeyEvent{0x1A, 0x2C}},
        {"Ctrl+Y redo", SDL_SCANCODE_Y, Ctrl, KeyEvent{0x19, 0x15}},
        {"Ctrl+Shift+Z redo, as Ctrl+Y", SDL_SCANCODE_Z, Ctrl | Shift, KeyEvent{0x19, 0x15}},
        {"Alt+Ctrl+Shift+Z is Alt+Z", SDL_SCANCODE_Z, Alt | Ctrl | Shift, KeyEvent{0x00, 0x2C}},
        {"Insert", SDL_SCANCODE_INSERT, None, keys::Insert},
        {"F5 search again", SDL_SCANCODE_F5, None, keys::F5},
        {"Shift+F5 search back", SDL_SCANCODE_F5, Shift, keys::ShiftF5},
        {"Ctrl+F search", SDL_SCANCODE_F, Ctrl, KeyEvent{0x06, 0x21}},
        {"Ctrl+R replace", SDL_SCANCODE_R, Ctrl, KeyEvent{0x12, 0x13}},
        {"F6", SDL_SCANCODE_F6, None, keys::F6},
    };
    for (const Case& c : cases) check(c);
}

// Several keys share a character, so the pair has to be compared whole: Ctrl+H has Backspace's
// 0x08 but scan code 0x23. The two Enter keys, in contrast, must not be told apart. Alt on the
// number row has scan codes of its own, counted along the row from 1: = is the twelfth key, so
// 0x78 + 11 = 0x83.
TEST(WindowKeys, CompositionAndConversionKeys) {
    const Case cases[] = {
        {"Tab", SDL_SCANCODE_TAB, None, keys::Tab},
        {"Shift+Tab", SDL_SCANCODE_TAB, Shift, keys::ShiftTab},
        {"F7", SDL_SCANCODE_F7, None, keys::F7},
        {"F8", SDL_SCANCODE_F8, None, keys::F8},
        {"F9", SDL_SCANCODE_F9, None, keys::F9},
        {"Esc", SDL_SCANCODE_ESCAPE, None, keys::Esc},
        {"Backspace", SDL_SCANCODE_BACKSPACE, None, keys::Backspace},
        {"Ctrl+H is Backspace's code on another key", SDL_SCANCODE_H, Ctrl, KeyEvent{0x08, 0x23}},
        {"Ctrl+Backspace", SDL_SCANCODE_BACKSPACE, Ctrl, keys::CtrlBackspace},
        {"Enter", SDL_SCANCODE_RETURN, None, keys::Enter},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, None, keys::Enter},
        {"Ctrl+Enter", SDL_SCANCODE_RETURN, Ctrl, KeyEvent{0x0A, 0x1C}},
        {"Ctrl+M", SDL_SCANCODE_M, Ctrl, KeyEvent{0x0D, 0x32}},
        {"Space", SDL_SCANCODE_SPACE, None, keys::Space},
        {"Shift+Space", SDL_SCANCODE_SPACE, Shift, keys::Space},
        {"Alt+X", SDL_SCANCODE_X, Alt, KeyEvent{0x00, 0x2D}},
        {"right Alt is Alt on a US keyboard", SDL_SCANCODE_X, RAlt, KeyEvent{0x00, 0x2D}},
        {"Alt goes before Ctrl", SDL_SCANCODE_X, Alt | Ctrl, KeyEvent{0x00, 0x2D}},
        {"Alt+1", SDL_SCANCODE_1, Alt, KeyEvent{0x00, 0x78}},
        {"Alt+=", SDL_SCANCODE_EQUALS, Alt, KeyEvent{0x00, 0x83}},
    };
    for (const Case& c : cases) check(c);
}

// Function keys get a block of ten scan codes for each modifier: Shift from 0x54, Ctrl from 0x5E,
// Alt from 0x68. So Ctrl+F10 is 0x5E + 9 = 0x67 and Alt+F3 is 0x68 + 2 = 0x6A. Ctrl+2 is a real
// key although its character is 0; it must not be taken for an empty result.
TEST(WindowKeys, ModifiedFunctionAndMovingKeys) {
    const Case cases[] = {
        {"Shift+F1", SDL_SCANCODE_F1, Shift, KeyEvent{0, 0x54}},
        {"Ctrl+F10", SDL_SCANCODE_F10, Ctrl, KeyEvent{0, 0x67}},
        {"Alt+F3", SDL_SCANCODE_F3, Alt, KeyEvent{0, 0x6A}},
        {"Ctrl+Left", SDL_SCANCODE_LEFT, Ctrl, KeyEvent{0, 0x73}},
        {"Ctrl+PgUp", SDL_SCANCODE_PAGEUP, Ctrl, KeyEvent{0, 0x84}},
        {"Ctrl+Home", SDL_SCANCODE_HOME, Ctrl, KeyEvent{0, 0x77}},
        {"keypad 7 without NumLock is Home", SDL_SCANCODE_KP_7, None, keys::Home},
        {"keypad . without NumLock is Delete", SDL_SCANCODE_KP_PERIOD, None, keys::Delete},
        {"keypad 7 with NumLock", SDL_SCANCODE_KP_7, Num, KeyEvent{'7', 0x47}},
        {"keypad 0 with NumLock", SDL_SCANCODE_KP_0, Num, KeyEvent{'0', 0x52}},
        {"Shift undoes NumLock", SDL_SCANCODE_KP_2, Num | Shift, keys::Down},
        {"keypad /", SDL_SCANCODE_KP_DIVIDE, None, KeyEvent{'/', 0x35}},
        {"keypad -", SDL_SCANCODE_KP_MINUS, Num, KeyEvent{'-', 0x4A}},
        {"Ctrl+2 is NUL", SDL_SCANCODE_2, Ctrl, KeyEvent{0x00, 0x03}},
        {"Ctrl+6", SDL_SCANCODE_6, Ctrl, KeyEvent{0x1E, 0x07}},
        {"Ctrl+[", SDL_SCANCODE_LEFTBRACKET, Ctrl, KeyEvent{0x1B, 0x1A}},
    };
    for (const Case& c : cases) check(c);
}

// An empty result differs from a pair whose character is 0. The gaps are particular to a key:
// Ctrl+Up gives nothing while Ctrl+Left, above, gives 0x73. The modifier and lock keys are tried
// with their own bit already set.
TEST(WindowKeys, KeysTheBiosFunctionDoesNotDeliver) {
    const Case cases[] = {
        {"Shift alone", SDL_SCANCODE_LSHIFT, Shift, std::nullopt},
        {"Ctrl alone", SDL_SCANCODE_RCTRL, RCtrl, std::nullopt},
        {"Alt alone", SDL_SCANCODE_LALT, Alt, std::nullopt},
        {"Super alone", SDL_SCANCODE_LGUI, KMOD_LGUI, std::nullopt},
        {"Caps Lock", SDL_SCANCODE_CAPSLOCK, Caps, std::nullopt},
        {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, Num, std::nullopt},
        {"F11", SDL_SCANCODE_F11, None, std::nullopt},
        {"F12", SDL_SCANCODE_F12, None, std::nullopt},
        {"Ctrl+Up", SDL_SCANCODE_UP, Ctrl, std::nullopt},
        {"Ctrl+Tab", SDL_SCANCODE_TAB, Ctrl, std::nullopt},
        {"Alt+Enter", SDL_SCANCODE_RETURN, Alt, std::nullopt},
        {"Alt+Backspace", SDL_SCANCODE_BACKSPACE, Alt, std::nullopt},
        {"Ctrl+1", SDL_SCANCODE_1, Ctrl, std::nullopt},
        {"Alt+;", SDL_SCANCODE_SEMICOLON, Alt, std::nullopt},
        {"keypad 5 without NumLock", SDL_SCANCODE_KP_5, None, std::nullopt},
        {"an unknown key", SDL_SCANCODE_AUDIOPLAY, None, std::nullopt},
    };
    for (const Case& c : cases) check(c);
}

// A US keyboard, written out here independently of the host's table: each
// printable character with the key and Shift state that types it.
struct Typed {
    char c;
    SDL_Scancode scancode;
    // A plain flag, not SDL bits, so the test can try the left and the right Shift for the same
    // entry.
    bool shift;
};

// Builds 26 * 2 letters, 21 * 2 other characters and one space, 95 entries in all.
std::vector<Typed> us_keyboard() {
    std::vector<Typed> typed;
    for (int i = 0; i < 26; ++i) {
        // SDL numbers the letter keys consecutively from A to Z, so an offset finds each one.
        auto scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
        typed.push_back({static_cast<char>('a' + i), scancode, false});
        typed.push_back({static_cast<char>('A' + i), scancode, true});
    }
    // These two strings and the key list below run in step: index 1 is '2', '@' and the key 2. A
    // character added to one needs its partner at the same place in the others.
    const std::string_view plain = "1234567890-=[]\\;',./`", shifted = "!@#$%^&*()_+{}|:\"<>?~";
    const SDL_Scancode row[] = {SDL_SCANCODE_1,           SDL_SCANCODE_2,
                                SDL_SCANCODE_3,           SDL_SCANCODE_4,
                                SDL_SCANCODE_5,           SDL_SCANCODE_6,
                                SDL_SCANCODE_7,           SDL_SCANCODE_8,
                                SDL_SCANCODE_9,           SDL_SCANCODE_0,
                                SDL_SCANCODE_MINUS,       SDL_SCANCODE_EQUALS,
                                SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
                                SDL_SCANCODE_BACKSLASH,   SDL_SCANCODE_SEMICOLON,
                                SDL_SCANCODE_APOSTROPHE,  SDL_SCANCODE_COMMA,
                                SDL_SCANCODE_PERIOD,      SDL_SCANCODE_SLASH,
                                SDL_SCANCODE_GRAVE};
    for (std::size_t i = 0; i < plain.size(); ++i) {
        typed.push_back({plain[i], row[i], false});
        typed.push_back({shifted[i], row[i], true});
    }
    // Entered once, since Shift+Space types the same character and would make the count too large.
    typed.push_back({' ', SDL_SCANCODE_SPACE, false});
    return typed;
}

TEST(WindowKeys, EveryPrintableCharacterAsTheKeyScriptsTypeIt) {
    std::vector<Typed> keyboard = us_keyboard();
    // 0x7F - 0x20 is 95, the characters from space to tilde; Delete at 0x7F is left out.
    ASSERT_EQ(keyboard.size(), std::size_t{0x7F - 0x20}) << "every printable character once";
    for (const Typed& t : keyboard) {
        SCOPED_TRACE(testing::Message() << "'" << t.c << "'");
        KeyEvent want = key_for_char(static_cast<std::uint8_t>(t.c));
        // Checks the helper by itself first, so that the window and the helper cannot pass by
        // agreeing on a wrong character.
        EXPECT_EQ(want.ascii, static_cast<std::uint8_t>(t.c));
        EXPECT_EQ(describe(map(t.scancode, t.shift ? Shift : None)), describe(want));
        EXPECT_EQ(describe(map(t.scancode, t.shift ? RShift : None)), describe(want))
            << "either Shift";
    }
}

// Caps Lock and Shift cancel out on a letter, so Q gives 'q'. The digit must stay '1' and not
// become '!', and a Ctrl key ignores the lock.
TEST(WindowKeys, CapsLockTurnsLettersOnly) {
    EXPECT_EQ(describe(map(SDL_SCANCODE_Q, Caps)), describe(key_for_char('Q')));
    EXPECT_EQ(describe(map(SDL_SCANCODE_Q, Caps | Shift)), describe(key_for_char('q')));
    EXPECT_EQ(describe(map(SDL_SCANCODE_1, Caps)), describe(key_for_char('1')));
    EXPECT_EQ(describe(map(SDL_SCANCODE_Q, Caps | Ctrl)), describe(ctrl_key('q')));
}

// Covers the whole alphabet, including letters the tables above do not name. Shift stays up, so Z
// here is plain Ctrl+Z and not the redo exception.
TEST(WindowKeys, CtrlAndAltLetters) {
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        auto scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (letter - 'a'));
        EXPECT_EQ(describe(map(scancode, Ctrl)), describe(ctrl_key(letter))) << letter;
        EXPECT_EQ(describe(map(scancode, Alt)), describe(alt_key(letter))) << letter;
    }
}

}  // namespace
}  // namespace ruk

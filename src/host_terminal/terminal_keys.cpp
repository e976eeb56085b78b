#include "host_terminal/terminal_keys.h"

#include <array>
#include <string_view>

namespace ruk::term {

namespace {

constexpr KeyEvent None{0, 0};

// What function 0 gives for a key with no modifier, with Shift, with Ctrl and
// with Alt; scan 0 where it gives nothing.
struct KeyRow {
    KeyEvent plain, shift, ctrl, alt;
};

constexpr KeyEvent ext(std::uint8_t scan) {
    return KeyEvent{0x00, scan};
}

constexpr KeyRow function_key(int n) {
    return {ext(static_cast<std::uint8_t>(0x3B + n)), ext(static_cast<std::uint8_t>(0x54 + n)),
            ext(static_cast<std::uint8_t>(0x5E + n)), ext(static_cast<std::uint8_t>(0x68 + n))};
}

// In NamedKey order. Shift leaves the grey keys as they are; Ctrl+Up/Down,
// Ctrl+Ins/Del, Alt with the grey keys and F11/F12 exist only for the
// extended service (function 10h), which the program does not use.
constexpr std::array<KeyRow, 27> KeyRows = {{
    {ext(0x48), ext(0x48), None, None},       // up
    {ext(0x50), ext(0x50), None, None},       // down
    {ext(0x4B), ext(0x4B), ext(0x73), None},  // left
    {ext(0x4D), ext(0x4D), ext(0x74), None},  // right
    {ext(0x47), ext(0x47), ext(0x77), None},  // home
    {ext(0x4F), ext(0x4F), ext(0x75), None},  // end
    {ext(0x49), ext(0x49), ext(0x84), None},  // page up
    {ext(0x51), ext(0x51), ext(0x76), None},  // page down
    {ext(0x52), ext(0x52), None, None},       // insert
    {ext(0x53), ext(0x53), None, None},       // delete
    {None, None, None, None},                 // keypad 5 without NumLock
    function_key(0),
    function_key(1),
    function_key(2),
    function_key(3),
    function_key(4),
    function_key(5),
    function_key(6),
    function_key(7),
    function_key(8),
    function_key(9),
    {None, None, None, None},                 // F11
    {None, None, None, None},                 // F12
    {keys::Tab, keys::ShiftTab, None, None},  // tab
    {keys::Enter, keys::Enter, KeyEvent{0x0A, 0x1C}, None},
    {keys::Backspace, keys::Backspace, keys::CtrlBackspace, None},
    {keys::Esc, keys::Esc, keys::Esc, None},
}};

std::optional<KeyEvent> present(KeyEvent key) {
    if (key.scan == 0) return std::nullopt;
    return key;
}

// The US layout's Shift row, for keys reported by their unshifted character.
constexpr std::string_view Unshifted = "`1234567890-=[]\\;',./";
constexpr std::string_view Shifted = "~!@#$%^&*()_+{}|:\"<>?";

// Ctrl with a symbol key: the few that have a character code.
struct CtrlSymbol {
    char key;
    KeyEvent event;
};
constexpr std::array<CtrlSymbol, 9> CtrlSymbols = {{
    {'2', {0x00, 0x03}},
    {'@', {0x00, 0x03}},
    {'6', {0x1E, 0x07}},
    {'^', {0x1E, 0x07}},
    {'-', {0x1F, 0x0C}},
    {'_', {0x1F, 0x0C}},
    {'[', {0x1B, 0x1A}},
    {']', {0x1D, 0x1B}},
    {'\\', {0x1C, 0x2B}},
}};

bool is_letter(std::uint32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

Modifiers modifiers_from_parameter(int parameter) {
    int bits = parameter > 0 ? parameter - 1 : 0;
    return Modifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

std::optional<KeyEvent> pc_key(NamedKey key, Modifiers mods) {
    const KeyRow& row = KeyRows[static_cast<std::size_t>(key)];
    if (mods.alt) return present(row.alt);
    if (mods.ctrl) return present(row.ctrl);
    if (mods.shift) return present(row.shift);
    return present(row.plain);
}

std::optional<KeyEvent> pc_key_for_char(std::uint32_t code, Modifiers mods) {
    if (code == 0x1B) return pc_key(NamedKey::escape, mods);
    if (code == 0x0D) return pc_key(NamedKey::enter, mods);
    if (code == 0x09) return pc_key(NamedKey::tab, mods);
    if (code == 0x7F || code == 0x08) return pc_key(NamedKey::backspace, mods);
    if (code < 0x20 || code > 0x7E) return std::nullopt;
    auto c = static_cast<char>(code);
    if (c == ' ') return keys::Space;  // the BIOS gives the space for every modifier
    if (mods.alt) {
        if (is_letter(code)) return alt_key(c);
        if (c >= '1' && c <= '9') return ext(static_cast<std::uint8_t>(0x78 + (c - '1')));
        if (c == '0') return ext(0x81);
        if (c == '-') return ext(0x82);
        if (c == '=') return ext(0x83);
        return std::nullopt;
    }
    if (mods.ctrl) {
        // Ctrl+Shift+Z is redo, which the PC pairs cannot tell from Ctrl+Z:
        // it arrives as Ctrl+Y, the other redo key.
        if (mods.shift && (c == 'z' || c == 'Z')) return ctrl_key('y');
        if (is_letter(code)) return ctrl_key(c);
        for (const CtrlSymbol& symbol : CtrlSymbols)
            if (symbol.key == c) return symbol.event;
        return std::nullopt;
    }
    if (mods.shift) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (auto at = Unshifted.find(c); at != std::string_view::npos) c = Shifted[at];
    }
    return key_for_char(static_cast<std::uint8_t>(c));
}

std::optional<KeyEvent> pc_key_for_byte(std::uint8_t byte) {
    switch (byte) {
        case 0x00: return KeyEvent{0x00, 0x03};  // Ctrl+2 / Ctrl+Space on most terminals
        case 0x09: return keys::Tab;
        case 0x0D: return keys::Enter;
        case 0x1B: return keys::Esc;
        case 0x1C: return KeyEvent{0x1C, 0x2B};
        case 0x1D: return KeyEvent{0x1D, 0x1B};
        case 0x1E: return KeyEvent{0x1E, 0x07};
        case 0x1F: return KeyEvent{0x1F, 0x0C};
        case 0x7F: return keys::Backspace;  // what the Backspace key sends
        default: break;
    }
    // Ctrl+letter, 0x08 (Ctrl+H) and 0x0A (Ctrl+J) included: they keep
    // their letter's scan code, as on the PC.
    if (byte < 0x20) return ctrl_key(static_cast<char>('a' + byte - 1));
    if (byte < 0x7F) return key_for_char(byte);
    return std::nullopt;
}

}  // namespace ruk::term

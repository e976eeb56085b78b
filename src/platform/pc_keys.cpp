/*
 * Turns characters and symbolic key names into pairs of character code and scan code by searching
 * constant tables. Plain characters, Ctrl and Alt combinations share one letter table, so a letter
 * has the same scan code in each form. A name is looked up whole first, and then read as a Ctrl or
 * Alt prefix on a letter.
 */
#include "platform/pc_keys.h"

#include <array>
#include <string_view>

namespace ruk {

namespace {

// Set-1 scan codes of the letter keys, a..z.
constexpr std::array<std::uint8_t, 26> LetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

struct SymbolKey {
    char plain;
    char shifted;
    std::uint8_t scan;
};

constexpr std::array<SymbolKey, 21> SymbolKeys = {{
    {'1', '!', 0x02},  {'2', '@', 0x03}, {'3', '#', 0x04},  {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07},  {'7', '&', 0x08}, {'8', '*', 0x09},  {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C},  {'=', '+', 0x0D}, {'[', '{', 0x1A},  {']', '}', 0x1B}, {';', ':', 0x27},
    {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34},
    {'/', '?', 0x35},
}};

struct NamedKey {
    std::string_view name;
    KeyEvent key;
};

// The size must equal the number of rows: a spare row would have an empty name, and key_named
// would then accept an empty string.
constexpr std::array<NamedKey, 29> NamedKeys = {{
    {"F1", keys::F1},          {"F2", keys::F2},
    {"F3", keys::F3},          {"F4", keys::F4},
    {"F5", keys::F5},          {"F6", keys::F6},
    {"F7", keys::F7},          {"F8", keys::F8},
    {"F9", keys::F9},          {"F10", keys::F10},
    {"Left", keys::Left},      {"Right", keys::Right},
    {"Up", keys::Up},          {"Down", keys::Down},
    {"PgUp", keys::PageUp},    {"PgDn", keys::PageDown},
    {"Home", keys::Home},      {"End", keys::End},
    {"Ins", keys::Insert},     {"Del", keys::Delete},
    {"Esc", keys::Esc},        {"Tab", keys::Tab},
    {"S-Tab", keys::ShiftTab}, {"Enter", keys::Enter},
    {"BS", keys::Backspace},   {"C-BS", keys::CtrlBackspace},
    {"Space", keys::Space},    {"Paste", keys::Paste},
    {"S-F5", keys::ShiftF5},
}};

}  // namespace

std::uint8_t scan_code_for_char(std::uint8_t ascii) {
    if (ascii >= 'a' && ascii <= 'z') return LetterScan[ascii - 'a'];
    if (ascii >= 'A' && ascii <= 'Z') return LetterScan[ascii - 'A'];
    if (ascii == ' ') return 0x39;
    for (const SymbolKey& key : SymbolKeys)
        if (key.plain == static_cast<char>(ascii) || key.shifted == static_cast<char>(ascii))
            return key.scan;
    // Control codes end here too: 0x09 gives 0, although keys::Tab carries scan code 0x0F.
    return 0;
}

KeyEvent key_for_char(std::uint8_t ascii) {
    return KeyEvent{ascii, scan_code_for_char(ascii)};
}

KeyEvent ctrl_key(char letter) {
    // Setting bit 0x20 folds case: 'C' (0x43) becomes 'c' (0x63), index 2, so the result is
    // character code 3 with scan code 0x2E. The index is not checked, so the caller must pass an
    // ASCII letter.
    auto index = static_cast<std::size_t>((letter | 0x20) - 'a');
    return KeyEvent{static_cast<std::uint8_t>(index + 1), LetterScan[index]};
}

KeyEvent alt_key(char letter) {
    auto index = static_cast<std::size_t>((letter | 0x20) - 'a');
    return KeyEvent{0, LetterScan[index]};
}

std::optional<KeyEvent> key_named(std::string_view name) {
    for (const NamedKey& named : NamedKeys)
        if (named.name == name) return named.key;
    // Uppercase is refused, so "C-A" names no key; the range test also keeps the table index in
    // ctrl_key and alt_key within bounds.
    if (name.size() == 3 && name[1] == '-' && name[2] >= 'a' && name[2] <= 'z') {
        if (name[0] == 'C') return ctrl_key(name[2]);
        if (name[0] == 'M') return alt_key(name[2]);
    }
    return std::nullopt;
}

}  // namespace ruk

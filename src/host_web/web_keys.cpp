/*
 * Turns a browser's key code and the modifier state into the key pair the editor reads. The code
 * is first resolved to a USB usage, by arithmetic for letters, digits, keypad digits and F1 to
 * F10, and by a linear table search for the rest. The usage then passes the page's own exceptions
 * before the shared table decides. No state is kept between calls.
 */
#include "host_web/web_keys.h"

#include <array>
#include <string>
#include <utility>

namespace ruk {

namespace {

// Codes that are not a letter, a digit, a function key or a keypad digit.
constexpr std::array<std::pair<std::string_view, std::uint16_t>, 36> NamedCodes = {{
    {"Enter", usb::Enter},
    {"Escape", usb::Escape},
    {"Backspace", usb::Backspace},
    {"Tab", usb::Tab},
    {"Space", usb::Space},
    {"Minus", usb::Minus},
    {"Equal", usb::Equal},
    {"BracketLeft", usb::BracketLeft},
    {"BracketRight", usb::BracketRight},
    {"Backslash", usb::Backslash},
    {"Semicolon", usb::Semicolon},
    {"Quote", usb::Quote},
    {"Backquote", usb::Backquote},
    {"Comma", usb::Comma},
    {"Period", usb::Period},
    {"Slash", usb::Slash},
    {"CapsLock", usb::CapsLock},
    {"Insert", usb::Insert},
    {"Home", usb::Home},
    {"PageUp", usb::PageUp},
    {"Delete", usb::Delete},
    {"End", usb::End},
    {"PageDown", usb::PageDown},
    {"ArrowRight", usb::ArrowRight},
    {"ArrowLeft", usb::ArrowLeft},
    {"ArrowDown", usb::ArrowDown},
    {"ArrowUp", usb::ArrowUp},
    {"NumLock", usb::NumLock},
    {"NumpadDivide", usb::KeypadDivide},
    {"NumpadMultiply", usb::KeypadMultiply},
    {"NumpadSubtract", usb::KeypadSubtract},
    {"NumpadAdd", usb::KeypadAdd},
    {"NumpadEnter", usb::KeypadEnter},
    {"NumpadDecimal", usb::KeypadDecimal},
    {"F11", usb::F11},
    {"F12", usb::F12},
}};

// The number after a prefix ("F10" -> 10), or -1.
int number_after(std::string_view code, std::string_view prefix) {
    // The code must be longer than the prefix, so a bare "F" gives -1 and not 0.
    if (code.size() <= prefix.size() || code.substr(0, prefix.size()) != prefix) return -1;
    int n = 0;
    for (char c : code.substr(prefix.size())) {
        // The n > 99 test comes before another digit is added, so n never passes 999 and a long
        // run of digits cannot overflow: "F1234" reaches the 4 with n = 123 and gives -1.
        if (c < '0' || c > '9' || n > 99) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::optional<std::uint16_t> usage_for_code(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<std::uint16_t>(usb::A + (code[3] - 'A'));
    // USB usages run from 1 to 9 and then 0, so 0 is picked by itself, while "Digit7" is Digit1 +
    // 6.
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<std::uint16_t>(code[5] == '0' ? usb::Digit0
                                                         : usb::Digit1 + (code[5] - '1'));
    if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9')
        return static_cast<std::uint16_t>(code[6] == '0' ? usb::Keypad0
                                                         : usb::Keypad1 + (code[6] - '1'));
    // F11 and F12 fall outside this range and are found in NamedCodes below.
    if (int n = number_after(code, "F"); n >= 1 && n <= 10)
        return static_cast<std::uint16_t>(usb::F1 + n - 1);
    for (const auto& [name, usage] : NamedCodes)
        if (name == code) return usage;
    return std::nullopt;
}

std::optional<KeyEvent> web_key_for(std::string_view code, KeyModifiers m) {
    auto usage = usage_for_code(code);
    if (!usage) return std::nullopt;
    // Keypad1 + 6 is the keypad's 7, which acts as Home while NumLock is off.
    const bool home = *usage == usb::Home || (*usage == usb::Keypad1 + 6 && !m.num_lock);
    if (home && m.ctrl && !m.alt) return ctrl_key('t');
    const bool v = *usage == usb::A + ('v' - 'a');
    // With Alt held as well, the key goes on to the shared table.
    if (v && m.ctrl && m.shift && !m.alt) return std::nullopt;
    if (*usage == usb::Insert && m.shift && !m.ctrl && !m.alt) return std::nullopt;
    return pc_key_for_usage(*usage, m);
}

}  // namespace ruk

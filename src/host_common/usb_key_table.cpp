#include "host_common/usb_key_table.h"

#include <array>

namespace ruk {

namespace {

constexpr int NoCtrl = -1;

// A key that types a character: its plain and shifted characters, the code
// Ctrl gives it (NoCtrl when the BIOS ignores Ctrl with it; Ctrl+2 gives 0)
// and the scan code Alt gives it (0 when the BIOS ignores Alt with it).
struct TypingKey {
    std::uint16_t usage;
    char plain;
    char shifted;
    int ctrl;
    std::uint8_t alt_scan;
};

constexpr std::uint16_t digit(int n) {
    return static_cast<std::uint16_t>(n == 0 ? usb::Digit0 : usb::Digit1 + n - 1);
}

constexpr std::array<TypingKey, 21> TypingKeys = {{
    {digit(1), '1', '!', NoCtrl, 0x78},    {digit(2), '2', '@', 0x00, 0x79},
    {digit(3), '3', '#', NoCtrl, 0x7A},    {digit(4), '4', '$', NoCtrl, 0x7B},
    {digit(5), '5', '%', NoCtrl, 0x7C},    {digit(6), '6', '^', 0x1E, 0x7D},
    {digit(7), '7', '&', NoCtrl, 0x7E},    {digit(8), '8', '*', NoCtrl, 0x7F},
    {digit(9), '9', '(', NoCtrl, 0x80},    {digit(0), '0', ')', NoCtrl, 0x81},
    {usb::Minus, '-', '_', 0x1F, 0x82},    {usb::Equal, '=', '+', NoCtrl, 0x83},
    {usb::BracketLeft, '[', '{', 0x1B, 0}, {usb::BracketRight, ']', '}', 0x1D, 0},
    {usb::Backslash, '\\', '|', 0x1C, 0},  {usb::Semicolon, ';', ':', NoCtrl, 0},
    {usb::Quote, '\'', '"', NoCtrl, 0},    {usb::Backquote, '`', '~', NoCtrl, 0},
    {usb::Comma, ',', '<', NoCtrl, 0},     {usb::Period, '.', '>', NoCtrl, 0},
    {usb::Slash, '/', '?', NoCtrl, 0},
}};

// The grey keys between the main block and the keypad, and the keypad's
// keys when NumLock does not make them digits.
struct MovingKey {
    std::uint8_t scan;
    std::uint8_t ctrl_scan;  // 0: Ctrl with it is an enhanced-only key
};

constexpr MovingKey Insert{0x52, 0}, Delete{0x53, 0}, Home{0x47, 0x77}, End{0x4F, 0x75},
    PageUp{0x49, 0x84}, PageDown{0x51, 0x76}, Left{0x4B, 0x73}, Right{0x4D, 0x74}, Up{0x48, 0},
    Down{0x50, 0}, KeypadCentre{0x4C, 0};

// The keypad's digit keys in the order of their usages: 1 to 9, then 0.
constexpr std::uint16_t keypad(int n) {
    return static_cast<std::uint16_t>(n == 0 ? usb::Keypad0 : usb::Keypad1 + n - 1);
}

std::optional<MovingKey> moving_key(std::uint16_t usage) {
    switch (usage) {
        case usb::Insert:
        case keypad(0): return Insert;
        case usb::Delete:
        case usb::KeypadDecimal: return Delete;
        case usb::Home:
        case keypad(7): return Home;
        case usb::End:
        case keypad(1): return End;
        case usb::PageUp:
        case keypad(9): return PageUp;
        case usb::PageDown:
        case keypad(3): return PageDown;
        case usb::ArrowLeft:
        case keypad(4): return Left;
        case usb::ArrowRight:
        case keypad(6): return Right;
        case usb::ArrowUp:
        case keypad(8): return Up;
        case usb::ArrowDown:
        case keypad(2): return Down;
        case keypad(5): return KeypadCentre;
        default: return std::nullopt;
    }
}

// The digit (or full stop) a keypad key types with NumLock on.
char keypad_digit(std::uint16_t usage) {
    if (usage >= usb::Keypad1 && usage <= usb::Keypad9)
        return static_cast<char>('1' + (usage - usb::Keypad1));
    if (usage == usb::Keypad0) return '0';
    if (usage == usb::KeypadDecimal) return '.';
    return 0;
}

constexpr KeyEvent key(int ascii, int scan) {
    return KeyEvent{static_cast<std::uint8_t>(ascii), static_cast<std::uint8_t>(scan)};
}

std::optional<KeyEvent> letter_key(int index, KeyModifiers m) {
    const std::uint8_t scan = scan_code_for_char(static_cast<std::uint8_t>('a' + index));
    if (m.alt) return key(0, scan);
    // Ctrl+Shift+Z is redo, which the PC pairs cannot tell from Ctrl+Z: it
    // arrives as Ctrl+Y, the other redo key.
    if (m.ctrl && m.shift && index == 'z' - 'a') return key(0x19, scan_code_for_char('y'));
    if (m.ctrl) return key(index + 1, scan);
    bool upper = m.shift != m.caps_lock;
    return key((upper ? 'A' : 'a') + index, scan);
}

std::optional<KeyEvent> typing_key(const TypingKey& k, KeyModifiers m) {
    const std::uint8_t scan = scan_code_for_char(static_cast<std::uint8_t>(k.plain));
    if (m.alt) return k.alt_scan ? std::optional(key(0, k.alt_scan)) : std::nullopt;
    if (m.ctrl) return k.ctrl != NoCtrl ? std::optional(key(k.ctrl, scan)) : std::nullopt;
    return key(m.shift ? k.shifted : k.plain, scan);
}

std::optional<KeyEvent> moving(MovingKey k, KeyModifiers m) {
    if (m.alt) return std::nullopt;
    if (m.ctrl) return k.ctrl_scan ? std::optional(key(0, k.ctrl_scan)) : std::nullopt;
    if (k.scan == KeypadCentre.scan) return std::nullopt;  // only function 10h reports it
    return key(0, k.scan);
}

}  // namespace

std::optional<KeyEvent> pc_key_for_usage(std::uint16_t usage, KeyModifiers m) {
    if (usage >= usb::A && usage <= usb::Z) return letter_key(usage - usb::A, m);
    for (const TypingKey& k : TypingKeys)
        if (k.usage == usage) return typing_key(k, m);

    if (usage >= usb::F1 && usage <= usb::F10) {
        const int index = usage - usb::F1;
        const int base = m.alt ? 0x68 : m.ctrl ? 0x5E : m.shift ? 0x54 : 0x3B;
        return key(0, base + index);
    }
    if (char digit_char = keypad_digit(usage);
        digit_char != 0 && m.num_lock && !m.shift && !m.ctrl && !m.alt)
        return key(digit_char, moving_key(usage)->scan);
    if (auto k = moving_key(usage)) return moving(*k, m);

    switch (usage) {
        case usb::Space: return key(0x20, 0x39);  // the same with every modifier
        case usb::Escape: return m.alt ? std::nullopt : std::optional(key(0x1B, 0x01));
        case usb::Enter:
        case usb::KeypadEnter:
            if (m.alt) return std::nullopt;
            return key(m.ctrl ? 0x0A : 0x0D, 0x1C);
        case usb::Backspace:
            if (m.alt) return std::nullopt;
            return key(m.ctrl ? 0x7F : 0x08, 0x0E);
        case usb::Tab:
            if (m.alt || m.ctrl) return std::nullopt;
            return key(m.shift ? 0x00 : 0x09, 0x0F);
        case usb::KeypadDivide:
            return m.alt || m.ctrl ? std::nullopt : std::optional(key('/', 0x35));
        case usb::KeypadMultiply:
            return m.alt || m.ctrl ? std::nullopt : std::optional(key('*', 0x37));
        case usb::KeypadSubtract:
            return m.alt || m.ctrl ? std::nullopt : std::optional(key('-', 0x4A));
        case usb::KeypadAdd: return m.alt || m.ctrl ? std::nullopt : std::optional(key('+', 0x4E));
        default: return std::nullopt;
    }
}

}  // namespace ruk

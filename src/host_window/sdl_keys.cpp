#include "host_window/sdl_keys.h"

#include <array>

namespace ruk {

namespace {

constexpr int NoCtrl = -1;

// A key that types a character: its plain and shifted characters, the code
// Ctrl gives it (NoCtrl when the BIOS ignores Ctrl with it; Ctrl+2 gives 0)
// and the scan code Alt gives it (0 when the BIOS ignores Alt with it).
struct TypingKey {
    SDL_Scancode sdl;
    char plain;
    char shifted;
    int ctrl;
    std::uint8_t alt_scan;
};

constexpr std::array<TypingKey, 21> TypingKeys = {{
    {SDL_SCANCODE_1, '1', '!', NoCtrl, 0x78},     {SDL_SCANCODE_2, '2', '@', 0x00, 0x79},
    {SDL_SCANCODE_3, '3', '#', NoCtrl, 0x7A},     {SDL_SCANCODE_4, '4', '$', NoCtrl, 0x7B},
    {SDL_SCANCODE_5, '5', '%', NoCtrl, 0x7C},     {SDL_SCANCODE_6, '6', '^', 0x1E, 0x7D},
    {SDL_SCANCODE_7, '7', '&', NoCtrl, 0x7E},     {SDL_SCANCODE_8, '8', '*', NoCtrl, 0x7F},
    {SDL_SCANCODE_9, '9', '(', NoCtrl, 0x80},     {SDL_SCANCODE_0, '0', ')', NoCtrl, 0x81},
    {SDL_SCANCODE_MINUS, '-', '_', 0x1F, 0x82},   {SDL_SCANCODE_EQUALS, '=', '+', NoCtrl, 0x83},
    {SDL_SCANCODE_LEFTBRACKET, '[', '{', 0x1B, 0}, {SDL_SCANCODE_RIGHTBRACKET, ']', '}', 0x1D, 0},
    {SDL_SCANCODE_BACKSLASH, '\\', '|', 0x1C, 0}, {SDL_SCANCODE_SEMICOLON, ';', ':', NoCtrl, 0},
    {SDL_SCANCODE_APOSTROPHE, '\'', '"', NoCtrl, 0}, {SDL_SCANCODE_GRAVE, '`', '~', NoCtrl, 0},
    {SDL_SCANCODE_COMMA, ',', '<', NoCtrl, 0},    {SDL_SCANCODE_PERIOD, '.', '>', NoCtrl, 0},
    {SDL_SCANCODE_SLASH, '/', '?', NoCtrl, 0},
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

std::optional<MovingKey> moving_key(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_INSERT: case SDL_SCANCODE_KP_0: return Insert;
        case SDL_SCANCODE_DELETE: case SDL_SCANCODE_KP_PERIOD: return Delete;
        case SDL_SCANCODE_HOME: case SDL_SCANCODE_KP_7: return Home;
        case SDL_SCANCODE_END: case SDL_SCANCODE_KP_1: return End;
        case SDL_SCANCODE_PAGEUP: case SDL_SCANCODE_KP_9: return PageUp;
        case SDL_SCANCODE_PAGEDOWN: case SDL_SCANCODE_KP_3: return PageDown;
        case SDL_SCANCODE_LEFT: case SDL_SCANCODE_KP_4: return Left;
        case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_KP_6: return Right;
        case SDL_SCANCODE_UP: case SDL_SCANCODE_KP_8: return Up;
        case SDL_SCANCODE_DOWN: case SDL_SCANCODE_KP_2: return Down;
        case SDL_SCANCODE_KP_5: return KeypadCentre;
        default: return std::nullopt;
    }
}

// The digit (or full stop) a keypad key types with NumLock on.
char keypad_digit(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1));
    if (scancode == SDL_SCANCODE_KP_0) return '0';
    if (scancode == SDL_SCANCODE_KP_PERIOD) return '.';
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

KeyModifiers KeyModifiers::from_sdl(std::uint16_t mod) {
    KeyModifiers m;
    m.shift = (mod & KMOD_SHIFT) != 0;
    m.ctrl = (mod & KMOD_CTRL) != 0;
    m.alt = (mod & KMOD_ALT) != 0;
    m.caps_lock = (mod & KMOD_CAPS) != 0;
    m.num_lock = (mod & KMOD_NUM) != 0;
    return m;
}

std::optional<KeyEvent> pc_key_for(SDL_Scancode scancode, KeyModifiers m) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return letter_key(scancode - SDL_SCANCODE_A, m);
    for (const TypingKey& k : TypingKeys)
        if (k.sdl == scancode) return typing_key(k, m);

    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        const int index = scancode - SDL_SCANCODE_F1;
        const int base = m.alt ? 0x68 : m.ctrl ? 0x5E : m.shift ? 0x54 : 0x3B;
        return key(0, base + index);
    }
    if (char digit = keypad_digit(scancode); digit != 0 && m.num_lock && !m.shift && !m.ctrl && !m.alt)
        return key(digit, moving_key(scancode)->scan);
    if (auto k = moving_key(scancode)) return moving(*k, m);

    switch (scancode) {
        case SDL_SCANCODE_SPACE: return key(0x20, 0x39);  // the same with every modifier
        case SDL_SCANCODE_ESCAPE: return m.alt ? std::nullopt : std::optional(key(0x1B, 0x01));
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (m.alt) return std::nullopt;
            return key(m.ctrl ? 0x0A : 0x0D, 0x1C);
        case SDL_SCANCODE_BACKSPACE:
            if (m.alt) return std::nullopt;
            return key(m.ctrl ? 0x7F : 0x08, 0x0E);
        case SDL_SCANCODE_TAB:
            if (m.alt || m.ctrl) return std::nullopt;
            return key(m.shift ? 0x00 : 0x09, 0x0F);
        case SDL_SCANCODE_KP_DIVIDE: return m.alt || m.ctrl ? std::nullopt : std::optional(key('/', 0x35));
        case SDL_SCANCODE_KP_MULTIPLY: return m.alt || m.ctrl ? std::nullopt : std::optional(key('*', 0x37));
        case SDL_SCANCODE_KP_MINUS: return m.alt || m.ctrl ? std::nullopt : std::optional(key('-', 0x4A));
        case SDL_SCANCODE_KP_PLUS: return m.alt || m.ctrl ? std::nullopt : std::optional(key('+', 0x4E));
        default: return std::nullopt;
    }
}

}  // namespace ruk

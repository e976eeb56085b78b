// One short session, written three ways: as key-script words for the
// headless host, as the SDL key events the window receives, and as xdotool
// key names for the real window under X. Parts end where the program asks
// for an answer and flushes the keyboard: keys typed before that moment
// would be flushed in a window but not in a script, so a test sends the next
// part only once the screen shows that the previous one is done.
#pragma once

#include <SDL_keyboard.h>

#include <string>
#include <vector>

namespace ruk::test {

struct SessionKey {
    const char* script;   // a key-script word
    const char* xdotool;  // an xdotool key name
    SDL_Scancode scancode;
    std::uint16_t mod;
};

using SessionPart = std::vector<SessionKey>;

inline std::vector<SessionPart> window_session() {
    auto letter = [](char c) {
        static const char* const scripts[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                              "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                              "s", "t", "u", "v", "w", "x", "y", "z"};
        const char* name = scripts[c - 'a'];
        return SessionKey{name, name, static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')),
                          KMOD_NONE};
    };
    SessionPart moving = {
        {"Down", "Down", SDL_SCANCODE_DOWN, KMOD_NONE},
        {"End", "End", SDL_SCANCODE_END, KMOD_NONE},
        {"Up", "Up", SDL_SCANCODE_UP, KMOD_NONE},
        {"Right", "Right", SDL_SCANCODE_RIGHT, KMOD_NONE},
        {"Right", "Right", SDL_SCANCODE_RIGHT, KMOD_NONE},
        {"F10", "F10", SDL_SCANCODE_F10, KMOD_NONE},
        {"F4", "F4", SDL_SCANCODE_F4, KMOD_NONE},
        {"C-i", "ctrl+i", SDL_SCANCODE_I, KMOD_LCTRL},
        {"F1", "F1", SDL_SCANCODE_F1, KMOD_NONE},
    };
    SessionPart help_answered = {{"Space", "space", SDL_SCANCODE_SPACE, KMOD_NONE}};
    SessionPart typing = {
        {"PgDn", "Next", SDL_SCANCODE_PAGEDOWN, KMOD_NONE},
        {"F10", "F10", SDL_SCANCODE_F10, KMOD_NONE},
        {"H", "shift+h", SDL_SCANCODE_H, KMOD_LSHIFT},
        letter('i'),
        {"Space", "space", SDL_SCANCODE_SPACE, KMOD_NONE},
        {"F10", "F10", SDL_SCANCODE_F10, KMOD_NONE},
        letter('n'),
        letter('i'),
        letter('h'),
        letter('o'),
        letter('n'),
        letter('g'),
        letter('o'),
        {"Space", "space", SDL_SCANCODE_SPACE, KMOD_NONE},
        {"Enter", "Return", SDL_SCANCODE_RETURN, KMOD_NONE},
        {"Tab", "Tab", SDL_SCANCODE_TAB, KMOD_NONE},
        {"S-Tab", "shift+Tab", SDL_SCANCODE_TAB, KMOD_LSHIFT},
        {"Home", "Home", SDL_SCANCODE_HOME, KMOD_NONE},
        {"C-i", "ctrl+i", SDL_SCANCODE_I, KMOD_LCTRL},
    };
    // Delete, undo and redo; Ctrl+Shift+Z is redo, as Ctrl+Y.
    SessionPart undoing = {
        {"Del", "Delete", SDL_SCANCODE_DELETE, KMOD_NONE},
        {"Del", "Delete", SDL_SCANCODE_DELETE, KMOD_NONE},
        {"C-z", "ctrl+z", SDL_SCANCODE_Z, KMOD_LCTRL},
        {"C-y", "ctrl+y", SDL_SCANCODE_Y, KMOD_LCTRL},
        {"C-z", "ctrl+z", SDL_SCANCODE_Z, KMOD_LCTRL},
        {"C-z", "ctrl+z", SDL_SCANCODE_Z, KMOD_RCTRL},
        {"C-y", "ctrl+shift+z", SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LSHIFT},
    };
    return {moving, help_answered, typing, undoing};
}

// A text of 24 lines, more than the screen's eleven rows.
inline std::string scroll_document_utf8() {
    std::string text;
    for (int line = 1; line <= 24; ++line)
        text += "行" + std::to_string(line) + " of the text that scrolls\r\n";
    return text;
}

// Keys that scroll that text a row at a time, in parts that each end with
// a scroll or a change to look at: down to the bottom row and past it, a
// row changed there, Enter on it (a scroll with a changed row), then up to
// the top row and past it; in direct input, and back to kana at the end.
inline std::vector<SessionPart> scroll_session() {
    const SessionKey down{"Down", "Down", SDL_SCANCODE_DOWN, KMOD_NONE};
    const SessionKey up{"Up", "Up", SDL_SCANCODE_UP, KMOD_NONE};
    const SessionKey f10{"F10", "F10", SDL_SCANCODE_F10, KMOD_NONE};
    SessionPart to_bottom(10, down);
    to_bottom.insert(to_bottom.begin(), f10);
    return {to_bottom,
            {down},
            {down},
            {{"End", "End", SDL_SCANCODE_END, KMOD_NONE}, {"x", "x", SDL_SCANCODE_X, KMOD_NONE}},
            {{"Enter", "Return", SDL_SCANCODE_RETURN, KMOD_NONE}},
            {down},
            SessionPart(10, up),
            {up},
            {up},
            {up, f10}};
}

// The document the session opens: two lines of Japanese and one of ASCII.
inline std::string window_session_document_utf8() {
    return "日本語のテキストエディタ ruk\r\n半角ｶﾅ\tと全角カナ\r\n640x200\r\n";
}

}  // namespace ruk::test

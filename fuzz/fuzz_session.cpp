#include "fuzz_session.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "checked_run.h"
#include "support/workspace.h"

namespace ruk::fuzz {

namespace {

// Inputs stay fast: longer key streams add little that shorter ones miss.
constexpr std::size_t MaxKeys = 1500;

}  // namespace

KeyEvent key_for_byte(std::uint8_t byte) {
    if (byte < 95) return key_for_char(static_cast<std::uint8_t>(0x20 + byte));
    static const KeyEvent named[] = {
        keys::Enter,
        keys::Tab,
        keys::Backspace,
        keys::CtrlBackspace,
        keys::Left,
        keys::Right,
        keys::Up,
        keys::Down,
        keys::PageUp,
        keys::PageDown,
        keys::Home,
        keys::End,
        ctrl_key('t'),
        ctrl_key('e'),
        ctrl_key('c'),
        ctrl_key('d'),
        ctrl_key('v'),
        keys::F2,
        key_for_char('y'),
        key_for_char('n'),
        keys::Esc,
        keys::F1,
        KeyEvent{0x09, 0x17} /* Ctrl+I */,
        keys::F4,
        // The edits again, so that random bytes hit them often.
        keys::Backspace,
        keys::Down,
        keys::Up,
        keys::Enter,
        ctrl_key('v'),
        keys::Right,
        keys::Left,
        keys::Tab,
        ctrl_key('d'),
    };
    if (byte < 95 + std::size(named)) return named[byte - 95];
    // Kana input and what it opens (the composition and the conversion, a
    // word's registration and removal, the search and replace prompts) in
    // place of the first lead bytes of the second kanji level.
    static const KeyEvent kana[] = {
        keys::F10,     keys::Space,       keys::F6,      keys::F7, keys::F8,
        keys::F9,      ctrl_key('f'),     ctrl_key('r'), keys::F5, keys::ShiftF5,
        ctrl_key('x'), key_for_char('a'), keys::Space,
    };
    if (byte >= 0xE0 && byte < 0xE0 + std::size(kana)) return kana[byte - 0xE0];
    // Delete, undo and redo in place of the last lead bytes, which as keys
    // do nothing but what the other lead bytes do; no kept input uses them.
    if (byte >= 0xF0 && byte <= 0xF3) return keys::Delete;
    if (byte >= 0xF4 && byte <= 0xF9) return ctrl_key('z');
    if (byte >= 0xFA && byte <= 0xFC) return ctrl_key('y');
    // The rest are bytes no US key types: lead bytes, katakana, 0x80, 0xFD..0xFF.
    return KeyEvent{byte, 0};
}

std::string run_input(test::Workspace& space, const std::uint8_t* data, std::size_t size) {
    std::size_t length = size >= 2 ? static_cast<std::size_t>(data[0] | data[1] << 8) : 0;
    std::size_t available = size >= 2 ? size - 2 : 0;
    length = std::min({length, available, std::size_t{16000}});
    const std::uint8_t* document = data + std::min<std::size_t>(size, 2);
    std::error_code ignored;
    std::filesystem::remove(space.work() / "A.TXT", ignored);
    if (length > 0)
        space.write("A.TXT", std::string_view(reinterpret_cast<const char*>(document), length));

    std::vector<KeyEvent> keys{keys::F10};
    const std::uint8_t* key_bytes = document + length;
    std::size_t key_count = std::min(available - length, MaxKeys);
    for (std::size_t i = 0; i < key_count; ++i) keys.push_back(key_for_byte(key_bytes[i]));

    HeadlessSession session(space.root());
    return run_checked(session, {"ruk", "A.TXT"}, keys);
}

}  // namespace ruk::fuzz

// The scripted sessions whose keystrokes are counted one by one: typing at
// the end of a nearly full document, moving through a full one, converting
// romaji into kanji, and copying, cutting and pasting lines.
#pragma once

#include <string>
#include <vector>

namespace ruk::bench {

struct KeystrokeSession {
    std::string name;
    std::string document;    // MEMO.TXT at start
    std::string setup_keys;  // key script pressed first, not counted
    std::string keys;        // key script counted key by key
};

std::vector<KeystrokeSession> keystroke_sessions();

}  // namespace ruk::bench

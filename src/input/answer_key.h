// The key that answers a question or ends a pause on the status row (the
// editor's prompts and the input's alike), read once the question shows:
// keys typed or pasted before it are dropped first, so that none of them
// answers it, and what the key left pending after it.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace ruk {

inline std::uint8_t read_answer_key(Platform& platform) {
    platform.flush_keys();
    const std::uint8_t c = platform.read_console_char();
    platform.flush_keys();
    return c;
}

}  // namespace ruk

// Text buffers for the text layer's tests, made without an editor.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "text/layout.h"

namespace ruk::test {

// A buffer holding `document` (Shift-JIS) and its end marker.
inline TextBuffer buffer_of(const std::string& document) {
    TextBuffer buffer;
    buffer.bytes.reset(new std::uint8_t[TextBlockSize]());
    std::memcpy(buffer.bytes.get(), document.data(), document.size());
    buffer.length = static_cast<std::uint16_t>(document.size() + 2);
    buffer.bytes[document.size()] = 0x0D;
    buffer.bytes[document.size() + 1] = 0x0A;
    return buffer;
}

}  // namespace ruk::test

// One fuzz input run through the real editor on the headless host: a
// document and a stream of keys, with the invariant checker after every key.
// The libFuzzer driver and the replay of kept inputs in the test suite share
// it.
//
// Input layout: two bytes of document length (little-endian; cut to what the
// input holds and to 16,000 bytes), the document's bytes, then one byte a key
// (see key_for_byte). Kana input is switched off first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pc_keys.h"

namespace ruk::test {
class Workspace;
}

namespace ruk::fuzz {

// The key that one input byte stands for.
KeyEvent key_for_byte(std::uint8_t byte);

// Runs one input in `space` (its working directory holds A.TXT); the first
// broken invariant, or empty when none broke.
std::string run_input(test::Workspace& space, const std::uint8_t* data, std::size_t size);

}  // namespace ruk::fuzz

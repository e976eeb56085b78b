// One loader fuzz input: mutated jisyo.idx, jisyo.dic and font.16 through
// start-up and a few conversions with learning on the headless host, with
// the invariant checker after every key. The libFuzzer driver and the replay
// of kept inputs in the test suite share it.
//
// Input layout: two bytes of jisyo.idx length and two of jisyo.dic length
// (little-endian; each cut to what the input still holds), the two files'
// bytes, then font.16 (the rest of the input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ruk::test {
class Workspace;
}

namespace ruk::fuzz {

// Runs one input in `space`; the first fault (a broken invariant, or learning
// that did more than reorder bytes within jisyo.dic's lines), empty when none.
std::string run_loader_input(test::Workspace& space, const std::uint8_t* data, std::size_t size);

}  // namespace ruk::fuzz

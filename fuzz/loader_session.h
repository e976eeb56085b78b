// One loader fuzz input: mutated jisyo.idx, jisyo.dic, font.16 and the
// document (Shift-JIS or UTF-8) through start-up, a few conversions with
// learning and a save on the headless host, with
// the invariant checker after every key. The libFuzzer driver and the replay
// of kept inputs in the test suite share it.
//
// Input layout: two bytes each of jisyo.idx, jisyo.dic and document lengths
// (little-endian; each cut to what the input still holds), the three files'
// bytes, then font.16 (the rest of the input). A document of no bytes is a
// new one. A document that was opened and saved must open again and save
// back the same bytes; one that was not opened must be untouched.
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

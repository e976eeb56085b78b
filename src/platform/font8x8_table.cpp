// Placeholder until the generated table lands: every glyph blank except a
// simple box for printable codes.
#include "platform/font8x8.h"

namespace ruk {
namespace {
constexpr std::array<Glyph8x8, 256> make_table() {
    std::array<Glyph8x8, 256> table{};
    for (int c = 0x21; c < 0x7F; ++c) table[static_cast<std::size_t>(c)] = {0, static_cast<std::uint8_t>(c), 0x42, 0x42, 0x42, 0x42, 0x7E, 0};
    return table;
}
}  // namespace
const std::array<Glyph8x8, 256> Font8x8 = make_table();
}  // namespace ruk

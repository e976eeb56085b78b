// Placeholder until the dictionary and the conversion land: nothing is
// found, nothing is committed.
#include "input/conversion.h"

namespace ruk {

std::uint8_t convert_reading(Editor&) { return 0x1B; }

}  // namespace ruk

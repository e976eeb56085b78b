// Placeholder until the composition lands.
#include "input/composition.h"

namespace ruk {

void compose_input(Editor&, std::uint8_t) {}
void show_status_input(Editor&, const std::uint8_t*) {}

}  // namespace ruk

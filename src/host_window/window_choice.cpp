#include "host_window/window_choice.h"

#include <cstdlib>
#include <string_view>

#include "host_window/window_platform.h"

namespace ruk {

bool window_chosen() {
    const char* choice = std::getenv("RUK_DISPLAY");
    if (choice && std::string_view(choice) == "terminal") return false;
    return window_display_available();
}

}  // namespace ruk

/*
 * Answers from environment variables alone whether the terminal was asked for and whether a
 * graphical session is named.
 */
#include "host_window/display_request.h"

#include <cstdlib>
#include <string_view>

namespace ruk {

namespace {

bool environment_has(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool terminal_requested() {
    const char* choice = std::getenv("RUK_DISPLAY");
    // The match is exact: unset, empty or "Terminal" is no request.
    return choice && std::string_view(choice) == "terminal";
}

bool graphical_session_named() {
    return environment_has("DISPLAY") || environment_has("WAYLAND_DISPLAY") ||
           environment_has("SDL_VIDEODRIVER");
}

}  // namespace ruk

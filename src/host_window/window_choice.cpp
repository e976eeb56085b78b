/*
 * A terminal request settles the choice before SDL's video is tried.
 */
#include "host_window/window_choice.h"

#include "host_window/display_request.h"
#include "host_window/window_platform.h"

namespace ruk {

bool window_chosen() { return !terminal_requested() && window_display_available(); }

}  // namespace ruk

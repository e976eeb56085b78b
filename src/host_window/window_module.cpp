// The two functions the window module exports; everything else in it is hidden.
#include "host_window/window_module.h"

#include <type_traits>

#include "host_window/window_platform.h"

#define RUK_MODULE_EXPORT __attribute__((visibility("default")))

extern "C" {

RUK_MODULE_EXPORT bool ruk_window_available() {
    return ruk::window_display_available();
}

RUK_MODULE_EXPORT ruk::Platform* ruk_window_create(ruk::DosFiles* files,
                                                   const ruk::HangupSaver* on_hangup) {
    auto* window = new ruk::WindowPlatform(std::move(*files));
    window->on_hangup = *on_hangup;
    return window;
}

}  // extern "C"

// The declarations checked against the types the program looks them up as.
static_assert(std::is_same_v<decltype(ruk_window_available), RukWindowAvailable>);
static_assert(std::is_same_v<decltype(ruk_window_create), RukWindowCreate>);

#include "host_window/window_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <system_error>

#include "host_window/display_request.h"

namespace ruk {

namespace {

void say_no_window(const char* reason) {
    std::fprintf(stderr, "ruk: no window (%s); using the terminal\n",
                 reason ? reason : "unknown error");
}

}  // namespace

std::filesystem::path window_module_path(const std::filesystem::path& executable) {
    return executable.parent_path().parent_path() / "lib" / "ruk" / "libruk_window.so";
}

std::unique_ptr<Platform> open_window(const std::filesystem::path& executable, DosFiles& files,
                                      const HangupSaver& on_hangup) {
    if (terminal_requested() || !graphical_session_named()) return nullptr;
    std::filesystem::path module = window_module_path(executable);
    std::error_code error;
    if (!std::filesystem::exists(module, error)) return nullptr;
    // Never closed: SDL and the desktop libraries keep state to the end of
    // the process, and the window host ends the program itself.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        say_no_window(dlerror());
        return nullptr;
    }
    auto* available = reinterpret_cast<RukWindowAvailable*>(dlsym(handle, WindowAvailableSymbol));
    auto* create = reinterpret_cast<RukWindowCreate*>(dlsym(handle, WindowCreateSymbol));
    if (!available || !create) {
        say_no_window((module.string() + " is not ruk's window module").c_str());
        return nullptr;
    }
    // SDL's video does not start there (a display that has gone, say): the
    // terminal, as when no session is named. SDL stays mapped; unloading a
    // library that has talked to X is not safe.
    if (!available()) return nullptr;
    return std::unique_ptr<Platform>(create(&files, &on_hangup));
}

}  // namespace ruk

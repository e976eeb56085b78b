#include "platform/user_data_folder.h"

#include <cstdlib>

namespace ruk {

namespace {

// An environment variable's value when it is an absolute path.
std::optional<std::filesystem::path> absolute_from_environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace

std::optional<std::filesystem::path> user_data_folder() {
    if (auto data_home = absolute_from_environment("XDG_DATA_HOME")) return *data_home / "ruk";
    if (auto home = absolute_from_environment("HOME")) return *home / ".local" / "share" / "ruk";
    return std::nullopt;
}

}  // namespace ruk

// Where a user's own data lives: learned dictionaries, a font of their own,
// recovery files that cannot be written beside their document.
#pragma once

#include <filesystem>
#include <optional>

namespace ruk {

// $XDG_DATA_HOME/ruk, else $HOME/.local/share/ruk. Nothing when neither
// variable gives an absolute path (the XDG rule: relative values are
// ignored). The folder is named, not made: it need not exist.
std::optional<std::filesystem::path> user_data_folder();

}  // namespace ruk

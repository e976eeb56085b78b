// What `ruk --help` and `ruk --version` print: plain ASCII for the console,
// before any data file is looked at.
#pragma once

#include <string_view>

namespace ruk {

// The usage, the main keys and where the manual is.
std::string_view help_text();
// "ruk " and the version, with the build's font kind.
std::string_view version_text();

}  // namespace ruk

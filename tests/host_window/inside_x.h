// Tests that need a real X server run a DISABLED_ test of this same binary
// inside their own virtual one (xvfb-run), so that every test has a display
// of its own and nothing reaches the desktop the tests were started from.
#pragma once

#include <string>

namespace ruk::test {

// Whether xvfb-run, Xvfb and xauth are installed (tools/packages-window.txt).
bool have_virtual_x();

// Runs WindowUnderX.<test_name> of this binary inside a new virtual X
// server of 1920x1280 and expects it to pass; environment is prefixed to the
// command ("NAME=value ...", or nothing).
void run_inside_x(const std::string& test_name, const std::string& environment = "");

}  // namespace ruk::test

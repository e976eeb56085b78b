/*
 * Starts this same test binary again under xvfb-run, filtered to one disabled test, and judges it
 * by exit status and printed summary.
 */
#include "inside_x.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace ruk::test {

bool have_virtual_x() {
    return run_command("command -v xvfb-run Xvfb xauth >/dev/null 2>&1").status == 0;
}

void run_inside_x(const std::string& test_name, const std::string& environment) {
    const std::filesystem::path own_path = std::filesystem::read_symlink("/proc/self/exe");
    auto result = run_command(
        environment + " xvfb-run -a -s '-screen 0 1920x1280x24 -nolisten tcp' '" +
        own_path.string() + "' --gtest_also_run_disabled_tests --gtest_filter=WindowUnderX." +
        test_name + " 2>&1");
    EXPECT_EQ(result.status, 0) << result.output;
    // A filter that matches no test can still exit with 0, so the summary must show one that
    // passed.
    EXPECT_NE(result.output.find("[  PASSED  ] 1 test"), std::string::npos) << result.output;
}

}  // namespace ruk::test

// Each test has a home and a data folder of its own (support/private_home.cpp),
// so that the real program a test starts never finds what an earlier test in
// the same process left there: a user's folder, a dictionary copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/dictionary_files.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

bool empty_or_missing(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value) return false;
    std::error_code error;
    return !fs::exists(value, error) || fs::is_empty(value, error);
}

// Checks that the test begins in an empty home, then leaves behind what a
// test that runs the program and learns a word would.
void expect_an_empty_home_then_leave_a_dictionary() {
    EXPECT_TRUE(empty_or_missing("HOME"));
    EXPECT_TRUE(empty_or_missing("XDG_DATA_HOME"));
    const fs::path data_home = std::getenv("XDG_DATA_HOME");
    EXPECT_NE(data_home.string().find("ruk-test-"), std::string::npos) << "never the real one";
    test::write_dictionary(data_home / "ruk", test::tiny_dictionary());
    fs::create_directories(fs::path(std::getenv("HOME")) / ".config");
}

// Whichever of the two runs second in a process would meet the other's files.
TEST(PrivateHome, ATestStartsInAnEmptyHome) {
    expect_an_empty_home_then_leave_a_dictionary();
}
TEST(PrivateHome, SoDoesTheNextOne) {
    expect_an_empty_home_then_leave_a_dictionary();
}

}  // namespace
}  // namespace ruk

// Each test has a home and a data folder of its own (support/private_home.cpp),
// so that the real program a test starts never finds what an earlier test in
// the same process left there: a user's folder, a dictionary copy.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

// ctest runs each test in a process of its own, where the two above cannot
// meet: this one runs both in one process of the test program.
TEST(PrivateHome, TwoTestsInOneProcessEachStartInAnEmptyHome) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string filter =
        "--gtest_filter=PrivateHome.ATestStartsInAnEmptyHome:PrivateHome.SoDoesTheNextOne";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(self.c_str(), self.c_str(), filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second test found the first one's files";
}

}  // namespace
}  // namespace ruk

// Every test gets a home and a data folder of its own, new and empty: nothing
// a test runs (the editor in-process, the real program, tmux) may touch the
// real home, and nothing one test leaves there (a user's folder, a dictionary
// copy) is seen by the next one in the same process. Outside the tests (the
// suites' own set-up) the process has one of its own. A Workspace narrows
// them further to itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/temp_dir.h"

namespace ruk::test {
namespace {

void make_home_in(const TempDir& dir) {
    ::setenv("HOME", (dir.path() / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
}

class PrivateHome : public ::testing::EmptyTestEventListener {
  public:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        program_ = std::make_unique<TempDir>();
        make_home_in(*program_);
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        test_ = std::make_unique<TempDir>();
        make_home_in(*test_);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (program_) make_home_in(*program_);
        test_.reset();
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { program_.reset(); }

  private:
    std::unique_ptr<TempDir> program_;
    std::unique_ptr<TempDir> test_;
};

// The list takes ownership; registered before main runs the tests.
[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateHome);
    return true;
}();

}  // namespace
}  // namespace ruk::test

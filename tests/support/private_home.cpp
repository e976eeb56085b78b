// Every test process gets a home and a data folder of its own: nothing a test
// runs (the editor in-process, the real program, tmux) may touch the real
// home. A Workspace narrows them further to itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace ruk::test {
namespace {

class PrivateHome : public ::testing::Environment {
  public:
    void SetUp() override {
        dir_ = std::make_unique<TempDir>();
        ::setenv("HOME", (dir_->path() / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir_->path() / "data").c_str(), 1);
    }
    void TearDown() override { dir_.reset(); }

  private:
    std::unique_ptr<TempDir> dir_;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new PrivateHome);

}  // namespace
}  // namespace ruk::test

// Every test process gets a home and a data folder of its own, so that no
// test, nor any program a test starts, reads or writes the real home: the
// program keeps its user data under $XDG_DATA_HOME/ruk.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "support/temp_dir.h"

namespace ruk::test {
namespace {

class PrivateHome : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<TempDir>();
        std::filesystem::create_directories(dir_->path() / "home");
        ::setenv("HOME", (dir_->path() / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir_->path() / "data").c_str(), 1);
    }
    void TearDown() override { dir_.reset(); }

private:
    std::unique_ptr<TempDir> dir_;
};

[[maybe_unused]] ::testing::Environment* const private_home =
    ::testing::AddGlobalTestEnvironment(new PrivateHome);

}  // namespace
}  // namespace ruk::test

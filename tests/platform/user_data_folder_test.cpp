/*
 * Checks which folder user_data_folder() derives from XDG_DATA_HOME and HOME, setting both for
 * each row of a table and restoring them afterwards.
 */
#include "platform/user_data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ruk {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // Copied into a string, since the pointer from getenv may not outlive the setenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        // Null removes the variable, which is a different case from setting it to "".
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserDataFolder, FollowsTheXdgRule) {
    struct Case {
        const char* data_home;
        const char* home;
        std::optional<std::filesystem::path> folder;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and HOME is used. A relative HOME is no
    // help either, so the result is then empty.
    const Case cases[] = {
        {"/tmp/data", "/home/me", "/tmp/data/ruk"},
        {nullptr, "/home/me", "/home/me/.local/share/ruk"},
        {"", "/home/me", "/home/me/.local/share/ruk"},
        {"relative/data", "/home/me", "/home/me/.local/share/ruk"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "relative", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data_home ? c.data_home : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        ScopedVariable data_home("XDG_DATA_HOME", c.data_home);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(user_data_folder(), c.folder);
    }
}

}  // namespace
}  // namespace ruk

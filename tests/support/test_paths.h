// Where the tests find the build tree's data files and the real program.
#pragma once

#include <filesystem>

namespace ruk::test {

inline std::filesystem::path data_root() {
    return RUK_DATA_DIR;
}
inline std::filesystem::path program() {
    return RUK_BINARY;
}
inline bool have_font() {
    return std::filesystem::exists(data_root() / "font" / "font.16");
}
inline bool have_dictionary() {
    return std::filesystem::exists(data_root() / "dic" / "jisyo.dic") &&
           std::filesystem::exists(data_root() / "dic" / "jisyo.idx");
}

}  // namespace ruk::test

#include <cstdlib>

// Tests that need the generated data files skip without them, except when the
// test script asks for them (it makes them first), where their absence fails.
#define RUK_REQUIRE_FONT()                                                       \
    do {                                                                         \
        if (!::ruk::test::have_font()) {                                         \
            if (std::getenv("RUK_REQUIRE_DATA")) FAIL() << "font.16 is missing"; \
            GTEST_SKIP() << "font.16 not generated";                             \
        }                                                                        \
    } while (0)

#define RUK_REQUIRE_DICTIONARY()                                                              \
    do {                                                                                      \
        if (!::ruk::test::have_dictionary()) {                                                \
            if (std::getenv("RUK_REQUIRE_DATA")) FAIL() << "jisyo.dic/jisyo.idx are missing"; \
            GTEST_SKIP() << "jisyo.dic/jisyo.idx not generated";                              \
        }                                                                                     \
    } while (0)

// The fuzzer's seed corpus and the kept inputs of fuzz/regressions (each a
// document and keys that broke an invariant), replayed through the same
// driver with the checker on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_session.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

void replay_folder(const fs::path& folder) {
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        test::Workspace space;
        std::string fault = fuzz::run_input(
            space, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(fault, "") << entry.path().filename();
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << folder;
}

TEST(FuzzInputs, RegressionsReplayClean) {
    replay_folder(fs::path(RUK_FUZZ_DIR) / "regressions");
}

TEST(FuzzInputs, SeedCorpusReplaysClean) {
    replay_folder(fs::path(RUK_FUZZ_DIR) / "corpus");
}

TEST(FuzzInputs, InputLayout) {
    // Length 3 with only two document bytes present: the document is cut, and
    // an input of one byte is an empty document without keys.
    const std::uint8_t cut[] = {3, 0, 'a', 'b'};
    test::Workspace space;
    EXPECT_EQ(fuzz::run_input(space, cut, sizeof cut), "");
    EXPECT_EQ(space.read("A.TXT"), "ab");
    const std::uint8_t tiny[] = {7};
    EXPECT_EQ(fuzz::run_input(space, tiny, sizeof tiny), "");
    EXPECT_EQ(fuzz::key_for_byte(0x21), key_for_char('A'));
    EXPECT_EQ(fuzz::key_for_byte(95), keys::Enter);
    EXPECT_EQ(fuzz::key_for_byte(0x82), (KeyEvent{0x82, 0}));
    EXPECT_EQ(fuzz::key_for_byte(0xE0), keys::F10);
    EXPECT_EQ(fuzz::key_for_byte(0xEC), keys::Space);
    EXPECT_EQ(fuzz::key_for_byte(0xED), (KeyEvent{0xED, 0}));
    EXPECT_EQ(fuzz::key_for_byte(0xEF), (KeyEvent{0xEF, 0}));
    EXPECT_EQ(fuzz::key_for_byte(0xF0), keys::Delete);
    EXPECT_EQ(fuzz::key_for_byte(0xF4), ctrl_key('z'));
    EXPECT_EQ(fuzz::key_for_byte(0xFC), ctrl_key('y'));
    EXPECT_EQ(fuzz::key_for_byte(0xFD), (KeyEvent{0xFD, 0}));
}

}  // namespace
}  // namespace ruk

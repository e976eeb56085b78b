// The loader fuzzer's seed corpus and its kept inputs that made it fail,
// replayed through the same driver: start-up on those data files, then
// conversions with learning, the invariants checked after every key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "loader_session.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

// The number of inputs replayed (names starting with a dot are not inputs).
int replay_folder(const fs::path& folder) {
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        test::Workspace space;
        EXPECT_EQ(fuzz::run_loader_input(space, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()),
                  "")
            << entry.path().filename();
        ++replayed;
    }
    return replayed;
}

TEST(LoaderFuzzInputs, SeedCorpusAndRegressionsReplayClean) {
    EXPECT_GT(replay_folder(fs::path(RUK_FUZZ_DIR) / "loader-corpus"), 0);
    replay_folder(fs::path(RUK_FUZZ_DIR) / "loader-regressions");
}

// The input's parts land in their files; the tiny seed converts and learns:
// its かんじ line is reordered on disk.
TEST(LoaderFuzzInputs, InputLayoutAndLearning) {
    const std::string idx = "ab";
    const std::string dic = "xyz";
    const std::string document = "\xEF\xBB\xBF\xE3\x83\xA1";  // a mark and メ
    const std::string input =
        std::string("\x02\x00\x03\x00\x06\x00", 6) + idx + dic + document + "font";
    test::Workspace space;
    EXPECT_EQ(fuzz::run_loader_input(space, reinterpret_cast<const std::uint8_t*>(input.data()),
                                     input.size()),
              "");
    EXPECT_EQ(space.read(space.root() / "dic" / "jisyo.idx"), idx);
    EXPECT_EQ(space.read(space.root() / "dic" / "jisyo.dic"), dic);
    EXPECT_EQ(space.read(space.root() / "font" / "font.16"), "font");
    // A dictionary of nothing converts nothing: the kana are saved before the
    // document's text, as UTF-8 after its mark.
    const std::string saved = space.read("A.TXT");
    EXPECT_TRUE(saved.starts_with("\xEF\xBB\xBF")) << saved;
    EXPECT_TRUE(saved.ends_with("\xE3\x83\xA1")) << saved;

    std::ifstream in(fs::path(RUK_FUZZ_DIR) / "loader-corpus" / "tiny-dictionary",
                     std::ios::binary);
    std::string seed(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(seed.empty());
    EXPECT_EQ(fuzz::run_loader_input(space, reinterpret_cast<const std::uint8_t*>(seed.data()),
                                     seed.size()),
              "");
    const std::string learned = "\x82\xA9\x82\xF1\x82\xB6 /\x8A\xB4\x82\xB6/";  // かんじ /感じ/
    EXPECT_NE(space.read(space.root() / "dic" / "jisyo.dic").find(learned), std::string::npos);
}

}  // namespace
}  // namespace ruk

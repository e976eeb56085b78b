// Start-up step 3: the dictionary's files found at the derived or the c:
// path, and the index refused, with one line and status 255, when it breaks
// the format the search relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/file_names.h"
#include "host_common/sjis_utf8.h"
#include "host_headless/headless_platform.h"
#include "host_headless/session.h"
#include "input/dictionary.h"
#include "input/find_reading.h"
#include "input/load_dictionary.h"
#include "support/dictionary_files.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<std::pair<std::uint16_t, std::int32_t>>;

// A jisyo.dic of `size` bytes of one range for か, ended by the terminator.
std::string filler_lines(std::size_t size) {
    std::string dic;
    while (dic.size() + 11 <= size) dic += utf8_to_sjis("かい /貝/") + "\r\n";
    dic.resize(size, '\n');
    return dic;
}

TEST(LoadDictionary, MissingFilesAndRefusedIndexes) {
    const std::string dic = utf8_to_sjis("かい /貝/\r\nさけ /酒/\r\n");  // 11 + 11 bytes
    Records hundred;
    for (int i = 0; i < 99; ++i) hundred.emplace_back(static_cast<std::uint16_t>(0x8200 + i), 0);
    hundred.emplace_back(0xFFFF, 22);
    Records hundred_and_one = hundred;
    hundred_and_one.insert(hundred_and_one.begin(), {0x8100, 0});

    struct Case {
        const char* what;
        std::optional<std::string> idx;  // none: no file
        std::optional<std::string> dic;
        std::string console;  // empty: loaded
    };
    const Case cases[] = {
        {"a good pair", test::index_bytes({{0x82A9, 0}, {0x82B3, 11}, {0xFFFF, 22}}), dic, ""},
        {"no index file", std::nullopt, dic, "ERROR --- cannot open JISYO.IDX !!\n"},
        {"no candidate file", test::index_bytes({{0x82A9, 0}, {0xFFFF, 22}}), std::nullopt,
         "ERROR --- cannot open JISYO.DIC !!\n"},
        {"an empty index finds nothing but is no error", std::string(), dic, ""},
        {"100 records fit", test::index_bytes(hundred), dic, ""},
        {"101 records do not", test::index_bytes(hundred_and_one), dic,
         "ERROR --- JISYO.IDX has more than 100 records !!\n"},
        {"an offset going back", test::index_bytes({{0x82A9, 11}, {0x82B3, 0}, {0xFFFF, 22}}), dic,
         "ERROR --- JISYO.IDX offsets do not ascend !!\n"},
        {"a range past the end of jisyo.dic", test::index_bytes({{0x82A9, 0}, {0xFFFF, 23}}), dic,
         "ERROR --- JISYO.IDX points outside JISYO.DIC !!\n"},
        {"a negative offset", test::index_bytes({{0x82A9, -11}, {0xFFFF, 22}}), dic,
         "ERROR --- JISYO.IDX points outside JISYO.DIC !!\n"},
        {"a range of the window's size", test::index_bytes({{0x82A9, 0}, {0xFFFF, 26624}}),
         filler_lines(26624), ""},
        {"a range one byte longer", test::index_bytes({{0x82A9, 0}, {0xFFFF, 26625}}),
         filler_lines(26625), "ERROR --- JISYO.IDX has a range longer than 26624 bytes !!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        if (c.idx) dir.write("dic/jisyo.idx", *c.idx);
        if (c.dic) dir.write("dic/jisyo.dic", *c.dic);
        HeadlessPlatform platform(dir.path());
        Dictionary dictionary;
        std::optional<int> status;
        try {
            load_dictionary(platform, derive_data_paths("c:"), dictionary);
        } catch (const ProgramExit& exit) {
            status = exit.status;
        }
        EXPECT_EQ(platform.console(), c.console);
        if (c.console.empty()) {
            EXPECT_FALSE(status.has_value());
            EXPECT_TRUE(dictionary.window.is_ready());
        } else {
            EXPECT_EQ(status, 255);
        }
    }
}

// The derived paths are tried first, each file on its own, then the c: ones.
TEST(LoadDictionary, EachFileFallsBackToDriveC) {
    test::TempDir dir;
    test::DictionaryFiles files = test::make_dictionary({"かい /貝/"});
    dir.write("dic/jisyo.idx", files.idx);
    dir.write("dic/jisyo.dic", files.dic);
    HeadlessPlatform platform(dir.path());
    Dictionary dictionary;
    // a: names nothing on this host, so both files come from c:.
    load_dictionary(platform, derive_data_paths("a:\\ruk.exe"), dictionary);
    EXPECT_EQ(platform.console(), "");
    EXPECT_EQ(dictionary.index.index_count, 2);

    // Each file on its own: the derived candidate file ("ab" gives the
    // relative path ab\dic\jisyo.dic) is taken, the index still from c:.
    dir.write("work/ab/dic/jisyo.dic", test::make_dictionary({"かお /顔/"}).dic);
    std::error_code error;
    fs::path previous = fs::current_path(error);  // may be gone when tests share a process
    fs::current_path(dir.path() / "work");
    Dictionary second;
    load_dictionary(platform, derive_data_paths("ab"), second);
    fs::current_path(previous.empty() ? fs::temp_directory_path() : previous, error);
    EXPECT_EQ(
        find_reading(second, reinterpret_cast<const std::uint8_t*>(utf8_to_sjis("かお").c_str())),
        0);
    EXPECT_EQ(find_reading(dictionary,
                           reinterpret_cast<const std::uint8_t*>(utf8_to_sjis("かお").c_str())),
              -1);
}

// In the start-up order: after the font, before the command line and before
// graphics mode.
TEST(LoadDictionary, StartUpReportsItBeforeTheCommandLine) {
    struct Case {
        const char* what;
        bool font;
        std::optional<std::string> idx;
        std::vector<std::string> args;
        std::string console;
        int status;
    };
    const test::DictionaryFiles good = test::tiny_dictionary();
    const Case cases[] = {
        {"no font comes first",
         false,
         std::nullopt,
         {"ruk"},
         "ERROR --- cannot open font.16 !!\n",
         255},
        {"no dictionary before the usage",
         true,
         std::nullopt,
         {"ruk"},
         "ERROR --- cannot open JISYO.IDX !!\n",
         255},
        {"a refused index before the name check",
         true,
         test::index_bytes({{0x82A9, 0}, {0xFFFF, 99999}}),
         {"ruk", "X.Y.Z"},
         "ERROR --- JISYO.IDX points outside JISYO.DIC !!\n",
         255},
        {"a good dictionary goes on to the usage",
         true,
         good.idx,
         {"ruk"},
         "\nUSAGE: ruk [filename to open/create]\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        if (c.font) dir.write("font/font.16", std::string(320, '\0'));
        if (c.idx) dir.write("dic/jisyo.idx", *c.idx);
        dir.write("dic/jisyo.dic", good.dic);
        HeadlessSession session(dir.path());
        SessionResult result = session.run(c.args, std::vector<KeyEvent>{});
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(session.platform.console(), c.console);
        EXPECT_FALSE(session.platform.in_graphics());
    }
}

// The real program with a damaged index: one line and status 255, no crash.
TEST(LoadDictionary, RealProgramRefusesADamagedIndex) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "bin");
    fs::copy_file(test::program(), dir.path() / "bin" / "ruk");
    dir.write("share/ruk/font/font.16", std::string(320, '\0'));
    test::DictionaryFiles files = test::tiny_dictionary();
    files.idx = test::index_bytes(
        {{0x82A9, 40}, {0x82C9, 20}, {0xFFFF, static_cast<std::int32_t>(files.dic.size())}});
    test::write_dictionary(dir.path() / "share" / "ruk", files);
    test::CommandResult run =
        test::run_command((dir.path() / "bin" / "ruk").string() + " MEMO.TXT");
    EXPECT_EQ(run.output, "ERROR --- JISYO.IDX offsets do not ascend !!\n");
    EXPECT_EQ(run.status, 255);
}

}  // namespace
}  // namespace ruk

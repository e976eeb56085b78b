// Several editors learning on one jisyo.dic at the same time, as real
// processes: afterwards every line still parses and holds exactly the
// candidates it started with.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "host_common/sjis_utf8.h"
#include "support/dictionary_files.h"
#include "support/test_paths.h"
#include "support/workspace.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

// Each line of the file by its reading: its candidates, sorted; a line that
// does not parse is recorded under "?" with its bytes.
std::multimap<std::string, std::vector<std::string>> parse_lines(const std::string& dic) {
    std::multimap<std::string, std::vector<std::string>> lines;
    std::size_t start = 0;
    while (start < dic.size()) {
        std::size_t end = dic.find("\r\n", start);
        std::string line =
            dic.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? dic.size() : end + 2;
        std::size_t space = line.find(" /");
        if (space == std::string::npos || line.back() != '/') {
            lines.emplace("?", std::vector<std::string>{line});
            continue;
        }
        std::vector<std::string> candidates;
        for (std::size_t i = space + 2; i < line.size();) {
            std::size_t slash = line.find('/', i);
            candidates.push_back(line.substr(i, slash - i));
            i = slash + 1;
        }
        std::sort(candidates.begin(), candidates.end());
        lines.emplace(line.substr(0, space), candidates);
    }
    return lines;
}

// かんじ has many candidates and is placed across the 4,096-byte mark, where
// a write and a read of the line meet page by page; the other words send each
// editor's window back and forth between the groups.
test::DictionaryFiles busy_dictionary() {
    const std::string kanji = "かんじ /漢字/感じ/幹事/監事/莞爾/換字/完治/寛治/";
    std::vector<std::string> lines = {kanji, "かく /格/角/核/書く/", "にほんご /日本語/",
                                      "にく /肉/二区/", "かk /書/描/"};
    // Fillers sort before かんじ (あ is below ん); the last one is cut to
    // put かんじ's line 20 bytes before the mark.
    const std::string filler = utf8_to_sjis("かあ");
    for (int i = 0; i < 4; ++i)
        lines.push_back("raw:" + filler + std::string(900, static_cast<char>('a' + i)) + " /x/");
    std::size_t at = test::make_dictionary(lines).dic.find(utf8_to_sjis("かんじ "));
    lines.push_back("raw:" + filler + "z" +
                    std::string(4096 - 20 - at - filler.size() - 7 - 2, 'z') + " /x/");
    return test::make_dictionary(lines);
}

TEST(ConcurrentLearning, EditorsLearningAtOnceKeepEveryLineWhole) {
    test::Workspace space;
    const test::DictionaryFiles dictionary = busy_dictionary();
    ASSERT_NE(dictionary.dic.find(utf8_to_sjis("かんじ ")), std::string::npos);
    ASSERT_LT(dictionary.dic.find(utf8_to_sjis("かんじ ")), 4096u);
    ASSERT_GT(dictionary.dic.find('\n', dictionary.dic.find(utf8_to_sjis("かんじ "))), 4096u);
    test::write_dictionary(space.root(), dictionary);
    // One editor alone learns 感じ.
    {
        HeadlessSession session(space.root());
        ASSERT_EQ(session.run({"ruk", "X.TXT"}, "kanji Space Space Enter F3 n").status, 0);
        ASSERT_NE(
            space.read(space.root() / "dic" / "jisyo.dic").find(utf8_to_sjis("かんじ /感じ/漢字/")),
            std::string::npos);
    }
    const std::string before = space.read(space.root() / "dic" / "jisyo.dic");

    // Each editor commits conversions with its own choice of candidates, session
    // after session, for at most two seconds.
    constexpr int Editors = 4;
    std::vector<pid_t> children;
    for (int editor = 0; editor < Editors; ++editor) {
        pid_t pid = fork();
        if (pid == 0) {
            std::string keys;
            for (int round = 0; round < 12; ++round) {
                keys += "kanji" +
                        std::string(" Space", static_cast<std::size_t>(1 + (round + editor) % 6)) +
                        " Enter ";
                keys += "niku Space" + std::string(" Space", static_cast<std::size_t>(round % 2)) +
                        " Enter ";
            }
            keys += "F3 n";
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            int sessions = 0;
            while (std::chrono::steady_clock::now() < deadline && sessions < 200) {
                HeadlessSession session(space.root());
                if (session.run({"ruk", "E" + std::to_string(editor) + ".TXT"}, keys).status != 0)
                    _exit(1);
                ++sessions;
            }
            _exit(0);
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an editor failed";
    }

    const std::string after = space.read(space.root() / "dic" / "jisyo.dic");
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(parse_lines(after), parse_lines(before));
}

// Another editor reorders かんじ's line after this one has read it: the next
// learning moves the chosen word to the front of the line as it is on disk
// now, not of the copy this editor still holds.
TEST(ConcurrentLearning, LearningReordersTheLineAsItNowStands) {
    RUK_REQUIRE_FONT();
    test::Workspace space;
    const fs::path dic = space.root() / "dic" / "jisyo.dic";
    const std::string original = space.read(dic);
    auto with_line = [&](const std::string& line) {
        std::string bytes = original;
        const std::string sjis_line = utf8_to_sjis(line);
        bytes.replace(bytes.find(utf8_to_sjis("かんじ /")), sjis_line.size(), sjis_line);
        return bytes;
    };
    HeadlessSession session(space.root());
    bool reordered = false;
    session.platform.on_wait = [&](const HeadlessPlatform&) {
        // After the first commit: the file shows this editor's learning, then
        // another editor's.
        if (reordered || session.editor.text.document_length() == 0) return;
        EXPECT_EQ(space.read(dic), with_line("かんじ /感じ/漢字/幹事/"));
        space.write(dic, with_line("かんじ /幹事/漢字/感じ/"));
        reordered = true;
    };
    // The second conversion offers this editor's order (感じ, 漢字, ...): 漢字 is chosen.
    ASSERT_EQ(session.run({"ruk", "A.TXT"}, "kanji Space Space Enter kanji Space Space Enter F3 n")
                  .status,
              0);
    EXPECT_TRUE(reordered);
    EXPECT_EQ(space.read(dic), with_line("かんじ /漢字/幹事/感じ/"));
}

}  // namespace
}  // namespace ruk

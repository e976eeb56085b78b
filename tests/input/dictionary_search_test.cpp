// The search for a reading's line: the index record, the window, the
// bisection and the scan, on small hand-made dictionaries, on generated
// ones of every shape, and on the real one.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host_common/sjis_utf8.h"
#include "input/dictionary_fixture.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

using test::LoadedDictionary;
using test::make_dictionary;

std::string sjis(const std::string& utf8) {
    return utf8_to_sjis(utf8);
}

// The offset of the first line of each reading, read straight from the file.
std::map<std::string, std::int32_t> first_lines(const std::string& dic) {
    std::map<std::string, std::int32_t> offsets;
    std::size_t pos = 0;
    while (pos < dic.size()) {
        std::size_t end = dic.find('\n', pos);
        if (end == std::string::npos) end = dic.size() - 1;
        std::string reading = dic.substr(pos, dic.find(' ', pos) - pos);
        offsets.emplace(reading, static_cast<std::int32_t>(pos));
        pos = end + 1;
    }
    return offsets;
}

// -2 when the fixture lacks the line: never a result of the search.
std::int32_t offset_of(const std::string& dic, const std::string& utf8_line) {
    std::size_t at = dic.find(sjis(utf8_line) + "\r\n");
    return at == std::string::npos ? -2 : static_cast<std::int32_t>(at);
}

TEST(FindReading, SmallDictionaries) {
    const std::vector<std::string> lines = {
        "か /蚊/",         "かk /書/",           "かい /貝/",     "かいがい /海外/",
        "かいしゃ /会社/", "かんじ /漢字/感じ/", "きく /菊/聞く/"};
    LoadedDictionary loaded(make_dictionary(lines));
    const std::string& dic = loaded.file();
    struct Case {
        const char* reading;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"か", offset_of(dic, "か /蚊/")},  // the first line of its range
        {"かk", offset_of(dic, "かk /書/")},
        {"かい", offset_of(dic, "かい /貝/")},  // not かいがい or かいしゃ
        {"かいが", -1},                         // only begins a reading
        {"かいしゃ", offset_of(dic, "かいしゃ /会社/")},
        {"かんじ", offset_of(dic, "かんじ /漢字/感じ/")},  // the last line of its range
        {"かんじを", -1},
        {"きく", offset_of(dic, "きく /菊/聞く/")},  // a range of one line
        {"き", -1},
        {"くき", -1},  // no record for く
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        ASSERT_NE(c.expected, -2);
        EXPECT_EQ(loaded.find(sjis(c.reading)), c.expected);
    }
}

TEST(FindReading, AFirstCharacterWithoutARecordReadsNothing) {
    LoadedDictionary loaded(make_dictionary({"かい /貝/"}));
    EXPECT_EQ(loaded.find(sjis("さかな")), -1);
    EXPECT_EQ(loaded.dictionary.window.window_start, 0);
    EXPECT_EQ(loaded.dictionary.window.window_end, 0) << "the window is still empty";
}

TEST(FindReading, ARangeWithEqualEndsHoldsNothing) {
    test::DictionaryFiles files;
    files.dic = sjis("かい /貝/\r\n");
    // か's range ends where it begins; the line belongs to no range.
    files.idx = test::index_bytes(
        {{0x82A9, 0}, {0x82AB, 0}, {0xFFFF, static_cast<std::int32_t>(files.dic.size())}});
    LoadedDictionary loaded(files);
    EXPECT_EQ(loaded.find(sjis("かい")), -1);
}

TEST(FindReading, TheTerminatorsKeyNamesNoRange) {
    test::DictionaryFiles files;
    files.dic = sjis("かい /貝/\r\n");
    const auto size = static_cast<std::int32_t>(files.dic.size());
    files.idx = test::index_bytes({{0x82A9, 0}, {0x82A9 + 1, size}});
    LoadedDictionary loaded(files);
    EXPECT_EQ(loaded.find(sjis("かい")), 0);
    EXPECT_EQ(loaded.find(sjis("がい")), -1) << "the last record has no range end";
}

TEST(FindReading, AnIndexOfThirteenBytesHoldsTwoRecords) {
    test::DictionaryFiles files = make_dictionary({"かい /貝/", "かお /顔/"});
    files.idx += '\x7F';  // a partial record after the terminator
    ASSERT_EQ(files.idx.size(), 13u);
    LoadedDictionary loaded(files);
    EXPECT_EQ(loaded.dictionary.index.index_count, 2);
    EXPECT_EQ(loaded.find(sjis("かお")), offset_of(files.dic, "かお /顔/"));
}

// Two lookups in one range read the file once: a change made on disk in
// between is not seen until another range has been loaded.
TEST(FindReading, TheWindowIsLoadedOncePerRange) {
    test::DictionaryFiles files = make_dictionary({"かい /貝/", "かお /顔/", "さけ /酒/"});
    LoadedDictionary loaded(files);
    DictionaryWindow& window = loaded.dictionary.window;
    DictLine line;
    const std::int32_t kao = loaded.find(sjis("かお"));
    ASSERT_NE(kao, -1);

    std::string changed = files.dic;
    changed.replace(static_cast<std::size_t>(kao) + 6, 2, sjis("貌"));
    loaded.rewrite_file(changed);
    EXPECT_EQ(loaded.find(sjis("かい")), 0);
    window.read_line_at(line, kao);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(line.bytes)), sjis("かお /顔/\r\n"))
        << "still the first load";

    EXPECT_NE(loaded.find(sjis("さけ")), -1);
    EXPECT_EQ(loaded.find(sjis("かお")), kao);
    window.read_line_at(line, kao);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(line.bytes)), sjis("かお /貌/\r\n"))
        << "loaded again";
}

TEST(FindReading, ReadLineAtTheEndOfTheWindow) {
    test::DictionaryFiles files = make_dictionary({"かい /貝/", "かお /顔/", "さけ /酒/"});
    LoadedDictionary loaded(files);
    DictionaryWindow& window = loaded.dictionary.window;
    ASSERT_EQ(loaded.find(sjis("かい")), 0);
    const std::int32_t last = offset_of(files.dic, "かお /顔/");
    DictLine line;
    EXPECT_EQ(window.read_line_at(line, last), window.window_end);
    EXPECT_EQ(window.last_line_offset, last);
    EXPECT_EQ(window.read_line_at(line, window.window_end), -1);
    EXPECT_EQ(window.read_dict_char(), -1);
}

// A line longer than the line buffer is cut where it is read; the lines
// after it are still found, wherever the bisection lands.
TEST(FindReading, AnOverLongLineIsCut) {
    std::string many = "raw:" + sjis("かき /");
    while (many.size() < 1500) many += sjis("柿/");
    std::vector<std::string> lines = {many};
    for (int i = 0; i < 40; ++i)
        lines.push_back("かく" + std::string(1, static_cast<char>('a' + i % 26)) +
                        std::to_string(i) + " /格/");
    for (int i = 0; i < 40; ++i) lines.push_back("かあ" + std::to_string(i) + " /亜/");
    test::DictionaryFiles files = make_dictionary(lines);
    LoadedDictionary loaded(files);
    const std::int32_t kaki = loaded.find(sjis("かき"));
    ASSERT_EQ(kaki, static_cast<std::int32_t>(files.dic.find(sjis("かき /"))));
    DictLine line;
    const std::int32_t after = loaded.dictionary.window.read_line_at(line, kaki);
    EXPECT_EQ(line.length, LineBufferSize - 1);
    EXPECT_EQ(line.bytes[LineBufferSize - 1], 0);
    EXPECT_EQ(after,
              static_cast<std::int32_t>(files.dic.find('\n', static_cast<std::size_t>(kaki)) + 1));
    for (const auto& [reading, offset] : first_lines(files.dic))
        EXPECT_EQ(loaded.find(reading), offset);
}

// The bisection of this range of 1,000 bytes stops with lo at byte 500,
// which is the か of かい inside the line of かあかい: the scan must not take
// the tail of that line for the line of かい.
TEST(FindReading, AScanThatBeginsInsideALinePassesOverItsTail) {
    auto line = [](const std::string& reading, int kanji) {
        std::string text = sjis(reading) + " /";
        for (int i = 0; i < kanji; ++i) text += sjis("亜");
        return text + "/\r\n";
    };
    test::DictionaryFiles files;
    files.dic = line("かああ", 118) + line("かああ", 119) + line("かあかい", 1) +
                line("かあき", 1) + line("かい", 1) + line("かう", 228);
    ASSERT_EQ(files.dic.size(), 1000u);
    ASSERT_EQ(files.dic.find(sjis("かい /")), 500u);
    files.idx = test::index_bytes({{0x82A9, 0}, {0xFFFF, 1000}});
    LoadedDictionary loaded(files);
    EXPECT_EQ(loaded.find(sjis("かい")), 524);
}

// Dictionaries of many shapes: ranges from a few lines to the window's
// size, lines of 10 to 400 bytes, readings over two lines, readings that
// begin others and readings that end others. Every reading must be found at
// its first line, and a string that is no reading (the tail of one, or one
// lengthened) must not be, wherever the midpoints fall.
TEST(FindReading, EveryReadingOfGeneratedDictionaries) {
    std::mt19937 random(20261220);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto kana = [&]() {
        // ぁ..ぅ and か: few letters make many shared beginnings, and か
        // inside a reading makes tails that look like readings of the range.
        int k = pick(0, 7);
        std::string c = "\x82";
        c += static_cast<char>(k == 7 ? 0xA9 : 0x9F + k);
        return c;
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("dictionary " + std::to_string(round));
        const int wanted_bytes = pick(200, 26000);
        std::map<std::string, int> readings;
        std::vector<std::string> lines;
        int bytes = 0;
        while (bytes < wanted_bytes) {
            std::string reading = "\x82\xA9";  // か, one range
            int chars = pick(0, 5);
            for (int i = 0; i < chars; ++i) reading += kana();
            if (pick(0, 5) == 0) reading += static_cast<char>('a' + pick(0, 25));
            if (readings[reading]++ > 1) continue;
            std::string line = reading + " /";
            int candidates = pick(1, pick(0, 3) == 0 ? 60 : 4);
            for (int i = 0; i < candidates; ++i) {
                int length = pick(1, 3);
                for (int j = 0; j < length; ++j) {
                    line += static_cast<char>(0x88 + pick(0, 20));
                    line += static_cast<char>(0x9F + pick(0, 80));
                }
                line += '/';
            }
            if (bytes + static_cast<int>(line.size()) + 2 > 26624) break;
            bytes += static_cast<int>(line.size()) + 2;
            lines.push_back("raw:" + line);
        }
        test::DictionaryFiles files = make_dictionary(lines);
        LoadedDictionary loaded(files);
        const auto expected = first_lines(files.dic);
        auto expect_found = [&](const std::string& reading) {
            auto it = expected.find(reading);
            ASSERT_EQ(loaded.find(reading), it == expected.end() ? -1 : it->second)
                << "reading of " << reading.size() << " bytes";
        };
        for (const auto& entry : expected) {
            const std::string& reading = entry.first;
            expect_found(reading);
            expect_found(reading + "\x82\x9F");
            for (std::size_t cut = 2; cut + 2 <= reading.size(); cut += 2)
                if (reading.compare(cut, 2, "\x82\xA9") == 0) expect_found(reading.substr(cut));
        }
    }
}

// The real dictionary, line by line: every reading at its own offset, and
// no tail of a reading found inside another line.
TEST(FindReading, EveryLineOfTheGeneratedDictionary) {
    RUK_REQUIRE_DICTIONARY();
    LoadedDictionary loaded(test::data_root());
    std::ifstream in(test::data_root() / "dic" / "jisyo.dic", std::ios::binary);
    const std::string dic(std::istreambuf_iterator<char>(in), {});
    const auto offsets = first_lines(dic);
    ASSERT_GT(offsets.size(), 50000u);
    std::size_t lines = 0;
    std::size_t missed = 0;
    for (std::size_t pos = 0; pos < dic.size(); pos = dic.find('\n', pos) + 1, ++lines) {
        std::string reading = dic.substr(pos, dic.find(' ', pos) - pos);
        if (loaded.find(reading) != static_cast<std::int32_t>(pos)) {
            if (++missed <= 5) ADD_FAILURE() << "line at " << pos << " not found";
        }
        for (std::size_t cut = 2; cut + 2 <= reading.size(); cut += 2) {
            if (reading.compare(cut, 2, reading, 0, 2) != 0) continue;  // another range
            std::string tail = reading.substr(cut);
            auto it = offsets.find(tail);
            if (loaded.find(tail) != (it == offsets.end() ? -1 : it->second) && ++missed <= 5)
                ADD_FAILURE() << "tail of the line at " << pos << " misfound";
        }
    }
    EXPECT_EQ(missed, 0u);
    EXPECT_EQ(lines, offsets.size()) << "one line a reading";
}

TEST(FindReading, EverydayWordsOfTheGeneratedDictionary) {
    RUK_REQUIRE_DICTIONARY();
    LoadedDictionary loaded(test::data_root());
    DictLine line;
    for (const char* word : {"かんじ", "にほんご", "かk"}) {
        SCOPED_TRACE(word);
        std::int32_t offset = loaded.find(sjis(word));
        ASSERT_NE(offset, -1);
        loaded.dictionary.window.read_line_at(line, offset);
        std::string text = sjis_to_utf8(std::string(reinterpret_cast<char*>(line.bytes)));
        EXPECT_EQ(text.rfind(std::string(word) + " /", 0), 0u) << text;
    }
}

}  // namespace
}  // namespace ruk

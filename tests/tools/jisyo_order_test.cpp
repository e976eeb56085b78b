// The dictionary builder's use of the word counts: candidates ordered by value,
// inflected words offered on the line of their whole kana, groups filled by
// value per byte with S and M kept whole, and the table's own parsing.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "skk_convert.h"
#include "word_frequency.h"

namespace {

using namespace ruk::jisyo;

std::string sj(const std::string& utf8) {
    auto s = utf8_to_jis0208_sjis(utf8);
    EXPECT_TRUE(s.has_value()) << "fixture does not convert: " << utf8;
    return s.value_or("");
}

Entry entry(const std::string& reading, std::initializer_list<const char*> cands) {
    Entry e{sj(reading), {}};
    for (const char* c : cands) e.candidates.push_back(sj(c));
    return e;
}

WordCount count(const std::string& reading, const std::string& word, std::uint32_t n) {
    return {sj(reading), sj(word), n};
}

// The candidates of a reading's line in a built jisyo.dic, "/a/b/"; "" if none.
std::string candidates_of(const std::string& dic, const std::string& reading) {
    const std::string head = sj(reading) + " ";
    for (std::size_t pos = 0; pos < dic.size(); pos = dic.find('\n', pos) + 1) {
        if (dic.compare(pos, head.size(), head) == 0) {
            const std::size_t end = dic.find('\r', pos);
            return dic.substr(pos + head.size(), end - pos - head.size());
        }
    }
    return "";
}

std::string slashed(std::initializer_list<const char*> words) {
    std::string out = "/";
    for (const char* w : words) out += sj(w) + "/";
    return out;
}

TEST(BuildJisyoOrder, OrdersByCountThenPriorAndOffersInflectedWords) {
    struct Case {
        const char* rule;
        std::vector<Source> sources;
        std::vector<WordCount> counts;
        const char* reading;
        std::string want;  // "" for no line
    } cases[] = {
        {"a counted word goes before SKK's earlier ones",
         {{"L", {entry("よい", {"宵", "酔", "良い"})}}},
         {count("よい", "良い", 5), count("よい", "酔", 1)},
         "よい",
         slashed({"良い", "酔", "宵"})},
        {"equal counts keep SKK's order",
         {{"L", {entry("かく", {"角", "書く", "核"})}}},
         {count("かく", "核", 3), count("かく", "角", 3)},
         "かく",
         slashed({"角", "核", "書く"})},
        {"a pair the morphological dictionary knows goes before unknown ones",
         {{"L", {entry("よい", {"宵", "酔", "余威"})}}},
         {count("よい", "余威", 0)},
         "よい",
         slashed({"余威", "宵", "酔"})},
        {"a candidate of a smaller tier goes before the large one's first",
         {{"S", {entry("みる", {"見る"})}}, {"L", {entry("みる", {"覩", "見る"})}}},
         {},
         "みる",
         slashed({"見る", "覩"})},
        {"the inflected word joins the line that shadows it",
         {{"L", {entry("よい", {"宵", "酔"}), entry("よi", {"良"})}}},
         {count("よい", "良い", 9), count("よi", "良", 9)},
         "よい",
         slashed({"良い", "宵", "酔"})},
        {"its stem line is ordered too",
         {{"L", {entry("よi", {"酔", "良"})}}},
         {count("よい", "良い", 9), count("よi", "良", 9)},
         "よi",
         slashed({"良", "酔"})},
        {"a frequent form with no line gets one",
         {{"L", {entry("ふくm", {"含"})}}},
         {count("ふくま", "含ま", 2)},
         "ふくま",
         slashed({"含ま"})},
        {"a form seen once adds nothing",
         {{"L", {entry("ふくm", {"含"})}}},
         {count("ふくま", "含ま", 1)},
         "ふくま",
         ""},
        {"a known but unseen pair adds nothing",
         {{"L", {entry("よい", {"宵"})}}},
         {count("よい", "良い", 0)},
         "よい",
         slashed({"宵"})},
        {"repeated rows add up",
         {{"L", {entry("ちかく", {"知覚", "近く"})}}},
         {count("ちかく", "近く", 1), count("ちかく", "近く", 1), count("ちかく", "知覚", 1)},
         "ちかく",
         slashed({"近く", "知覚"})},
    };
    for (const Case& c : cases) {
        const BuildResult r = build_jisyo(c.sources, c.counts);
        EXPECT_TRUE(r.errors.empty()) << c.rule;
        EXPECT_TRUE(check_jisyo(r.dic, r.idx).empty()) << c.rule;
        EXPECT_EQ(candidates_of(r.dic, c.reading), c.want) << c.rule;
    }
}

// A group over 26,624 bytes: the S and M lines stay whole though nothing
// counts them; readings with counted words come next, a long line keeps its
// counted first candidate and loses its rare ones, and the last bytes go to
// the densest line that still fits, so the group ends exactly at the limit.
TEST(BuildJisyoOrder, FillsAnOversizedGroupByValuePerByte) {
    const char* kana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ",
                          "さ", "し", "す", "せ", "そ", "た", "ち", "つ", "て", "と"};
    auto reading = [&](std::size_t i) {  // し + two kana: 6 bytes, distinct for i < 400
        return sj(std::string("し") + kana[i / 20] + kana[i % 20]);
    };
    std::vector<Entry> s_entries{{sj("しあ"), {sj("詩"), "pad"}}};
    const Entry m_entry = entry("しい", {"椎", "強い"});
    Entry long_entry{sj("しう"), {"counted"}};
    for (int i = 0; i < 40; ++i)  // long enough to be worth less per byte than the gap line
        long_entry.candidates.push_back(std::string(20, 'r') + std::to_string(i));

    // Pads S's line until the room left after the kept-whole lines and the long
    // line's first candidate is 40 bytes over a whole number of fillers.
    const std::size_t filler = 6 + 2 + 64 + 1 + 2;  // しxx /x.../ CR LF
    auto fixed_bytes = [&] {
        std::size_t n = 0;
        for (const Entry* e : std::initializer_list<const Entry*>{&s_entries[0], &m_entry}) {
            n += e->reading.size() + 4;
            for (const std::string& c : e->candidates) n += c.size() + 1;
        }
        return n + long_entry.reading.size() + 4 + long_entry.candidates[0].size() + 1;
    };
    while ((kMaxGroupBytes - fixed_bytes()) % filler != 40) s_entries[0].candidates[1] += "d";
    const std::size_t fillers_that_fit = (kMaxGroupBytes - fixed_bytes()) / filler;

    std::vector<Entry> l_entries{long_entry};
    std::vector<WordCount> counts{{long_entry.reading, "counted", 50}};
    std::size_t i = 20;  // past しあ..しと, taken by the lines above
    for (std::size_t k = 0; k < fillers_that_fit + 20; ++k, ++i) {
        l_entries.push_back({reading(i), {std::string(64, 'x')}});
        counts.push_back({reading(i), std::string(64, 'x'), 5});
    }
    // 40 and 41 bytes, both seen once: only the first fits the gap.
    const std::string gap_fits = reading(i++);
    const std::string gap_over = reading(i++);
    l_entries.push_back({gap_fits, {std::string(40 - 11, 'g')}});
    l_entries.push_back({gap_over, {std::string(41 - 11, 'h')}});
    counts.push_back({gap_fits, std::string(29, 'g'), 1});
    counts.push_back({gap_over, std::string(30, 'h'), 1});

    const BuildResult r =
        build_jisyo({{"S", s_entries, true}, {"M", {m_entry}, true}, {"L", l_entries}}, counts);
    EXPECT_TRUE(r.errors.empty());
    EXPECT_TRUE(check_jisyo(r.dic, r.idx).empty());
    EXPECT_EQ(r.groups_cut, 1u);
    EXPECT_EQ(r.dic.size(), kMaxGroupBytes) << "the budget is met exactly";
    EXPECT_EQ(candidates_of(r.dic, "しあ"),
              "/" + sj("詩") + "/" + s_entries[0].candidates[1] + "/");
    EXPECT_EQ(candidates_of(r.dic, "しい"), slashed({"椎", "強い"}));
    EXPECT_EQ(candidates_of(r.dic, "しう"), "/counted/") << "rare candidates trimmed, reading kept";
    EXPECT_NE(r.dic.find(gap_fits + " /"), std::string::npos);
    EXPECT_EQ(r.dic.find(gap_over + " /"), std::string::npos);
    EXPECT_EQ(r.tiers[0].kept, 1u);
    EXPECT_EQ(r.tiers[1].kept, 1u);
    EXPECT_EQ(r.tiers[2].kept, 1 + fillers_that_fit + 1);
    EXPECT_EQ(r.lines_shortened, 0u);
    EXPECT_EQ(r.candidates_trimmed, 40u + 20u + 1u);
}

// Entries kept whole that alone overflow a group are an error, never a cut.
TEST(BuildJisyoOrder, ReportsKeptWholeEntriesThatCannotFit) {
    std::vector<Entry> s_entries;
    for (const char* k : {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"})
        s_entries.push_back({sj(std::string("し") + k), {std::string(1000, 'x')}});
    std::vector<Entry> more = s_entries;
    for (Entry& e : more) e.reading += sj("ん");
    for (Entry& e : s_entries) more.push_back({e.reading + sj("あ"), e.candidates});
    for (Entry& e : s_entries) more.push_back({e.reading + sj("い"), e.candidates});
    const BuildResult r = build_jisyo({{"S", more, true}});
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors[0].find("kept whole"), std::string::npos) << r.errors[0];
}

TEST(WordCounts, ParsesRowsAndRefusesBadOnes) {
    const std::string text =
        "# a comment\n"
        "\n"
        "よい\t良い\t186\n"
        "かk\t書\t0\r\n"
        "よい\t良い\n"                 // two fields
        "よい\t良い\tmany\n"           // no number
        "よい\t良い\t-1\n"             // no number either
        "よい\t良/い\t3\n"             // would break the line
        "ヨイ\t良い\t3\n"              // katakana reading
        "よい\t\xF0\x9F\x98\x80\t3\n"  // no Shift-JIS form
        "よい\t\xE9\xAB\x99\t3\n";     // 髙: outside JIS X 0208
    WordCountStats st;
    const auto rows = parse_word_counts(text, st);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].reading, sj("よい"));
    EXPECT_EQ(rows[0].word, sj("良い"));
    EXPECT_EQ(rows[0].count, 186u);
    EXPECT_EQ(rows[1].reading, sj("か") + "k");
    EXPECT_EQ(rows[1].count, 0u);
    EXPECT_EQ(st.rows, 9u);
    EXPECT_EQ(st.malformed, 4u);
    EXPECT_EQ(st.bad_reading, 1u);
    EXPECT_EQ(st.unencodable, 2u);
}

}  // namespace

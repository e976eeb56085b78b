// The SKK-to-jisyo converter: EUC-JP parsing and cleaning, merging, ordering,
// the 26,624-byte cut, the format check, and the generated dictionary itself.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "skk_convert.h"

namespace {

using namespace ruk::jisyo;

// EUC-JP fixtures, written as bytes.
constexpr const char kKa[] = "\xA4\xAB";                     // か
constexpr const char kKai[] = "\xA4\xAB\xA4\xA4";            // かい
constexpr const char kKanji[] = "\xA4\xAB\xA4\xF3\xA4\xB8";  // かんじ
constexpr const char kKanjiW[] = "\xB4\xC1\xBB\xFA";         // 漢字
constexpr const char kKanjiKan[] = "\xB4\xB6\xA4\xB8";       // 感じ
constexpr const char kKanjiKa[] = "\xB4\xB4\xBB\xF6";        // 幹事
constexpr const char kKanjiKn[] = "\xB4\xC6\xBB\xF6";        // 監事
constexpr const char kKabu[] = "\xB3\xF4";                   // 株
constexpr const char kAi[] = "\xA4\xA2\xA4\xA4";             // あい
constexpr const char kLove[] = "\xB0\xA6";                   // 愛
constexpr const char kWrite[] = "\xBD\xF1";                  // 書
constexpr const char kShell[] = "\xB3\xAD";                  // 貝
constexpr const char kMosquito[] = "\xB2\xE3";               // 蚊

std::string sjis(const std::string& euc) {
    auto s = euc_to_sjis(euc);
    EXPECT_TRUE(s.has_value()) << "fixture does not convert";
    return s.value_or("");
}

std::string line(const std::string& euc_reading, const std::vector<std::string>& euc_cands) {
    std::string l = sjis(euc_reading) + " /";
    for (const auto& c : euc_cands) l += sjis(c) + "/";
    return l + "\r\n";
}

std::vector<Entry> parse(const std::string& text) {
    ParseStats st;
    return parse_skk(text, st);
}

// Converts with glibc's iconv; nullopt when it refuses.
std::optional<std::string> iconv_to_utf8(const char* from, const std::string& in) {
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string src = in;
    std::string out(src.size() * 4 + 4, '\0');
    char* ip = src.data();
    char* op = out.data();
    size_t il = src.size();
    size_t ol = out.size();
    const bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && il == 0;
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - ol);
    return out;
}

TEST(EucToSjis, KnownCodes) {
    struct Case {
        const char* euc;
        std::optional<std::string> want;
    } cases[] = {
        {"\xA4\xA2", "\x82\xA0"},        // あ
        {"\xB4\xC1", "\x8A\xBF"},        // 漢
        {"\xA1\xBC", "\x81\x5B"},        // ー (odd row, trail below 0x80)
        {"\xA4\xF3", "\x82\xF1"},        // ん
        {"\xF4\xA6", "\xEA\xA4"},        // 熙, last JIS X 0208 character
        {"\x8E\xB1", "\xB1"},            // half-width ｱ
        {"(\xB3\xF4)", "(\x8A\x94)"},    // (株)
        {"\xF4\xA7", std::nullopt},      // past the end of row 84
        {"\xA9\xA1", std::nullopt},      // row 9 is empty in JIS X 0208
        {"\x8F\xB0\xA1", std::nullopt},  // JIS X 0212
        {"\xA4", std::nullopt},          // cut in half
        {"a\tb", std::nullopt},          // control byte
    };
    for (const Case& c : cases) EXPECT_EQ(euc_to_sjis(c.euc), c.want) << c.euc;
}

// Over every two-byte code: the arithmetic takes exactly what glibc's EUC-JP
// takes, and glibc's Shift-JIS reads the result as the same character.
TEST(EucToSjis, AgreesWithIconvOverAllCodes) {
    int compared = 0;
    for (int c1 = 0xA1; c1 <= 0xFE; ++c1) {
        for (int c2 = 0xA1; c2 <= 0xFE; ++c2) {
            const std::string euc{static_cast<char>(c1), static_cast<char>(c2)};
            const auto want = iconv_to_utf8("EUC-JP", euc);
            const auto got = euc_to_sjis(euc);
            ASSERT_EQ(got.has_value(), want.has_value()) << std::hex << c1 << " " << c2;
            if (!got) continue;
            EXPECT_EQ(iconv_to_utf8("SHIFT_JIS", *got), want) << std::hex << c1 << " " << c2;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 6879);  // the characters of JIS X 0208
}

TEST(ParseSkk, CleansCandidatesAndReadings) {
    const std::string text =
        std::string(";; okuri-ari entries.\n") +
        // okurigana reading; annotation holding "(word)" must not look like Lisp
        kKa + "k /" + kWrite + ";(write) " + kWrite + "/\n" + ";; okuri-nasi entries.\n" +
        // Lisp dropped, (株) kept, space candidate dropped, repeat folded
        kKanji + " /" + kKanjiW + "/(concat \"a\")/(" + kKabu + ")/a b/" + kKanjiW + ";x/\n" +
        // nothing left
        kKai + " /(skk-current-date)/;only a note/\n" +
        // readings the editor cannot look up
        "abc /x/\n" + "\xA5\xAB /x/\n" + kKa + "kk /x/\n";
    ParseStats st;
    const auto entries = parse_skk(text, st);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].reading, sjis(kKa) + "k");
    EXPECT_EQ(entries[0].candidates, std::vector<std::string>{sjis(kWrite)});
    EXPECT_EQ(entries[1].reading, sjis(kKanji));
    EXPECT_EQ(entries[1].candidates,
              (std::vector<std::string>{sjis(kKanjiW), sjis(std::string("(") + kKabu + ")")}));
    EXPECT_EQ(st.entries, 6u);
    EXPECT_EQ(st.reading_rejected, 3u);
    EXPECT_EQ(st.left_empty, 1u);
    EXPECT_EQ(st.dropped_lisp, 2u);
    EXPECT_EQ(st.dropped_space, 1u);
}

// Without word counts the order is the prior's: the smallest tier that lists
// a candidate first, then SKK's order (the large source's, then the others').
TEST(BuildJisyo, MergesSourcesOrdersByTierAndSortsLines) {
    const std::vector<Source> tiers = {
        {"S", parse(std::string(kKanji) + " /" + kKanjiKan + "/" + kKanjiW + "/\n" + kKai + " /" +
                    kShell + "/\n")},
        {"M", parse(std::string(kKanji) + " /" + kKanjiKn + "/" + kKanjiKan + "/\n")},
        {"L", parse(std::string(kKanji) + " /" + kKanjiW + "/" + kKanjiKa + "/\n" + kKa + " /" +
                    kMosquito + "/\n" + kKa + "k /" + kWrite + "/\n" + kAi + " /" + kLove + "/\n")},
    };
    const BuildResult r = build_jisyo(tiers);
    EXPECT_TRUE(r.errors.empty());
    EXPECT_TRUE(check_jisyo(r.dic, r.idx).empty());
    // あ group, then か group in byte order: か < かk < かい < かんじ.
    const std::string want_a = line(kAi, {kLove});
    const std::string want_ka = line(kKa, {kMosquito}) + sjis(kKa) + "k /" + sjis(kWrite) +
                                "/\r\n" + line(kKai, {kShell}) +
                                line(kKanji, {kKanjiW, kKanjiKan, kKanjiKn, kKanjiKa});
    EXPECT_EQ(r.dic, want_a + want_ka);
    const auto off = [](std::size_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8), 0, 0};
    };
    EXPECT_EQ(r.idx, std::string("\xA0\x82") + off(0) + "\xA9\x82" + off(want_a.size()) +
                         "\xFF\xFF" + off(r.dic.size()));
    ASSERT_EQ(r.tiers.size(), 4u);    // and the table's
    EXPECT_EQ(r.tiers[0].total, 2u);  // かんじ, かい
    EXPECT_EQ(r.tiers[1].total, 0u);  // かんじ already counted under S
    EXPECT_EQ(r.tiers[2].total, 3u);
}

TEST(BuildJisyo, ShortensALineOverTheLimitFromTheEnd) {
    std::string text = std::string(kKa) + " /";
    for (int i = 0; i < 200; ++i) text += std::string(kWrite) + std::to_string(i) + "/";
    const BuildResult r = build_jisyo({{"L", parse(text + "\n")}});
    EXPECT_EQ(r.lines_shortened, 1u);
    EXPECT_TRUE(check_jisyo(r.dic, r.idx).empty());
    EXPECT_LE(r.dic.size(), kMaxLineBytes);
    EXPECT_GT(r.dic.size() + 6, kMaxLineBytes);  // only as many dropped as needed
    const std::string head = sjis(kKa) + " /" + sjis(kWrite) + "0/" + sjis(kWrite) + "1/";
    EXPECT_EQ(r.dic.substr(0, head.size()), head);
}

std::string le16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
std::string le32(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}
std::string record(unsigned key, std::size_t offset) {
    return le16(key) + le32(static_cast<std::uint32_t>(offset));
}

TEST(CheckJisyo, CatchesEachBrokenRule) {
    const std::string a = line(kAi, {kLove});  // group あ
    const std::string k1 = line(kKa, {kMosquito});
    const std::string k2 = line(kKai, {kShell});
    const std::string good_dic = a + k1 + k2;
    const std::string good_idx =
        record(0x82A0, 0) + record(0x82A9, a.size()) + record(0xFFFF, good_dic.size());
    ASSERT_TRUE(check_jisyo(good_dic, good_idx).empty());

    std::string big;  // one か range of more than 26,624 bytes, lines in order
    for (int i = 0; big.size() <= kMaxGroupBytes; ++i) {
        big += sjis(kKa) + sjis(std::string{'\xA4', static_cast<char>(0xA1 + i / 80)}) +
               sjis(std::string{'\xA4', static_cast<char>(0xA1 + i % 80)}) + " /" +
               std::string(300, 'x') + "/\r\n";
    }
    std::string many_idx;  // 101 records
    for (int i = 0; i < 100; ++i) many_idx += record(0x82A0, 0);
    many_idx += record(0xFFFF, good_dic.size());
    // An index over groups of the given sizes, with its terminator.
    auto index = [](std::vector<std::pair<unsigned, std::size_t>> groups) {
        std::string idx;
        std::size_t at = 0;
        for (auto [key, size] : groups) {
            idx += record(key, at);
            at += size;
        }
        return idx + record(0xFFFF, at);
    };
    const std::string long_line = sjis(kKa) + " /" + std::string(1020, 'x') + "/\r\n";
    const std::string no_cr = k1.substr(0, k1.size() - 2) + "\n";
    const std::string empty_cand = a.substr(0, a.size() - 2) + "/\r\n";

    struct Case {
        const char* rule;
        std::string dic, idx, expect;
    } cases[] = {
        {"index not whole records", good_dic, good_idx + "x", "6-byte"},
        {"terminator offset", good_dic, good_idx.substr(0, 12) + record(0xFFFF, 5), "terminator"},
        {"offsets do not ascend", good_dic, index({{0x82A0, 0}, {0x82A9, good_dic.size()}}),
         "ascend"},
        {"lines out of order", a + k2 + k1, good_idx, "ascending byte order"},
        {"line in the wrong group", k1 + a + k2,
         index({{0x82A0, k1.size()}, {0x82A9, a.size() + k2.size()}}), "outside its group"},
        {"no CR", a + no_cr + k2, index({{0x82A0, a.size()}, {0x82A9, no_cr.size() + k2.size()}}),
         "CR LF"},
        {"empty candidate", empty_cand + k1 + k2,
         index({{0x82A0, empty_cand.size()}, {0x82A9, k1.size() + k2.size()}}), "empty candidate"},
        {"range over 26,624", big, index({{0x82A9, big.size()}}), "range of"},
        {"line over 1,023", long_line, index({{0x82A9, long_line.size()}}), "more than 1023"},
        {"reading takes the terminator key", good_dic,
         record(0x82A0, 0) + record(0x82A9, a.size()) + record(0x82A9, good_dic.size()),
         "terminator's key"},
        {"101 records", good_dic, many_idx, "index records"},
    };
    for (const Case& c : cases) {
        const auto problems = check_jisyo(c.dic, c.idx);
        bool found = false;
        for (const auto& p : problems) found = found || p.find(c.expect) != std::string::npos;
        EXPECT_TRUE(found) << c.rule << ": got " << problems.size() << " problems"
                           << (problems.empty() ? "" : ", first: " + problems[0]);
    }
}

#ifdef RUK_DATA_DIR
std::string slurp(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The dictionary made from the installed SKK dictionaries, when it has been made.
TEST(GeneratedJisyo, KeepsTheFormatAndEverydayWords) {
    bool have_dic = false;
    bool have_idx = false;
    const std::string dic = slurp(RUK_DATA_DIR "/dic/jisyo.dic", have_dic);
    const std::string idx = slurp(RUK_DATA_DIR "/dic/jisyo.idx", have_idx);
    if (!have_dic || !have_idx) GTEST_SKIP() << "no jisyo.dic/jisyo.idx in " RUK_DATA_DIR "/dic";

    const auto problems = check_jisyo(dic, idx);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(iconv_to_utf8("SHIFT_JIS", dic).has_value()) << "not Shift-JIS throughout";

    // Looks a reading up the way the editor does: find its record, scan the range.
    auto candidates = [&](const std::string& reading) -> std::string {
        const auto u = [&](std::size_t i) -> std::size_t {
            return static_cast<unsigned char>(idx[i]);
        };
        const std::size_t key = static_cast<std::size_t>(static_cast<unsigned char>(reading[0]))
                                    << 8 |
                                static_cast<unsigned char>(reading[1]);
        for (std::size_t r = 0; r + 12 <= idx.size(); r += 6) {
            if ((u(r) | u(r + 1) << 8) != key) continue;
            const std::size_t begin = u(r + 2) | u(r + 3) << 8 | u(r + 4) << 16;
            const std::size_t end = u(r + 8) | u(r + 9) << 8 | u(r + 10) << 16;
            std::istringstream range(dic.substr(begin, end - begin));
            const std::string head = reading + " ";
            for (std::string l; std::getline(range, l);)
                if (l.compare(0, head.size(), head) == 0) return l.substr(head.size());
        }
        return "";
    };
    struct Word {
        const char* reading;  // Shift-JIS
        const char* word;
    } words[] = {
        {"\x82\xa9\x82\xf1\x82\xb6", "/\x8a\xbf\x8e\x9a/"},                  // かんじ 漢字
        {"\x82\xc9\x82\xd9\x82\xf1\x82\xb2", "/\x93\xfa\x96\x7b\x8c\xea/"},  // にほんご 日本語
        {"\x82\xa9k", "/\x8f\x91/"},                                         // かk 書
    };
    for (const Word& w : words)
        EXPECT_NE(candidates(w.reading).find(w.word), std::string::npos) << w.reading;
}
#endif

}  // namespace

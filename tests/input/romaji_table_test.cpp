// The romaji table string and its lookup: the exact bytes of both builds'
// tables, the first-match order, and the codes converters disagree on.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host_common/sjis_utf8.h"
#include "input/romaji_table.h"
#include "sjis/shift_jis.h"
#include "support/temp_dir.h"

namespace ruk {
namespace {

struct Entry {
    std::string key;
    std::string kana;  // Shift-JIS
};

// Splits a table string back into its entries, checking the layout as it
// goes: a space before every entry, a key of 1 to 3 printable ASCII
// characters, one or two two-byte characters, and one closing space.
std::vector<Entry> entries_of(std::span<const std::uint8_t> table) {
    std::vector<Entry> entries;
    std::size_t i = 0;
    EXPECT_EQ(table[table.size() - 1], ' ') << "closing space";
    while (i + 1 < table.size()) {
        EXPECT_EQ(table[i], ' ') << "at " << i;
        ++i;
        Entry entry;
        while (i < table.size() && !is_lead_byte(table[i]) && table[i] != ' ') {
            EXPECT_TRUE(table[i] > 0x20 && table[i] < 0x7F && !(table[i] >= 'a' && table[i] <= 'z'))
                << "at " << i;
            entry.key += static_cast<char>(table[i++]);
        }
        while (i + 1 < table.size() && is_lead_byte(table[i])) {
            entry.kana += static_cast<char>(table[i++]);
            entry.kana += static_cast<char>(table[i++]);
        }
        EXPECT_GE(entry.key.size(), 1u) << "entry " << entries.size();
        EXPECT_LE(entry.key.size(), 3u) << "entry " << entries.size();
        EXPECT_TRUE(entry.kana.size() == 2 || entry.kana.size() == 4) << "entry " << entries.size();
        entries.push_back(entry);
    }
    return entries;
}

std::string sjis(std::string_view utf8) {
    return utf8_to_sjis(utf8);
}

const std::uint8_t* bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.c_str());
}

std::string output_of(const RomajiMatch& match) {
    return reinterpret_cast<const char*>(match.output);
}

TEST(RomajiTable, LayoutAndSize) {
    for (auto table : {DiskFontRomajiTable, RamFontRomajiTable}) {
        EXPECT_EQ(table.size(), 1456u);
        EXPECT_EQ(table.data()[table.size()], 0) << "the NUL after the table";
        EXPECT_EQ(entries_of(table).size(), 238u);
    }
    EXPECT_EQ(RomajiTableEntries, 238);
    EXPECT_EQ(RomajiTable.data(),
              RamFontBuild ? RamFontRomajiTable.data() : DiskFontRomajiTable.data());
}

// The builds differ in the first character of the six V outputs only.
TEST(RomajiTable, VEntriesPerBuild) {
    std::vector<Entry> disk = entries_of(DiskFontRomajiTable);
    std::vector<Entry> ram = entries_of(RamFontRomajiTable);
    ASSERT_EQ(disk.size(), ram.size());
    const std::string vu_disk = "\x82\xF2";
    const std::string vu_ram = "\x81\x45";  // ・
    const std::map<std::string, std::string> second = {{"VA", "\x82\x9F"}, {"VI", "\x82\xA1"},
                                                       {"VU", ""},         {"VE", "\x82\xA5"},
                                                       {"VO", "\x82\xA7"}, {"VYU", "\x82\xE3"}};
    int differing = 0;
    for (std::size_t i = 0; i < disk.size(); ++i) {
        EXPECT_EQ(disk[i].key, ram[i].key);
        if (disk[i].kana == ram[i].kana) continue;
        ++differing;
        SCOPED_TRACE(disk[i].key);
        EXPECT_GE(i, 232u);
        ASSERT_TRUE(second.count(disk[i].key));
        EXPECT_EQ(disk[i].kana, vu_disk + second.at(disk[i].key));
        EXPECT_EQ(ram[i].kana, vu_ram + second.at(disk[i].key));
    }
    EXPECT_EQ(differing, 6);
    RomajiMatch va = lookup_romaji(bytes("va"));
    EXPECT_EQ(va.outcome, RomajiOutcome::complete);
    EXPECT_EQ(output_of(va), (RamFontBuild ? vu_ram : vu_disk) + "\x82\x9F");
}

// Only the small vowels and the minus stand twice; every other key is found
// as its own entry, so no earlier longer key hides it.
TEST(RomajiTable, EveryKeyIsFoundAtItsFirstEntry) {
    std::vector<Entry> entries = entries_of(RomajiTable);
    std::map<std::string, std::string> first;
    std::vector<std::string> repeated;
    for (const Entry& entry : entries) {
        if (first.count(entry.key)) {
            repeated.push_back(entry.key);
            if (entry.key != "-") {
                EXPECT_EQ(first[entry.key], entry.kana) << entry.key;
            }
            continue;
        }
        first[entry.key] = entry.kana;
    }
    EXPECT_EQ(repeated, (std::vector<std::string>{"LA", "LI", "LU", "LE", "LO", "-"}));
    for (const auto& [key, kana] : first) {
        RomajiMatch match = lookup_romaji(bytes(key));
        EXPECT_EQ(match.outcome, RomajiOutcome::complete) << key;
        EXPECT_EQ(output_of(match), kana) << key;
    }
    // The second minus gives － but is never reached.
    EXPECT_EQ(entries[116].key, "-");
    EXPECT_EQ(entries[116].kana, "\x81\x7C");
}

TEST(RomajiTable, Lookups) {
    struct Case {
        const char* romaji;
        RomajiOutcome outcome;
        std::string kana;  // Shift-JIS
    };
    using enum RomajiOutcome;
    const Case cases[] = {
        {"a", complete, sjis("あ")},
        {"K", incomplete, ""},  // KA comes first
        {"ky", incomplete, ""},
        {"kya", complete, sjis("きゃ")},
        {"CH", incomplete, ""},  // CHI, entry 38, comes first
        {"CHI", complete, sjis("ち")},
        {"cha", complete, sjis("ちゃ")},  // entry 183
        {"ts", incomplete, ""},
        {"tsu", complete, sjis("つ")},
        {"Ltu", complete, sjis("っ")},
        {"la", complete, sjis("ぁ")},
        {"nn", complete, sjis("ん")},
        {"n", incomplete, ""},
        {"nk", no_entry, ""},
        {"q", no_entry, ""},
        {"x", no_entry, ""},
        {"wu", no_entry, ""},
        {"yi", no_entry, ""},
        {"ye", no_entry, ""},
        {"|", no_entry, ""},
        {"kax", no_entry, ""},
        {"7", complete, sjis("７")},
        {"'", complete, sjis("’")},
        // The codes whose conversion differs between converters.
        {"-", complete, "\x81\x5B"},   // ー, never －
        {"~", complete, "\x81\x60"},   // ～
        {"_", complete, "\x81\x51"},   // ＿
        {"`", complete, "\x81\x45"},   // ・
        {"\\", complete, "\x81\x8F"},  // ￥
        {"\"", complete, "\x81\x68"},  // ”
        {"/", complete, "\x81\x80"},   // ÷
        {"*", complete, "\x81\x7E"},   // ×
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.romaji);
        RomajiMatch match = lookup_romaji(bytes(c.romaji));
        EXPECT_EQ(match.outcome, c.outcome);
        EXPECT_EQ(output_of(match), c.kana);
    }
}

// The generator behind the table: a readable entry list in, both builds'
// table strings out; a line it cannot take stops the build with its place.
TEST(RomajiTableTool, WritesBothBuildsAndRefusesBadLines) {
    test::TempDir dir;
    auto generate = [&](const std::string& lines) {
        dir.write("table.txt", lines);
        return test::run_command(std::string(RUK_ROMAJI_TABLE_TOOL) + " " +
                                 (dir.path() / "table.txt").string() + " " +
                                 (dir.path() / "table.h").string() + " 2>&1");
    };
    test::CommandResult good =
        generate("# comment\nKA か\n0x2D ー  # minus\n\nVU \\x82\\xF2 ramfont ・\n");
    ASSERT_EQ(good.status, 0) << good.output;
    const std::string header = dir.read("table.h");
    EXPECT_NE(header.find("EntryCount = 3;"), std::string::npos);
    // " KAか -ー VU\x82\xF2 " and the RAMFONT build's ・ in the last entry.
    EXPECT_NE(
        header.find(
            "0x20,0x4B,0x41,0x82,0xA9,0x20,0x2D,0x81,0x5B,0x20,0x56,0x55,0x82,0xF2,0x20,0x00}"),
        std::string::npos)
        << header;
    EXPECT_NE(header.find("0x56,0x55,0x81,0x45,0x20,0x00}"), std::string::npos) << header;

    struct Bad {
        const char* line;
        const char* message;
    };
    const Bad bad[] = {
        {"ka か", "upper case"},
        {"KANA かな", "1 to 3 characters"},
        {"- ー", "upper case, symbols as 0xHH"},
        {"0x61 あ", "is not a key"},
        {"KA", "expected KEY KANA"},
        {"KA か extra", "expected KEY KANA"},
        {"KA a", "full-width"},
        {"KA かかか", "one or two full-width characters"},
        {"KA \\x82", "one or two full-width characters"},
        {"KA ☃", "cannot be written in Shift-JIS"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.line);
        test::CommandResult result = generate(std::string("A あ\n") + b.line + "\n");
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.output.find("table.txt:2: "), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(b.message), std::string::npos) << result.output;
    }
}

}  // namespace
}  // namespace ruk

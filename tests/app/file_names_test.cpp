/*
 * Checks the rules for document names and the paths built from them, mostly through tables of
 * inputs and expected results. One group pins down which names are accepted, which characters they
 * may hold and which reason a refusal gives. The other follows a typed path through
 * document_file_path and DosFiles::map, cuts a path down to its last component, and derives the
 * data file paths from the program path. The tests share no state, so they can run in any order.
 */
#include "app/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace ruk {
namespace {

TEST(FileNames, ValidAndInvalidNames) {
    struct Case {
        std::string name;
        bool expected;
    };
    // The length limits are tested from both sides: LETTER12.DOC has eight characters before the
    // dot and passes, LETTER123.DOC has nine and fails. A trailing dot with nothing after it is
    // accepted, while a leading dot is not.
    const Case cases[] = {
        {"MEMO.TXT", true},
        {"LETTER12.DOC", true},
        {"README", true},
        {"MEMO.", true},
        {"A.B", true},
        {"a~b!#$%.&'(", true},
        {"LETTER123.DOC", false},
        {"LONGNAME9", false},
        {"MEMO.TEXT", false},
        {"X.Y.Z", false},
        {".PROFILE", false},
        {"MEMO+1.TXT", false},
        {"ABCDEFGH.IJKL", false},
        {"", false},
        {"MY FILE", false},
        {"docs/memo.txt", false},
        {"\x82\xA0.TXT", false},
        {"\xB1.TXT", false},
        {"A\x7F", false},
        {"A=B", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_valid_file_name(c.name), c.expected);
    }
}

TEST(FileNames, EachBrokenRuleHasItsReason) {
    struct Case {
        std::string name;
        std::string_view reason_begins;
    };
    // The order in which rules are tested shows here: .PROFILE also has seven characters after its
    // dot, yet the reported reason must be the leading dot, not the length.
    const Case cases[] = {
        {"MEMO.TXT", ""},
        {"", "the path ends without a document's name"},
        {".PROFILE", "a document's name does not begin with a dot"},
        {"MY FILE", "a document's name holds only ASCII letters"},
        {"\x82\xA0.TXT", "a document's name holds only ASCII letters"},
        {"X.Y.Z", "a document's name has at most one dot"},
        {"LONGNAME9", "a document's name is at most 8 characters, a dot and at most 3"},
        {"MEMO.TEXT", "a document's name is at most 8 characters, a dot and at most 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string_view reason = file_name_problem(c.name);
        EXPECT_EQ(reason.substr(0, c.reason_begins.size()), c.reason_begins);
        // An empty expected prefix matches any reason in the comparison above, so this line is
        // what proves that MEMO.TXT yields no reason at all.
        EXPECT_EQ(reason.empty(), c.reason_begins.empty());
        EXPECT_EQ(is_valid_file_name(c.name), reason.empty());
    }
}

TEST(FileNames, ForbiddenCharactersAreExactlyTheFifteen) {
    const std::string forbidden = "\"*+,/:;<=>?[\\]|";
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end. Of the 94 bytes from 0x21 to 0x7E, 15 are forbidden, which leaves 79 allowed.
    for (int b = 0; b < 256; ++b) {
        bool allowed =
            b >= 0x21 && b <= 0x7E && forbidden.find(static_cast<char>(b)) == std::string::npos;
        EXPECT_EQ(is_file_name_char(static_cast<unsigned char>(b)), allowed) << "byte " << b;
    }
}

// A document's path, as the program's files are to reach it, names the
// Linux file of the path as typed: no start is read as a drive, and a
// backslash separates directories as a slash does. DosFiles maps the result
// to the same path.
TEST(FileNames, ADocumentPathIsALinuxPathWhateverItBeginsWith) {
    struct Case {
        std::string_view typed;
        std::string_view path;  // as DosFiles maps it
    };
    const Case cases[] = {
        {"MEMO.TXT", "MEMO.TXT"},
        {"sub\\A.TXT", "sub/A.TXT"},
        {"c:MEMO.TXT", "./c:MEMO.TXT"},
        {"C:\\DOCS\\MEMO.TXT", "./C:/DOCS/MEMO.TXT"},
        {"d:MEMO.TXT", "./d:MEMO.TXT"},
        {"ru\\MEMO.TXT", "ru/MEMO.TXT"},
        {"/u\\MEMO.TXT", "/u/MEMO.TXT"},
        {"/:x/MEMO.TXT", "/:x/MEMO.TXT"},
        {"~/memo/DIARY.TXT", "~/memo/DIARY.TXT"},
    };
    // The two program paths begin with "ru" and "/u", the same starts as two typed paths in the
    // table, so a document path must not be mistaken for the program's own drive.
    DosFiles files("/data/share/ruk");
    files.set_own_drive("ruk", "/home/u/.local/share/ruk");
    DosFiles from_root("/data/share/ruk");
    from_root.set_own_drive("/usr/bin/ruk", "/home/u/.local/share/ruk");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string path = document_file_path(c.typed);
        EXPECT_EQ(files.map(path), std::filesystem::path(c.path));
        EXPECT_EQ(from_root.map(path), std::filesystem::path(c.path));
    }
}

TEST(FileNames, BaseNameIsAfterTheLastBackslashSlashOrColon) {
    struct Case {
        std::string_view path;
        std::string_view base;
    };
    // Whichever separator comes last wins, even when kinds are mixed: a/b\c/D.TXT gives D.TXT. A
    // path ending in a separator gives an empty name, which file_name_problem reports as missing.
    const Case cases[] = {
        {"C:\\DOCS\\MEMO.TXT", "MEMO.TXT"},
        {"C:MEMO.TXT", "MEMO.TXT"},
        {"docs/memo.txt", "memo.txt"},
        {"/home/me/memo/DIARY.TXT", "DIARY.TXT"},
        {"../A.TXT", "A.TXT"},
        {"sub\\A.TXT", "A.TXT"},
        {"a/b\\c/D.TXT", "D.TXT"},
        {"a\\b/C.TXT", "C.TXT"},
        {"MEMO.TXT", "MEMO.TXT"},
        {"DIR\\", ""},
        {"dir/", ""},
        {"./--help", "--help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(base_name(c.path), c.base);
    }
}

TEST(FileNames, DataPathsTakeTheFirstTwoCharactersOfTheProgramPath) {
    // The two characters are taken without checking that they form a drive. A shorter path
    // contributes what it has, so "r" gives r\font\font.16 and an empty path leaves a leading
    // backslash.
    DataFilePaths b = derive_data_paths("B:\\RUK.EXE");
    EXPECT_EQ(b.candidate_path, "B:\\dic\\jisyo.dic");
    EXPECT_EQ(b.index_path, "B:\\dic\\jisyo.idx");
    EXPECT_EQ(b.font_path, "B:\\font\\font.16");
    EXPECT_EQ(derive_data_paths("").candidate_path, "\\dic\\jisyo.dic");
    EXPECT_EQ(derive_data_paths("r").font_path, "r\\font\\font.16");
    EXPECT_EQ(derive_data_paths("./ruk").font_path, "./\\font\\font.16");
}

}  // namespace
}  // namespace ruk

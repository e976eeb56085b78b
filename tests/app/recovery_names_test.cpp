/*
 * Checks, table by table, how recovery file names are built and read back, and how text with
 * control or undecodable bytes is made fit to show. The name functions run in both directions: one
 * builds a name from a document and a number, the others take the document or the number out
 * again. The text functions share their escape rules and differ in the encoding they give out.
 * Strings go in and strings or numbers come out, so no workspace or session is needed.
 */
#include "app/recovery_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/printable_text.h"

namespace ruk {
namespace {

TEST(RecoveryNames, NamesAndTheDocumentTheyBelongTo) {
    EXPECT_EQ(recovery_name("MEMO.TXT", 1), "MEMO.TXT.sav");
    EXPECT_EQ(recovery_name("MEMO.TXT", 2), "MEMO.TXT.2.sav");
    EXPECT_EQ(recovery_name("README", 99), "README.99.sav");
    struct Case {
        std::string name;
        std::optional<std::string> document;
    };
    // Number 1 is written without digits, so a written number counts only from 2 to 99 with no
    // leading zero. The suffix must be lower case with a name before it. LETTER123 has nine
    // characters, one more than a DOS 8.3 name allows.
    const Case cases[] = {
        {"MEMO.TXT.sav", "MEMO.TXT"},
        {"MEMO.TXT.2.sav", "MEMO.TXT"},
        {"MEMO.TXT.99.sav", "MEMO.TXT"},
        {"README.sav", "README"},
        {"MEMO.sav", "MEMO"},
        {"MEMO.TXT.1.sav", std::nullopt},
        {"MEMO.TXT.02.sav", std::nullopt},
        {"MEMO.TXT.100.sav", std::nullopt},
        {"MEMO.TXT", std::nullopt},
        {".sav", std::nullopt},
        {"MEMO.TXT.SAV", std::nullopt},
        {"LETTER123.DOC.sav", std::nullopt},
        {"A.2.sav", "A"},  // also A.2's first one: either way the file opens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recovered_document_name(c.name), c.document);
    }
    struct Numbered {
        std::string name;
        int n;
    };
    // Zero means the name is no recovery file of this document.
    const Numbered numbered[] = {
        {"MEMO.TXT.sav", 1},   {"MEMO.TXT.2.sav", 2},     {"MEMO.TXT.99.sav", 99},
        {"MEMO.TXT.1.sav", 0}, {"MEMO.TXT.100.sav", 0},   {"MEMO.TXT.07.sav", 0},
        {"MEMO.TXT.x.sav", 0}, {"MEMO.TXT", 0},           {"MEMO.TXTsav", 0},
        {"OTHER.TXT.sav", 0},  {"MEMO.TXT.2.sav.sav", 0},
    };
    for (const Numbered& c : numbered) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recovery_number(c.name, "MEMO.TXT"), c.n);
    }
}

TEST(PrintableText, ControlBytesBecomeEscapes) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The split literals end the hex escape: in "\x9B2J" the 2 would be read as a third hex digit.
    // The NUL is appended as a std::string because a literal converted from a char pointer stops
    // there.
    const Case cases[] = {
        {"C:\\DOCS\\MEMO.TXT", "C:\\DOCS\\MEMO.TXT"},
        {"\x1B[31mred", "\\x1B[31mred"},
        {"tab\tcr\rnul" + std::string(1, '\0'), "tab\\x09cr\\x0Dnul\\x00"},
        {"del\x7F", "del\\x7F"},
        {"メモ.txt", "メモ.txt"},  // UTF-8 stays
        {"\xC2\x9B"
         "2J",
         "\\xC2\\x9B2J"},  // C1 CSI in UTF-8 form
        {"\x9B"
         "2J",
         "\\x9B2J"},                         // C1 CSI as one byte
        {"\x82\xA0.TXT", "\\x82\\xA0.TXT"},  // Shift-JIS is not UTF-8
        {"\xE3\x81", "\\xE3\\x81"},          // cut short
        {"\xC0\xAF", "\\xC0\\xAF"},          // over-long
        {"\xC2\xA0", "\xC2\xA0"},            // the first one that prints
    };
    // The trace shows the escaped form, since the raw text holds control bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(printable_text(c.text), c.shown);
    }
}

// On the status row the same text is Shift-JIS: UTF-8 characters as their
// codes (〓 where Shift-JIS has none), the rest as on the terminal.
TEST(PrintableText, OnTheStatusRowUtf8BecomesShiftJis) {
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    };
    // Input is always read as UTF-8, so 82 A0 is escaped although it is a valid Shift-JIS
    // character.
    const Case cases[] = {
        {"ASCII", "../notes/MEMO.TXT", "../notes/MEMO.TXT"},
        {"kanji, half-width katakana, NEC's ①", "資料/ﾒﾓ/①", "\x8E\x91\x97\xBF/\xD2\xD3/\x87\x40"},
        {"a character Shift-JIS lacks", "café/A", "caf\x81\xAC/A"},
        {"control bytes", "\x1B[31m\x7F", "\\x1B[31m\\x7F"},
        {"C1 CSI in UTF-8 form",
         "\xC2\x9B"
         "2J",
         "\\xC2\\x9B2J"},
        {"Shift-JIS is not UTF-8", "\x82\xA0.TXT", "\\x82\\xA0.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(printable_sjis_text(c.text), c.shown);
    }
}

}  // namespace
}  // namespace ruk

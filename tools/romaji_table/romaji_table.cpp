// Build-time generator of the romaji table: a readable list of keys and kana
// in, a header with the table string of each font build out.
//
// Input lines:   KEY KANA [ramfont KANA]     # comment, or blank
//   KEY   1 to 3 characters: upper-case letters and digits as themselves, any
//         other printable ASCII character as 0xHH (so that # and \ need no
//         quoting and the symbol keys read the same everywhere).
//   KANA  one or two full-width characters in UTF-8; \xHH writes a byte as it
//         is, for codes that have no Unicode form (0x82F2).
//   The optional "ramfont KANA" gives the output of the RAMFONT build where it
//   differs from the disk-font one.
//
// Output: two strings, DiskFontRomajiTable and RamFontRomajiTable, each made of
// " KEYKANA" per entry in input order and a closing space, as the lookup
// searches it; their sizes (bytes before the NUL) and the number of entries.
// The conversion uses glibc's CP932, which gives the codes the PC used for
// ～ 0x8160, － 0x817C, ￥ 0x818F and ÷ 0x8180.
#include "iconv_text.h"
#include "sjis/shift_jis.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    std::cerr << "romaji_table: " << where << ": " << what << "\n";
    std::exit(1);
}

std::string to_cp932(const std::string& utf8, const std::string& where) {
    if (utf8.empty()) return {};
    static ruk::tools::IconvText cp932("CP932", "UTF-8");
    if (!cp932.opened()) fail(where, "iconv has no CP932");
    std::optional<std::string> out = cp932.convert(utf8);
    if (!out) fail(where, "\"" + utf8 + "\" cannot be written in Shift-JIS");
    return *out;
}

int hex_value(const std::string& digits, const std::string& where) {
    if (digits.size() != 2 ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        fail(where, "bad hex byte \"" + digits + "\"");
    return std::stoi(digits, nullptr, 16);
}

std::string parse_key(const std::string& token, const std::string& where) {
    if (token.size() == 4 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        int b = hex_value(token.substr(2), where);
        if (b <= 0x20 || b >= 0x7F || (b >= 'a' && b <= 'z'))
            fail(where, "key byte " + token + " is not a key");
        return std::string(1, static_cast<char>(b));
    }
    if (token.empty() || token.size() > 3)
        fail(where, "a key has 1 to 3 characters: \"" + token + "\"");
    for (char c : token)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            fail(where, "write the key \"" + token + "\" in upper case, symbols as 0xHH");
    return token;
}

// The kana of one entry as Shift-JIS: one or two double-byte characters.
std::string parse_kana(const std::string& token, const std::string& where) {
    std::string result;
    std::string run;
    for (size_t i = 0; i < token.size(); ++i) {
        if (token[i] == '\\' && i + 1 < token.size() && token[i + 1] == 'x') {
            if (i + 3 >= token.size()) fail(where, "short \\x escape");
            result += to_cp932(run, where);
            run.clear();
            result += static_cast<char>(hex_value(token.substr(i + 2, 2), where));
            i += 3;
        } else {
            run += token[i];
        }
    }
    result += to_cp932(run, where);
    if (result.size() != 2 && result.size() != 4)
        fail(where, "the kana \"" + token + "\" must be one or two full-width characters");
    for (size_t i = 0; i < result.size(); i += 2)
        if (!ruk::is_lead_byte(static_cast<std::uint8_t>(result[i])))
            fail(where, "the kana \"" + token + "\" holds a character that is not full-width");
    return result;
}

void write_table(std::ostream& out, const std::string& name, const std::string& table) {
    out << "inline constexpr std::uint8_t " << name << "[] = {";
    for (size_t i = 0; i < table.size(); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X,", static_cast<unsigned char>(table[i]));
        out << (i % 16 == 0 ? "\n    " : "") << hex;
    }
    out << "0x00};\n";
    out << "inline constexpr std::size_t " << name << "_size = " << table.size() << ";\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: romaji_table INPUT.txt OUTPUT.h\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) fail(argv[1], "cannot open");
    std::string disk = " ";
    std::string ram = " ";
    std::ostringstream listing;
    int entries = 0;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string where = std::string(argv[1]) + ":" + std::to_string(number);
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.empty()) continue;
        if (tokens.size() != 2 && !(tokens.size() == 4 && tokens[2] == "ramfont"))
            fail(where, "expected KEY KANA [ramfont KANA]");
        std::string key = parse_key(tokens[0], where);
        std::string kana = parse_kana(tokens[1], where);
        std::string ram_kana = tokens.size() == 4 ? parse_kana(tokens[3], where) : kana;
        // Entries are separated by one space and nothing else: the lookup
        // finds a key as " KEY" followed by a lead byte.
        disk += key + kana + " ";
        ram += key + ram_kana + " ";
        listing << "//   " << entries << " " << tokens[0] << " " << tokens[1];
        if (tokens.size() == 4) listing << " (RAMFONT " << tokens[3] << ")";
        listing << "\n";
        ++entries;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << "// Generated by tools/romaji_table from " << argv[1] << "; do not edit.\n";
    out << "#pragma once\n#include <cstddef>\n#include <cstdint>\n\nnamespace ruk::romaji_data "
           "{\n\n";
    out << "// The entries in lookup order:\n" << listing.str() << "\n";
    out << "inline constexpr int EntryCount = " << entries << ";\n\n";
    write_table(out, "DiskFontRomajiTable", disk);
    write_table(out, "RamFontRomajiTable", ram);
    out << "}  // namespace ruk::romaji_data\n";
    return out ? 0 : 1;
}

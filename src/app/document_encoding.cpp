/*
 * Settles which encoding a document has on disk, explains on the console why a UTF-8 file is
 * refused, and turns the text back into file bytes for a save. On loading, load_document stores
 * the result of encoding_of_file in editor.encoding, along with the form the UTF-8 reader found.
 * document_file_bytes later reads both, so they must be set before a save. The text buffer itself
 * holds Shift-JIS in either case.
 */
#include "app/document_encoding.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "app/editor.h"
#include "platform/printable_text.h"
#include "sjis/utf8_sequence.h"

namespace ruk {

namespace {

// "〜" (U+301C): the character as the terminal shows it, and its number.
std::string character_named(char32_t character) {
    // At least four hex digits are written and more when needed, so U+301C has four and U+1F600
    // five. Even eight digits with "U+" and the terminator take 11 of the 16 bytes.
    std::string utf8;
    append_utf8(utf8, character);
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(character));
    return "\"" + printable_text(utf8) + "\" (" + number + ")";
}

std::string place_named(int line, int column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// A choice from the command line wins without a look at the bytes, so a file forced to UTF-8 may
// still be refused when it is read.
TextEncoding encoding_of_file(const DocumentEncoding& document,
                              std::span<const std::uint8_t> file) {
    if (document.chosen) return *document.chosen;
    return looks_like_utf8(file) ? TextEncoding::utf8 : TextEncoding::shift_jis;
}

// Each reason continues the sentence begun with the name and place, hence the leading space or
// comma in its text. `chosen` matters only for not_utf8, where it tells which of two causes made
// the file be read as UTF-8.
std::string refusal_message(std::string_view document, const Utf8Refusal& refusal, bool chosen) {
    using Reason = Utf8Refusal::Reason;
    const std::string name = printable_text(document);
    // Lines of up to 80 columns where the names let them be.
    std::string text =
        "File " + name + " is not opened: " + place_named(refusal.line, refusal.column);
    switch (refusal.reason) {
        case Reason::not_utf8:
            text += " (position " + std::to_string(refusal.byte_offset) + ") is not UTF-8.\n";
            text += chosen
                        ? "It was read as UTF-8 because of --encoding=utf-8; --encoding=shift-jis\n"
                          "opens it as Shift-JIS.\n"
                        : "It begins with a UTF-8 byte-order mark; --encoding=shift-jis opens it\n"
                          "as Shift-JIS.\n";
            break;
        case Reason::no_shift_jis_form:
            text += " holds " + character_named(refusal.character) +
                    ",\nwhich has no Shift-JIS form.\n";
            break;
        case Reason::read_back_as_another:
            text += " holds " + character_named(refusal.character) +
                    ",\nwhich Shift-JIS keeps only as " + character_named(refusal.other) + ".\n";
            break;
        case Reason::both_forms:
            text += " holds " + character_named(refusal.character) + ",\nand " +
                    place_named(refusal.other_line, refusal.other_column) + " its other form " +
                    character_named(refusal.other) +
                    ";\nShift-JIS has one code for both, so saving would change one of them.\n";
            break;
        case Reason::written_back_changed: text += " would not be saved back as it is.\n"; break;
    }
    text +=
        "ruk keeps a UTF-8 file's text in Shift-JIS and opens only a file that it\n"
        "can save back exactly; the file is unchanged.\n";
    // iconv stops at the same byte. It also stops at a byte-order mark, so
    // the command leaves that out.
    if (refusal.reason == Reason::not_utf8 || refusal.reason == Reason::no_shift_jis_form) {
        // The offset counts from the start of the file, mark included, while tail -c +4 drops
        // those three bytes. An offset of 10 in a file with a mark is therefore position 7 for
        // iconv.
        const std::size_t mark = refusal.byte_order_mark ? 3 : 0;
        text += "To see its characters up to there (iconv stops at position " +
                std::to_string(refusal.byte_offset - mark) + "):\n" +
                (mark ? "tail -c +4 " + name + " | " : std::string()) + "iconv -f UTF-8 -t CP932" +
                (mark ? std::string() : " " + name) + "\n";
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> document_file_bytes(const Editor& editor, int* bad_line) {
    // A negative length is raised to 0 before the cast, which would otherwise make it a huge size.
    const std::span<const std::uint8_t> text(
        editor.text.bytes(), static_cast<std::size_t>(std::max(editor.text.document_length(), 0)));
    // Shift-JIS bytes are copied unconverted, so this path cannot fail and leaves bad_line
    // untouched.
    if (editor.encoding.encoding == TextEncoding::shift_jis)
        return std::vector<std::uint8_t>(text.begin(), text.end());
    return write_utf8_text(text, editor.encoding.utf8, bad_line);
}

}  // namespace ruk

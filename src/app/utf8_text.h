// A document's text as a UTF-8 file holds it and as the editor keeps it
// (Shift-JIS, CR LF line ends), both ways, so that a file read in is written
// back byte for byte. Pure: bytes in, bytes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ruk {

// What a UTF-8 file holds beyond its characters, found when it is read and
// kept for writing it back.
struct Utf8Form {
    bool byte_order_mark = false;
    // The file has no CR at all: each LF is CR LF in the editor, and CR LF is
    // LF again in the file. A file with any CR keeps its line ends as they are.
    bool lf_line_ends = false;
    // Bit i set: the file writes VariantPairs[i] (sjis/unicode_codes.h) as its
    // other form; clear, as iconv reads the code.
    std::uint8_t other_forms = 0;
    bool operator==(const Utf8Form&) const = default;
};

// The first place where a file is not kept exactly as the editor's text.
struct Utf8Refusal {
    enum class Reason {
        not_utf8,              // the bytes there are no UTF-8 character
        no_shift_jis_form,     // `character` has no Shift-JIS code
        read_back_as_another,  // its code reads back as `other` (¥ as \)
        both_forms,            // `other`, at other_line and other_column, is the other form
        written_back_changed,  // the text written back differs from the file there
    };
    Reason reason = Reason::not_utf8;
    int line = 1;                 // counted from 1; a line ends with LF
    int column = 1;               // characters from the line's start, counted from 1
    std::size_t byte_offset = 0;  // from the start of the file, as iconv reports it
    char32_t character = 0;
    char32_t other = 0;
    int other_line = 0;
    int other_column = 0;
    bool byte_order_mark = false;  // the file begins with one
};

struct Utf8Text {
    std::vector<std::uint8_t> sjis;
    Utf8Form form;
};

// A UTF-8 byte-order mark at the start, or every byte of the file well-formed
// UTF-8 with at least one character of three or four bytes. (ASCII alone is
// the same bytes in Shift-JIS, and two-byte characters are rarely Japanese.)
bool looks_like_utf8(std::span<const std::uint8_t> file);

// The file's text as the editor keeps it, or the first place that would not
// come back the same: a character without a code, a code with two forms
// that the file uses both of. What it gives is checked: written back with
// write_utf8_text, it is the file's exact bytes.
struct Utf8ReadResult {
    std::optional<Utf8Text> text;
    Utf8Refusal refusal;  // when there is no text
};
Utf8ReadResult read_utf8_text(std::span<const std::uint8_t> file);

// The file bytes of the editor's text. Nothing when a code has no character
// (a lone lead byte, an unassigned code); `bad_line` is then its line.
std::optional<std::vector<std::uint8_t>> write_utf8_text(std::span<const std::uint8_t> sjis,
                                                         const Utf8Form& form,
                                                         int* bad_line = nullptr);

}  // namespace ruk

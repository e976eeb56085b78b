/*
 * Converts a whole file between UTF-8 and the CR LF Shift-JIS text the editor holds. Reading walks
 * the characters once, turning each into its code and gathering in a Utf8Form what the codes
 * cannot express; the first character that cannot be kept ends it with a refusal. It then runs the
 * writer on its own result and compares that with the input, so writing needs the form found by
 * reading to give the same bytes.
 */
#include "app/utf8_text.h"

#include <algorithm>
#include <array>
#include <string>

#include "sjis/shift_jis.h"
#include "sjis/unicode_codes.h"
#include "sjis/utf8_sequence.h"

namespace ruk {

namespace {

constexpr std::array<std::uint8_t, 3> ByteOrderMark = {0xEF, 0xBB, 0xBF};
constexpr std::uint8_t CR = 0x0D;
constexpr std::uint8_t LF = 0x0A;

// The size test comes first: std::equal reads three bytes from the file whatever its length.
bool starts_with_mark(std::span<const std::uint8_t> file) {
    return file.size() >= ByteOrderMark.size() &&
           std::equal(ByteOrderMark.begin(), ByteOrderMark.end(), file.begin());
}

// A place in a file as a reader counts it.
struct Place {
    int line = 1;
    int column = 1;
    void pass(char32_t character) {
        if (character == LF) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
};

// The line and column of a byte offset, counted over the file's characters
// from `start` (past the byte-order mark).
Place place_of(std::span<const std::uint8_t> file, std::size_t start, std::size_t offset) {
    Place place;
    for (std::size_t at = start; at < offset && at < file.size();) {
        const Utf8Character read = read_utf8(file, at);
        // A length of 0 marks malformed bytes; going on would leave `at` where it is and never end
        // the loop.
        if (read.length_bytes == 0) break;
        place.pass(read.character);
        at += read.length_bytes;
    }
    return place;
}

void append_code(std::vector<std::uint8_t>& out, SjisCode code) {
    // The lead byte goes first: 0x82A0 becomes 82 A0, while 0x41 is the single byte 41.
    if (code >= 0x100) out.push_back(static_cast<std::uint8_t>(code >> 8));
    out.push_back(static_cast<std::uint8_t>(code & 0xFF));
}

}  // namespace

bool looks_like_utf8(std::span<const std::uint8_t> file) {
    if (starts_with_mark(file)) return true;
    bool japanese_range = false;
    for (std::size_t at = 0; at < file.size();) {
        const Utf8Character read = read_utf8(file, at);
        if (read.length_bytes == 0) return false;
        // Finding such a character does not end the scan, because a malformed sequence further on
        // must still give false. An empty file gives false too.
        japanese_range = japanese_range || read.length_bytes >= 3;
        at += read.length_bytes;
    }
    return japanese_range;
}

Utf8ReadResult read_utf8_text(std::span<const std::uint8_t> file) {
    Utf8Text text;
    text.form.byte_order_mark = starts_with_mark(file);
    // The mark is skipped, not converted, so it is absent from the Shift-JIS text and the first
    // real character counts as column 1.
    const std::size_t start = text.form.byte_order_mark ? ByteOrderMark.size() : 0;
    // A file without line ends also gets true, so with this form a CR LF in its text is written as
    // LF.
    text.form.lf_line_ends = std::find(file.begin(), file.end(), CR) == file.end();
    // An upper bound: a character takes at least one byte in the file and gives at most two here.
    text.sjis.reserve(file.size() * 2);

    // Where each pair's form was first met, and which one it was.
    struct FormSeen {
        bool seen = false;
        bool other = false;
        Place place;
    };
    std::array<FormSeen, VariantPairs.size()> forms{};
    Place place;
    // `place` is captured by reference, so a refusal carries the position current at the call, and
    // `place` must be right before calling.
    const auto refuse = [&](Utf8Refusal::Reason reason, std::size_t at, char32_t character,
                            char32_t other = 0) {
        Utf8Refusal refusal;
        refusal.reason = reason;
        refusal.line = place.line;
        refusal.column = place.column;
        refusal.byte_offset = at;
        refusal.character = character;
        refusal.other = other;
        refusal.byte_order_mark = text.form.byte_order_mark;
        return refusal;
    };

    for (std::size_t at = start; at < file.size();) {
        const Utf8Character read = read_utf8(file, at);
        if (read.length_bytes == 0)
            return {std::nullopt, refuse(Utf8Refusal::Reason::not_utf8, at, 0)};
        const char32_t c = read.character;
        if (c == LF && text.form.lf_line_ends) {
            text.sjis.push_back(CR);
            text.sjis.push_back(LF);
        } else {
            const std::optional<SjisCode> code = code_of_character(c);
            if (!code) return {std::nullopt, refuse(Utf8Refusal::Reason::no_shift_jis_form, at, c)};
            // A code that reads back as nothing gives 0, which differs from every character but
            // NUL and so is refused below.
            const char32_t back = character_of_code(*code).value_or(0);
            const std::optional<std::size_t> pair = variant_pair_of(*code);
            const bool other_form = pair && VariantPairs[*pair].other_form == c;
            if (back != c && !other_form)
                return {std::nullopt,
                        refuse(Utf8Refusal::Reason::read_back_as_another, at, c, back)};
            if (pair) {
                // The form has one bit per pair for the whole file, so a file mixing both forms of
                // a pair could not be written back.
                FormSeen& seen = forms[*pair];
                if (seen.seen && seen.other != other_form) {
                    Utf8Refusal refusal = refuse(Utf8Refusal::Reason::both_forms, at, c,
                                                 other_form ? VariantPairs[*pair].read_form
                                                            : VariantPairs[*pair].other_form);
                    refusal.other_line = seen.place.line;
                    refusal.other_column = seen.place.column;
                    return {std::nullopt, refusal};
                }
                seen = {true, other_form, place};
                if (other_form) text.form.other_forms |= static_cast<std::uint8_t>(1u << *pair);
            }
            append_code(text.sjis, *code);
        }
        // Advanced only after the checks, so that a refusal above points at the character itself
        // and not past it.
        place.pass(c);
        at += read.length_bytes;
    }

    // What is opened is what will be saved: the text written back must be
    // the file itself.
    const std::optional<std::vector<std::uint8_t>> back = write_utf8_text(text.sjis, text.form);
    // The four-iterator std::equal compares lengths as well, so a result that is merely cut short
    // or longer also fails.
    if (!back || !std::equal(back->begin(), back->end(), file.begin(), file.end())) {
        // Stays 0 when the writer gave nothing, which reports the start of the file. When the
        // written text only adds bytes at the end, it equals file.size() and there is no character
        // to read.
        std::size_t differs = 0;
        if (back)
            differs = static_cast<std::size_t>(
                std::mismatch(back->begin(), back->end(), file.begin(), file.end()).second -
                file.begin());
        // The loop left `place` at the end of the file, so it is counted again up to the
        // difference.
        place = place_of(file, start, differs);
        const Utf8Character there =
            differs < file.size() ? read_utf8(file, differs) : Utf8Character{};
        return {std::nullopt,
                refuse(Utf8Refusal::Reason::written_back_changed, differs, there.character)};
    }
    return {std::move(text), {}};
}

std::optional<std::vector<std::uint8_t>> write_utf8_text(std::span<const std::uint8_t> sjis,
                                                         const Utf8Form& form, int* bad_line) {
    std::string out;
    // Fits two-byte codes that become three bytes; text that expands more only makes the string
    // grow.
    out.reserve(sjis.size() * 3 / 2 + ByteOrderMark.size());
    if (form.byte_order_mark) out.append(ByteOrderMark.begin(), ByteOrderMark.end());
    int line = 1;
    for (std::size_t at = 0; at < sjis.size();) {
        const std::uint8_t byte = sjis[at];
        // Only a full CR LF pair shrinks to LF; a lone CR is written as itself. The `continue`
        // skips the line count at the bottom, hence the one here.
        if (form.lf_line_ends && byte == CR && at + 1 < sjis.size() && sjis[at + 1] == LF) {
            out += static_cast<char>(LF);
            ++line;
            at += 2;
            continue;
        }
        // Both bytes are taken together, so a trail byte is never read as a character of its own:
        // 82 A0 is looked up as 0x82A0 and written as E3 81 82. A lead byte at the very end is
        // looked up alone.
        std::size_t length = is_lead_byte(byte) != 0 && at + 1 < sjis.size() ? 2 : 1;
        const SjisCode code =
            length == 2 ? static_cast<SjisCode>(byte << 8 | sjis[at + 1]) : SjisCode{byte};
        std::optional<char32_t> character = character_of_code(code);
        if (!character) {
            if (bad_line) *bad_line = line;
            return std::nullopt;
        }
        const std::optional<std::size_t> pair = variant_pair_of(code);
        if (pair && (form.other_forms >> *pair & 1u) != 0)
            character = VariantPairs[*pair].other_form;
        append_utf8(out, *character);
        if (byte == LF) ++line;
        at += length;
    }
    return std::vector<std::uint8_t>(out.begin(), out.end());
}

}  // namespace ruk

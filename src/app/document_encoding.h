// Which encoding a document has on disk: Shift-JIS, kept byte for byte, or
// UTF-8, which the editor keeps as Shift-JIS and writes back as the file had
// it (app/utf8_text.h). Chosen on the command line (--encoding=), else by the
// file's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_encoding.h"
#include "app/utf8_text.h"
#include "text/layout.h"

namespace ruk {

class Editor;

struct DocumentEncoding {
    std::optional<TextEncoding> chosen;  // --encoding=; otherwise the file decides
    TextEncoding encoding = TextEncoding::shift_jis;
    Utf8Form utf8;  // for a UTF-8 document
};

// The most bytes a UTF-8 file of a text that fits can have: a byte-order
// mark, then three bytes for each byte of the text (a half-width katakana).
inline constexpr std::size_t MaxUtf8FileBytes = 3 * TextCapacity + 3;

// The encoding of a file read whole: the one chosen, else UTF-8 when the
// bytes look like it (looks_like_utf8), else Shift-JIS.
TextEncoding encoding_of_file(const DocumentEncoding& document, std::span<const std::uint8_t> file);

// The console lines that say why a UTF-8 file is not opened, where, and how
// to see its characters; `document` is the name as typed.
std::string refusal_message(std::string_view document, const Utf8Refusal& refusal, bool chosen);

// The text (end marker left out) as the document's file holds it. Nothing
// for a UTF-8 document with a code that has no character; `bad_line` is then
// the line it stands on.
std::optional<std::vector<std::uint8_t>> document_file_bytes(const Editor& editor,
                                                             int* bad_line = nullptr);

}  // namespace ruk

// The two encodings a document can have on disk: Shift-JIS, the editor's
// own, kept byte for byte, and UTF-8, which the editor keeps as Shift-JIS
// and writes back as the file had it (app/document_encoding.h).
#pragma once

namespace ruk {

enum class TextEncoding { shift_jis, utf8 };

}  // namespace ruk

#include "app/text_size.h"

#include "app/editor.h"
#include "app/status_row.h"
#include "app_texts.h"

namespace ruk {

std::string text_size_report(std::uint16_t stored_length) {
    const long length = stored_length;
    // P counts the two end-marker bytes, so 15,998 document bytes already show 100.
    const long percent = length * 100 / TextCapacity;
    std::string text(sjis_text(texts::SizeOpen));
    text += std::to_string(length - 2);
    text += sjis_text(texts::SizeMiddle);
    text += std::to_string(percent);
    text += sjis_text(texts::SizeClose);
    return text;
}

void show_text_size(Editor& editor) {
    show_status(editor, text_size_report(editor.text.buffer.length));
}

}  // namespace ruk

// Text pasted from the desktop: one insertion at the cursor, cut to what the
// text can still take.
#include <string>

#include "app/editor.h"
#include "app/text_keys.h"
#include "app_texts.h"
#include "sjis/shift_jis.h"

namespace ruk {

namespace {

// The longest start of bytes[0, count) that fits in room bytes and ends on a
// character: a two-byte character and a CR LF are never split.
int fitting_prefix(const std::uint8_t* bytes, int count, int room) {
    int taken = 0;
    while (taken < count) {
        int width = 1;
        if (taken + 1 < count &&
            (is_lead_byte(bytes[taken]) || (bytes[taken] == 0x0D && bytes[taken + 1] == 0x0A)))
            width = 2;
        if (taken + width > room) break;
        taken += width;
    }
    return taken;
}

void show_unmappable_count(Editor& editor, int count) {
    std::string row(reinterpret_cast<const char*>(texts::UnmappableOpen),
                    texts::UnmappableOpen_size);
    row += std::to_string(count);
    row.append(reinterpret_cast<const char*>(texts::UnmappableClose), texts::UnmappableClose_size);
    editor.screen.draw_row(reinterpret_cast<const std::uint8_t*>(row.data()),
                           static_cast<int>(row.size()), StatusRow, DrawMode::whole_row);
}

}  // namespace

void insert_pasted_text(Editor& editor) {
    PastedText pasted = editor.platform.take_pasted_text();
    const int count = static_cast<int>(pasted.sjis.size());
    const int room = TextCapacity - editor.text.document_length();
    const int taken = fitting_prefix(pasted.sjis.data(), count, room);
    const EditOutcome outcome = insert_bytes_at_cursor(editor, pasted.sjis.data(), taken);
    // A refusal has shown the message already.
    const bool refused = outcome == EditOutcome::refused_at_capacity ||
                         outcome == EditOutcome::refused_at_line_limit;
    if ((taken < count || pasted.cut) && !refused) show_limit_message(editor);
    if (pasted.unmappable > 0) show_unmappable_count(editor, pasted.unmappable);
}

}  // namespace ruk

#include "app/document.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "app/document_encoding.h"
#include "app/editor.h"
#include "app/prompts.h"
#include "app/recovery_files.h"
#include "app/recovery_names.h"
#include "app/start_message.h"
#include "app_texts.h"
#include "input/user_dictionary_notice.h"
#include "input_texts.h"
#include "platform/printable_text.h"
#include "platform/user_data_folder.h"
#include "view/redraw.h"

namespace ruk {

namespace {

[[noreturn]] void fail_with_display_restored(Editor& editor, std::string_view message,
                                             std::string_view error_line = {}) {
    editor.screen.restore_display_mode();
    editor.platform.console_print(message);
    editor.platform.error_write(error_line);
    editor.platform.exit_program(1);
}

std::string skipped_reason(SkippedDataFile::Reason reason) {
    switch (reason) {
        case SkippedDataFile::Reason::wrong_size:
            return std::string(sjis_text(texts::SkippedWrongSize));
        case SkippedDataFile::Reason::not_regular:
            return std::string(sjis_text(texts::SkippedNotRegular));
        case SkippedDataFile::Reason::unreadable: break;
    }
    return std::string(sjis_text(texts::SkippedUnreadable));
}

// Shown once, at start; it also says when learning lasts only this session,
// when a data file of the user's own was skipped, and when user.dic is
// damaged and not used. Notices that do not fit on the row with the rest are
// shown whole on the next one, after a key (app/start_message.h).
void show_name_status(Editor& editor, std::string_view suffix) {
    StartMessageParts parts;
    parts.opening = std::string(sjis_text(texts::NameOpen)) + editor.document.base_name;
    parts.opening += suffix;
    if (editor.encoding.encoding == TextEncoding::utf8)
        parts.opening += sjis_text(texts::Utf8Suffix);
    // A recovery file of this document exists: the user should know before
    // editing on (no notice while the recovery file itself is open).
    if (!recovered_document_name(editor.document.base_name))
        if (auto recovery = find_recovery_file(editor))
            parts.notices.push_back(std::string(recovery->in_data_folder
                                                    ? sjis_text(texts::RecoveryNoticeDataFolder)
                                                    : sjis_text(texts::RecoveryNotice)) +
                                    printable_sjis_text(recovery->shown));
    bool dictionary_skipped = false;
    for (const SkippedDataFile& skipped : editor.skipped_data_files) {
        parts.notices.push_back(std::string(sjis_text(texts::SkippedOpen)) + skipped.name +
                                skipped_reason(skipped.reason));
        dictionary_skipped = dictionary_skipped || skipped.name != "font.16";
    }
    // A skipped dictionary file says so already: the installed pair is read.
    // An awaited dictionary is not open yet: whether its learning is kept is
    // not known before it has come.
    if (!editor.dictionary.window.keeps_learning() && !dictionary_skipped &&
        !editor.dictionary.awaited)
        parts.notices.emplace_back(sjis_text(texts::LearningNotKept));
    parts.notices.push_back(user_dictionary_start_note(editor.dictionary.user_file.found));
    const std::vector<std::string> rows =
        start_message_rows(parts, sjis_text(texts::PressAKey), StatusRowCells);
    for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
        show_status(editor, rows[row]);
        read_answer(editor);
    }
    show_status(editor, rows.back());
}

void show_first_screen(Editor& editor) {
    editor.text.set_cursor(0, 0);
    redraw_text_rows(editor.text, editor.screen, RedrawMode::all);
}

// A file the user may not write is not replaced: a new file renamed over it
// would go round its protection.
bool may_replace(const Editor& editor, FileError& error) {
    const DosFiles& files = editor.platform.files();
    const std::string& path = editor.document.save_path;
    if (!files.exists(path)) return true;
    std::FILE* file = files.open(path, "r+b", &error);  // opens for writing, changes nothing
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace

bool can_open_for_reading(const Editor& editor, std::string_view path) {
    return editor.platform.files().can_open_for_reading(path);
}

DocumentChoice choose_document(Editor& editor) {
    // A document is saved where its path names it: on Linux a path is how a
    // user names a file, whatever its first characters are.
    const std::string path = document_file_path(editor.document.document_path);
    editor.document.save_path = path;
    if (!editor.platform.files().exists(path)) return DocumentChoice::new_document;
    if (!can_open_for_reading(editor, path)) {
        FileError error;
        if (std::FILE* file = editor.platform.files().open(path, "rb", &error)) std::fclose(file);
        fail_with_display_restored(
            editor,
            "\nIllegal filename [" + printable_text(editor.document.document_path) + "]\n\n",
            editor.platform.files().error_line(path, error));
    }
    return DocumentChoice::existing_file;
}

void new_document(Editor& editor) {
    // A new document takes the encoding asked for; a new UTF-8 one has LF
    // line ends, as the file it would be read from (without a CR) has.
    editor.encoding.encoding = editor.encoding.chosen.value_or(TextEncoding::shift_jis);
    editor.encoding.utf8 = Utf8Form{false, true, 0};
    editor.text.reset_text();
    editor.text.history.reset();
    show_first_screen(editor);
    editor.text.modified = false;
    editor.file_on_disk = editor.platform.files().identity(editor.document.save_path);
    show_name_status(editor, sjis_text(texts::NewFileSuffix));
}

void load_document(Editor& editor) {
    const DosFiles& files = editor.platform.files();
    const std::string& path = editor.document.save_path;
    // Taken before the read: a change made meanwhile is then seen at the save.
    editor.file_on_disk = files.identity(path);
    FileError error;
    std::FILE* file = files.open(path, "rb", &error);
    if (!file)
        fail_with_display_restored(editor, "File Open Error !\n", files.error_line(path, error));
    // One byte more than the longest file of a text that fits tells a file
    // that is too long from one that may fit.
    std::vector<std::uint8_t> file_bytes(MaxUtf8FileBytes + 1);
    errno = 0;
    std::size_t count = std::fread(file_bytes.data(), 1, file_bytes.size(), file);
    const int read_error = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(file);
    // An empty file is an empty document (ruk writes one itself when all the
    // text is deleted and saved); only a failed read is an error.
    if (read_error != 0)
        fail_with_display_restored(editor, "File Read Error !\n",
                                   files.error_line(path, FileError{read_error, false}));
    // Loading only the first 16,000 bytes would make the next save cut the
    // file short, so a longer file is not opened at all.
    const std::string too_long = "File " + printable_text(editor.document.document_path) +
                                 " is longer than " + std::to_string(TextCapacity) + " bytes";
    const std::string cannot_open = "; ruk cannot open it.\n";
    if (count > MaxUtf8FileBytes) fail_with_display_restored(editor, too_long + cannot_open);
    file_bytes.resize(count);
    editor.encoding.encoding = encoding_of_file(editor.encoding, file_bytes);
    if (editor.encoding.encoding == TextEncoding::utf8) {
        Utf8ReadResult read = read_utf8_text(file_bytes);
        if (!read.text)
            fail_with_display_restored(editor,
                                       refusal_message(editor.document.document_path, read.refusal,
                                                       editor.encoding.chosen.has_value()));
        editor.encoding.utf8 = read.text->form;
        file_bytes = std::move(read.text->sjis);
        count = file_bytes.size();
        if (count > static_cast<std::size_t>(TextCapacity))
            fail_with_display_restored(editor, too_long + " in Shift-JIS" + cannot_open);
    } else if (count > static_cast<std::size_t>(TextCapacity)) {
        fail_with_display_restored(editor, too_long + cannot_open);
    }
    std::copy(file_bytes.begin(), file_bytes.end(), editor.text.bytes());
    editor.text.set_text_length(static_cast<std::uint16_t>(count));
    editor.text.history.reset();
    show_first_screen(editor);
    show_name_status(editor, sjis_text(texts::OpenedSuffix));
    editor.text.modified = false;
}

bool changed_on_disk(const Editor& editor) {
    return editor.platform.files().identity(editor.document.save_path) != editor.file_on_disk;
}

bool save_document(Editor& editor) {
    int bad_line = 0;
    const std::optional<std::vector<std::uint8_t>> bytes = document_file_bytes(editor, &bad_line);
    // A code the UTF-8 file cannot hold: nothing is written, the text stays.
    if (!bytes) {
        show_status(editor, "File Write Error ! (line " + std::to_string(bad_line) +
                                " holds a character UTF-8 lacks)");
        read_answer(editor);
        return false;
    }
    FileError error;
    // A file rewritten in place keeps its old bytes in a recovery file until
    // the new ones are on disk: a program killed meanwhile leaves the file
    // old or new, or a recovery file that brings the old text back.
    const OldBytesKeeper keep_old = [&editor](std::span<const std::uint8_t> old) {
        return write_recovery_copy(editor, old);
    };
    ReplaceResult result = may_replace(editor, error)
                               ? editor.platform.files().replace_file(editor.document.save_path,
                                                                      *bytes, &error, keep_old)
                               : ReplaceResult::open_failed;
    if (result == ReplaceResult::ok) {
        editor.text.modified = false;
        editor.file_on_disk = editor.platform.files().identity(editor.document.save_path);
        editor.text.history.mark_saved();
        return true;
    }
    // The old file is untouched; the text stays so that the user can make
    // room and save again, or quit without saving.
    std::string message =
        result == ReplaceResult::open_failed ? "File Open Error !" : "File Write Error !";
    show_status(editor, message + " (" + error.short_reason() + ")");
    read_answer(editor);
    return false;
}

}  // namespace ruk

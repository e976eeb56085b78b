#include "app/search_commands.h"

#include <string>

#include "app/ask_line.h"
#include "app/editor.h"
#include "app/prompts.h"
#include "app/status_row.h"
#include "app/text_keys.h"
#include "app_texts.h"
#include "sjis/shift_jis.h"
#include "text/editing.h"
#include "text/movement.h"

namespace ruk {

namespace {

constexpr std::uint8_t EscChar = 0x1B;

void show_not_found(Editor& editor, const PromptText& pattern) {
    std::string row(sjis_text(texts::NotFound));
    row.append(reinterpret_cast<const char*>(pattern.bytes),
               static_cast<std::size_t>(pattern.length));
    show_status(editor, row);
}

// The string to search for: typed on the status row after `label`, the last
// one offered. Nothing when the prompt was cancelled or left empty.
std::optional<PromptText> ask_pattern(Editor& editor, const std::uint8_t* label) {
    std::optional<PromptText> pattern =
        ask_line(editor, label, editor.last_search ? &*editor.last_search : nullptr);
    if (!pattern || pattern->length == 0) return std::nullopt;
    editor.last_search = pattern;
    return pattern;
}

void search(Editor& editor, const PromptText& pattern, SearchDirection direction) {
    TextModel& text = editor.text;
    const std::optional<TextMatch> match =
        find_text(text.buffer, text.cursor.offset, pattern.view(), direction);
    if (!match) {
        show_not_found(editor, pattern);
        return;
    }
    move_cursor_to_offset(text, editor.screen, match->offset);
    if (!match->wrapped)
        clear_status(editor);
    else if (direction == SearchDirection::forward)
        show_status(editor, sjis_text(texts::SearchWrappedToStart));
    else
        show_status(editor, sjis_text(texts::SearchWrappedToEnd));
}

enum class Answer { yes, no, all, stop };

Answer ask_replace(Editor& editor) {
    show_status(editor, sjis_text(texts::ReplaceQuestion));
    for (;;) {
        switch (read_answer(editor)) {
            case 'y':
            case 'Y': return Answer::yes;
            case 'n':
            case 'N': return Answer::no;
            case 'a':
            case 'A': return Answer::all;
            case EscChar: return Answer::stop;
            default: break;  // the question stays
        }
    }
}

// Replaces the match at the cursor; false, with the limit message shown,
// when the text cannot take the replacement.
bool replace_at_cursor(Editor& editor, const PromptText& pattern, const PromptText& replacement) {
    TextModel& text = editor.text;
    if (text.document_length() - pattern.length + replacement.length > TextCapacity) {
        show_limit_message(editor);
        return false;
    }
    delete_at_cursor(text, editor.screen, count_chars_in(pattern.bytes, pattern.length));
    insert_bytes_at_cursor(text, editor.screen, replacement.bytes, replacement.length);
    return true;
}

// Goes through the matches from the cursor on; the number replaced, or
// nothing when there was no match at all.
std::optional<int> replace_matches(Editor& editor, const PromptText& pattern,
                                   const PromptText& replacement) {
    TextModel& text = editor.text;
    std::uint16_t from = text.cursor.offset;
    bool asking = true;
    bool any = false;
    int replaced = 0;
    while (const std::optional<std::uint16_t> match =
               find_text_from(text.buffer, from, pattern.view())) {
        any = true;
        move_cursor_to_offset(text, editor.screen, *match);
        const Answer answer = asking ? ask_replace(editor) : Answer::all;
        if (answer == Answer::stop) break;
        if (answer == Answer::no) {
            from = static_cast<std::uint16_t>(*match + pattern.length);
            continue;
        }
        asking = answer == Answer::yes;
        if (!replace_at_cursor(editor, pattern, replacement)) break;
        ++replaced;
        from = static_cast<std::uint16_t>(*match + replacement.length);
    }
    if (!any) return std::nullopt;
    return replaced;
}

}  // namespace

void search_prompt(Editor& editor) {
    if (const std::optional<PromptText> pattern = ask_pattern(editor, texts::SearchPrompt))
        search(editor, *pattern, SearchDirection::forward);
}

void search_again(Editor& editor, SearchDirection direction) {
    const std::optional<PromptText> pattern =
        editor.last_search ? editor.last_search : ask_pattern(editor, texts::SearchPrompt);
    if (pattern) search(editor, *pattern, direction);
}

void replace_prompt(Editor& editor) {
    const std::optional<PromptText> pattern = ask_pattern(editor, texts::ReplacePrompt);
    if (!pattern) return;
    const std::optional<PromptText> replacement = ask_line(editor, texts::ReplaceWithPrompt);
    if (!replacement) return;
    TextModel& text = editor.text;
    text.history.begin_group();
    const std::optional<int> replaced = replace_matches(editor, *pattern, *replacement);
    text.history.end_group({text.bytes(), static_cast<std::size_t>(text.document_length())});
    if (!replaced) {
        show_not_found(editor, *pattern);
        return;
    }
    std::string row = std::to_string(*replaced);
    row += sjis_text(texts::ReplacedSuffix);
    show_status(editor, row);
}

}  // namespace ruk

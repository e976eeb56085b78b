#include "app/search_commands.h"

#include <cassert>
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
#include "text/table_limit.h"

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

// Whether the cursor can stand at `offset`: on display line 1024 or before.
bool within_reach(const TextModel& text, std::uint16_t offset) {
    return offset_within_table(text.buffer, text.table, text.cursor.line, offset);
}

void move_to(Editor& editor, std::uint16_t offset) {
    editor.presenter.present(move_cursor_to_offset(editor.text, offset));
}

void search(Editor& editor, const PromptText& pattern, SearchDirection direction) {
    TextModel& text = editor.text;
    const std::optional<TextMatch> match =
        find_text(text.buffer, text.cursor.offset, pattern.view(), direction);
    if (!match) {
        show_not_found(editor, pattern);
        return;
    }
    if (!within_reach(text, match->offset)) {
        // Past the last display line the cursor can reach.
        show_limit_message(editor);
        return;
    }
    move_to(editor, match->offset);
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
// when the text cannot take the replacement: past its bytes, or with the
// cursor past the last display line. A refused replacement leaves the match
// as it was.
bool replace_at_cursor(Editor& editor, const PromptText& pattern, const PromptText& replacement) {
    TextModel& text = editor.text;
    if (text.document_length() - pattern.length + replacement.length > TextCapacity) {
        show_limit_message(editor);
        return false;
    }
    // The match as it stands (its letters may differ in case from the string).
    PromptText matched = PromptText::of(
        {text.bytes() + text.cursor.offset, static_cast<std::size_t>(pattern.length)});
    editor.presenter.present(
        delete_at_cursor(text, count_chars_in(pattern.bytes, pattern.length)).change);
    const EditOutcome outcome =
        insert_bytes_at_cursor(editor, replacement.bytes, replacement.length);
    if (outcome == EditOutcome::done || outcome == EditOutcome::unchanged) return true;
    // The bytes it was made of go back where they were: the text is then
    // the one before, where the cursor reached the match's end.
    const EditResult put_back = insert_bytes_at_cursor(text, matched.bytes, matched.length);
    assert(put_back.outcome == EditOutcome::done);
    editor.presenter.present(put_back.change);
    move_to(editor, static_cast<std::uint16_t>(text.cursor.offset - matched.length));
    return false;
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
    for (;;) {
        // The cursor's display line begins at a character before `from`.
        const std::optional<std::uint16_t> match =
            find_text_from(text.buffer, from, pattern.view(),
                           text.table.line_start[static_cast<std::size_t>(text.cursor.line)]);
        if (!match) break;
        any = true;
        // The cursor must reach the match's end as well: a refused
        // replacement puts the match back with the cursor there.
        if (!within_reach(text, static_cast<std::uint16_t>(*match + pattern.length))) {
            show_limit_message(editor);
            break;
        }
        move_to(editor, *match);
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

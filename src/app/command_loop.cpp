/*
 * Turns keys into edits, one key per pass: read it, look up its binding, then run the command or
 * hand the character to the text keys. Each pass is framed by begin_key and end_key on the undo
 * history, and after_key closes it. The loop ends when the quit prompt agrees, or when an
 * exception passes through it, as on the headless host when the script runs out.
 */
#include "app/command_loop.h"

#include "app/editor.h"
#include "app/help_page.h"
#include "app/invariant_checker.h"
#include "app/key_bindings.h"
#include "app/modes.h"
#include "app/prompts.h"
#include "app/search_commands.h"
#include "app/text_keys.h"
#include "app/text_size.h"
#include "app/undo_redo.h"
#include "text/editing.h"
#include "text/movement.h"
#include "view/redraw.h"

namespace ruk {

namespace {

// Performs one bound command; false when the loop should end (F3).
bool perform(Editor& editor, Command command) {
    TextModel& text = editor.text;
    Screen& screen = editor.screen;
    switch (command) {
        case Command::help:
            show_help(editor);
            redraw_text_rows(text, screen, RedrawMode::all);
            break;
        case Command::save: save_prompt(editor); break;
        // quit_prompt returns true to leave, while this function returns false to end the loop,
        // hence the negation.
        case Command::quit: return !quit_prompt(editor);
        case Command::toggle_kana: toggle_kana_mode(editor); break;
        case Command::toggle_learning: toggle_learning_mode(editor); break;
        // The movement functions change only the text model; what they return tells the presenter
        // how to bring the screen up to date.
        case Command::cursor_left: editor.presenter.present(cursor_left(text)); break;
        case Command::cursor_right: editor.presenter.present(cursor_right(text)); break;
        case Command::line_up: editor.presenter.present(line_up(text)); break;
        case Command::line_down: editor.presenter.present(line_down(text)); break;
        case Command::page_up: editor.presenter.present(page_up(text)); break;
        case Command::page_down: editor.presenter.present(page_down(text)); break;
        case Command::line_home: editor.presenter.present(line_home(text)); break;
        case Command::line_end: editor.presenter.present(line_end(text)); break;
        case Command::text_end: editor.presenter.present(text_end(text)); break;
        case Command::text_top: editor.presenter.present(text_top(text)); break;
        // The flag says whether the line stays in the text: true copies, false cuts.
        case Command::copy_line: clip_line(editor, true); break;
        case Command::cut_line: clip_line(editor, false); break;
        case Command::paste_line: paste_line(editor); break;
        case Command::text_size: show_text_size(editor); break;
        case Command::delete_char: delete_char_at_cursor(editor); break;
        case Command::undo: undo_step(editor); break;
        case Command::redo: redo_step(editor); break;
        case Command::paste_text: insert_pasted_text(editor); break;
        case Command::search: search_prompt(editor); break;
        case Command::search_forward: search_again(editor, SearchDirection::forward); break;
        case Command::search_backward: search_again(editor, SearchDirection::backward); break;
        case Command::replace: replace_prompt(editor); break;
    }
    return true;
}

}  // namespace

void run_command_loop(Editor& editor) {
    for (;;) {
        // Reading comes before begin_key, so a script that runs out here leaves no key open in the
        // history.
        KeyEvent key = editor.platform.read_key();
        std::optional<Command> command = find_binding(key);
        // Takes the place before anything moves; end_key takes the place afterwards, so both calls
        // must enclose the whole edit.
        editor.text.history.begin_key(editor.text.place());
        if (!command) {
            // An unbound key is passed on by its character alone; its scan code is dropped.
            handle_text_key(editor, key.ascii);
        } else {
            // A command ends a run of typing or Backspaces; Delete begins or
            // goes on with its own.
            if (*command != Command::delete_char) editor.text.history.seal();
            // Quitting leaves at once, so neither end_key nor after_key runs for that key.
            if (!perform(editor, *command)) return;
        }
        editor.text.history.end_key(editor.text.place());
        after_key(editor);
    }
}

}  // namespace ruk

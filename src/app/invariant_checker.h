// The editor's invariants, checked after every key in debug and test builds:
// the end marker and the capacity, the display-line table against a fresh
// layout, the cursor in the view and on a character boundary, the clipboard
// within its size, and the text rows of the screen showing exactly the view's
// display lines with the cursor bar at the cursor.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen_geometry.h"
#include "text/text_model.h"

namespace ruk {

class Editor;
class Screen;
class Platform;

class InvariantChecker {
  public:
    InvariantChecker();
    ~InvariantChecker();
    InvariantChecker(const InvariantChecker&) = delete;
    InvariantChecker& operator=(const InvariantChecker&) = delete;

    // The first broken invariant, described; empty when every one holds.
    std::string check(Editor& editor);

  private:
    std::string check_text(const Editor& editor) const;
    std::string check_table(const Editor& editor);
    // Whether entry k held and still holds the same line over the same bytes
    // as at the last check, which measured it then.
    bool unchanged_since_last_check(const TextModel& text, int k) const;
    std::string check_cursor(Editor& editor) const;
    std::string check_screen(Editor& editor);

    // The view's display lines drawn whole on a screen of their own; a row is
    // drawn again only when the bytes it should show change.
    std::vector<std::uint8_t> checked_text_;
    DisplayLineTable checked_table_;
    int checked_through_ = -1;
    std::size_t first_change_ = 0;

    std::unique_ptr<Platform> reference_platform_;
    std::unique_ptr<Screen> reference_screen_;
    std::array<std::vector<std::uint8_t>, TextRows> reference_rows_;
    std::array<bool, TextRows> reference_drawn_{};
};

// Called by the command loop after every key: runs the editor's after_key
// hook, and in debug builds without a hook a checker that stops the program
// with the broken invariant on the standard error.
void after_key(Editor& editor);

}  // namespace ruk

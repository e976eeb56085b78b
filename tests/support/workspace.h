// A test's own little machine: a data root that c: names, holding the font
// (the generated font.16 when there is one, else ten blank records) and a copy
// of the tiny test dictionary, a working directory that is current for the
// test's lifetime, and a home and data folder of its own ($HOME and
// $XDG_DATA_HOME while it lives).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host_headless/session.h"
#include "support/temp_dir.h"

namespace ruk::test {

class Workspace {
  public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // What c: names.
    std::filesystem::path root() const { return dir_.path() / "share"; }
    // The working directory; relative document names live here.
    std::filesystem::path work() const { return dir_.path() / "work"; }
    // $XDG_DATA_HOME; the user's data folder is its ruk/.
    std::filesystem::path data_home() const { return dir_.path() / "data"; }

    // Writes a file under the working directory (or, with an absolute path, there).
    std::filesystem::path write(const std::filesystem::path& name, std::string_view bytes) const;
    std::string read(const std::filesystem::path& name) const;
    // Replaces the tiny dictionary by a copy of the generated one; false when
    // that has not been made.
    bool use_generated_dictionary() const;
    // The names in a directory, sorted.
    static std::vector<std::string> listing(const std::filesystem::path& directory);

  private:
    TempDir dir_;
    std::filesystem::path previous_;
    std::string previous_home_;
    std::string previous_data_home_;
};

// What the program showed each time it waited for a key: the status row, the
// whole screen and ModifiedFlag at that moment.
struct WaitLog {
    std::vector<std::string> status;
    std::vector<std::string> screens;
    std::vector<bool> modified;
    // At this wait (counted from 0) ModifiedFlag is set before anything is
    // recorded: a changed text without depending on the editing keys.
    int modify_at_wait = -1;

    // Starts recording every wait of the session.
    void attach(HeadlessSession& session);
};

// Row text with its line-end mark, as the screen reader gives it.
inline std::string with_mark(const std::string& text) {
    return text + "◂";
}

}  // namespace ruk::test

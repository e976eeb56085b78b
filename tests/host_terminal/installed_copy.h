// A copy of the real program laid out as installed, in a test's directory:
// bin/ruk, and share/ruk with copies of the data files (the program finds its
// data beside its own bin/), and a work/ folder to run it in.
#pragma once

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace ruk::test {

class InstalledCopy {
  public:
    InstalledCopy();
    const std::filesystem::path& root() const { return dir_.path(); }
    std::filesystem::path work() const { return dir_.path() / "work"; }
    // Puts fresh copies of font.16, jisyo.idx and jisyo.dic in place.
    void copy_data_files() const;
    std::string read(const std::filesystem::path& name) const { return dir_.read(name); }

    // The shell command that runs `program_command` (started in work/, e.g.
    // "../bin/ruk MEMO.TXT") with a home of its own, records the terminal's
    // settings before and after, its status in work/status, and then waits.
    static std::string pane_command(const std::string& program_command);
    // True once the program of pane_command has ended.
    bool ended() const { return std::filesystem::exists(work() / "stty.after"); }

  private:
    TempDir dir_;
};

}  // namespace ruk::test

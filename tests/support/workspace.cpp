/*
 * Sets up an isolated directory tree, working directory and environment for a test, and puts the
 * previous ones back afterwards. The constructor saves the old working directory before it changes
 * anything, and the destructor returns there before the TempDir member removes the tree. WaitLog
 * hooks into a session to record what it shows at each wait for a key.
 */
#include "support/workspace.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "support/dictionary_files.h"
#include "support/test_paths.h"

namespace ruk::test {

namespace fs = std::filesystem;

Workspace::Workspace() : previous_(fs::current_path()) {
    fs::create_directories(root() / "font");
    fs::create_directories(work());
    if (have_font())
        fs::create_symlink(data_root() / "font" / "font.16", root() / "font" / "font.16");
    else
        dir_.write("share/font/font.16", std::string(320, '\0'));
    // A copy, never a link: learning writes into the dictionary.
    write_dictionary(root(), tiny_dictionary());
    fs::current_path(work());
    if (const char* home = std::getenv("HOME")) previous_home_ = home;
    if (const char* data = std::getenv("XDG_DATA_HOME")) previous_data_home_ = data;
    ::setenv("HOME", (dir_.path() / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", data_home().c_str(), 1);
}

Workspace::~Workspace() {
    std::error_code error;
    // The error code overload keeps a failure here from throwing out of the destructor.
    fs::current_path(previous_, error);
    ::setenv("HOME", previous_home_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", previous_data_home_.c_str(), 1);
}

fs::path Workspace::write(const fs::path& name, std::string_view bytes) const {
    fs::path file = name.is_absolute() ? name : work() / name;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string Workspace::read(const fs::path& name) const {
    std::ifstream in(name.is_absolute() ? name : work() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Workspace::use_generated_dictionary() const {
    // Both files are checked before either is copied, so a missing one cannot leave a mixed pair.
    // The copies must overwrite, as the constructor has already written the tiny dictionary.
    if (!have_dictionary()) return false;
    for (const char* name : {"jisyo.dic", "jisyo.idx"})
        fs::copy_file(data_root() / "dic" / name, root() / "dic" / name,
                      fs::copy_options::overwrite_existing);
    return true;
}

std::vector<std::string> Workspace::listing(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no particular order.
    std::sort(names.begin(), names.end());
    return names;
}

void WaitLog::attach(HeadlessSession& session) {
    // The callback holds references to this log and the session, so both must outlive the run.
    session.platform.on_wait = [this, &session](const HeadlessPlatform&) {
        // The number of entries so far is the index of the current wait; the default of -1 never
        // matches.
        if (static_cast<int>(status.size()) == modify_at_wait) session.editor.text.modified = true;
        status.push_back(session.row_text(StatusRow));
        screens.push_back(session.screen_text());
        modified.push_back(session.editor.text.modified);
    };
}

}  // namespace ruk::test

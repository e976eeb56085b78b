#include "picture_run.h"

#include <stdlib.h>
#include <unistd.h>

#include <system_error>

#include "host_common/pasted_text.h"
#include "host_common/sjis_utf8.h"
#include "host_headless/png_writer.h"
#include "host_headless/session.h"

namespace ruk::picture {

namespace fs = std::filesystem;

namespace {

// A folder of its own for the run, removed with everything in it afterwards,
// so that a save (F2 y) never touches the document the user named. The
// working directory is the scratch folder while the editor runs, because the
// program opens its document by a relative name.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "ruk-picture-XXXXXX").string();
        if (error) pattern = "/tmp/ruk-picture-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!previous_.empty()) fs::current_path(previous_, error);
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }
    bool enter() {
        std::error_code error;
        previous_ = fs::current_path(error);
        if (error) return false;
        fs::current_path(path_, error);
        return !error;
    }

  private:
    fs::path path_;
    fs::path previous_;
};

}  // namespace

RunResult run_picture(const Options& options, const fs::path& program) {
    RunResult result;
    std::error_code error;
    fs::path output = fs::absolute(options.output, error);
    fs::path document = fs::absolute(options.document, error);
    std::optional<fs::path> saved;
    if (options.saved) saved = fs::absolute(*options.saved, error);
    fs::path data_root = options.data_root ? fs::absolute(*options.data_root, error)
                                           : DosFiles::data_root_for_executable(program);
    std::string name = document.filename().string();
    if (name.empty()) {
        result.error = "the document needs a file name";
        return result;
    }
    if (fs::is_directory(document, error)) {
        result.error = options.document.string() + " is a folder";
        return result;
    }

    ScratchFolder scratch;
    if (scratch.path().empty()) {
        result.error = "cannot make a scratch folder";
        return result;
    }
    if (fs::exists(document, error) && !fs::copy_file(document, scratch.path() / name, error)) {
        result.error = "cannot copy " + options.document.string() + ": " + error.message();
        return result;
    }
    if (!scratch.enter()) {
        result.error = "cannot enter the scratch folder";
        return result;
    }

    HeadlessSession session(data_root);
    for (const std::string& text : options.pastes)
        session.platform.queue_pasted_text(pasted_text_from_utf8(text));
    // A data root named with -d is the caller's: learning stays there, so that
    // one run can build on another. The installed or build tree's data are
    // never written: learning then goes to a throwaway copy, as for a new user.
    if (!options.data_root) session.own_drive = scratch.path() / "user";
    session.platform.on_wait = [&result](const HeadlessPlatform& platform) {
        result.picture = platform.adapter().memory();
        result.bar = platform.adapter().bar();
        ++result.waits;
    };
    if (options.dictionary != DictionaryState::at_start) {
        session.platform.dictionary_state = DictionaryArrival::coming;
        session.platform.dictionary_comes = DictionaryArrival::absent;
    }
    // The wait for a coming dictionary ends the run as the script's end does.
    if (options.dictionary == DictionaryState::coming)
        session.platform.on_dictionary_wait = [&](HeadlessPlatform& platform) {
            session.platform.on_wait(platform);
            throw ScriptExhausted{};
        };
    SessionResult run;
    try {
        run = session.run({"ruk", name}, options.key_script);
    } catch (const std::invalid_argument&) {
        result.error = "the key script has a quote that is not closed";
        return result;
    }
    result.console = session.platform.console();
    if (!run.script_exhausted) result.exit_status = run.status;
    if (result.waits == 0) {
        result.error = "the program ended before it showed a screen";
        return result;
    }
    ScreenSnapshot snapshot =
        ScreenReader(shared_font_glyphs(data_root)).read(result.picture, result.bar);
    for (int row = 0; row < ScreenRows; ++row)
        result.screen_text += sjis_to_utf8(snapshot.row_sjis(row)) + "\n";
    result.error = write_png(result.picture, output, options.scale_x, options.scale_y);
    if (result.error.empty() && saved) {
        if (!fs::exists(scratch.path() / name, error))
            result.error = "the keys left no " + name + " on disk to copy (F2 saves it)";
        else if (!fs::copy_file(scratch.path() / name, *saved, fs::copy_options::overwrite_existing,
                                error))
            result.error = "cannot write " + saved->string() + ": " + error.message();
    }
    return result;
}

}  // namespace ruk::picture

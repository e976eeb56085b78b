// The program loads its window module, and SDL with it, only for a window: a
// copy of the real program in a tree of its own, with the module there,
// missing or broken, runs without a terminal (so it ends with the adapter
// message) while the dynamic loader reports every library it maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host_window/window_loader.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace ruk {
namespace {

namespace fs = std::filesystem;

TEST(WindowLoader, ModuleBesideTheProgramLikeTheData) {
    EXPECT_EQ(window_module_path("/opt/ruk/bin/ruk"),
              fs::path("/opt/ruk/lib/ruk/libruk_window.so"));
    // Three parents up from the module is /opt/ruk, and two up from the data root must give the
    // same folder: program, module and data share one prefix, so an installed tree can be moved as
    // a whole.
    EXPECT_EQ(window_module_path("/opt/ruk/bin/ruk").parent_path().parent_path().parent_path(),
              DosFiles::data_root_for_executable("/opt/ruk/bin/ruk").parent_path().parent_path());
}

#ifdef RUK_WINDOW_MODULE

// What lies at the module's path when the program starts: nothing, a copy of the built module, or
// a text file under its name.
enum class Module { missing, real, broken };

TEST(WindowLoader, SdlOnlyForAWindow) {
    RUK_REQUIRE_FONT();
    test::TempDir tree;
    fs::create_directories(tree.path() / "bin");
    fs::create_directories(tree.path() / "share");
    fs::create_directory_symlink(test::data_root(), tree.path() / "share" / "ruk");
    fs::create_directories(tree.path() / "lib" / "ruk");
    // Copied, where the data is only linked: a link followed to its target would lead to the build
    // tree, not to the module placed here.
    fs::copy_file(test::program(), tree.path() / "bin" / "ruk");
    tree.write("work/MEMO.TXT", "text\r\n");
    const fs::path module = window_module_path(tree.path() / "bin" / "ruk");

    // A null display or choice leaves that variable unset for the program.
    struct Case {
        const char* what;
        Module module;
        const char* display;
        const char* choice;
        bool complaint;
        bool sdl_mapped;
    };
    const Case cases[] = {
        {"no module: the terminal, silently", Module::missing, ":9876", nullptr, false, false},
        {"the terminal asked for: the module is not loaded", Module::real, ":9876", "terminal",
         false, false},
        {"no graphical session: the module is not loaded", Module::real, nullptr, nullptr, false,
         false},
        {"the display is not there: loaded, then the terminal", Module::real, ":9876", nullptr,
         false, true},
        {"a module that does not load is reported", Module::broken, ":9876", nullptr, true, false},
        {"a broken module is not even opened for the terminal", Module::broken, ":9876", "terminal",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the module of the one before; copy_file with no options fails
        // on a target that exists.
        std::error_code error;
        fs::remove(module, error);
        if (c.module == Module::real) fs::copy_file(RUK_WINDOW_MODULE, module);
        if (c.module == Module::broken)
            tree.write(module.lexically_relative(tree.path()), "not a library\n");

        // The -u options come first, so nothing from the tester's own session leaks in; the
        // assignments appended below then set only what the case names. LD_DEBUG=files makes the
        // loader print a "file=" line for the libraries it handles.
        std::string environment =
            "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u RUK_DISPLAY -u DISPLAY "
            "ASAN_OPTIONS=detect_leaks=0 LD_DEBUG=files ";
        if (c.display) environment += std::string("DISPLAY=") + c.display + " ";
        if (c.choice) environment += std::string("RUK_DISPLAY=") + c.choice + " ";
        // The loader reports on stderr, so 2>&1 is needed to find its lines in the output.
        auto result = test::run_command("cd '" + (tree.path() / "work").string() + "' && " +
                                        environment + "'" + (tree.path() / "bin" / "ruk").string() +
                                        "' MEMO.TXT </dev/null 2>&1");
        // The same end in every case: even a window that was tried falls back to the terminal, and
        // there is none.
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_NE(result.output.find("This video card does not support CGA B/W mode."),
                  std::string::npos)
            << result.output;
        EXPECT_EQ(result.output.find("ruk: no window (") != std::string::npos, c.complaint)
            << result.output;
        // Compared both ways, so SDL mapped without need fails as well. The broken module expects
        // none: it is rejected before its dependencies are looked at.
        EXPECT_EQ(result.output.find("file=libSDL2") != std::string::npos, c.sdl_mapped)
            << result.output;
    }
}

#endif

}  // namespace
}  // namespace ruk

// ruk in a web page. The page (page.js) shows its start page; main waits for
// the document the user picks, runs the editor on it, and waits again once
// F3 has ended it. The working folder (the documents) and the user's data
// folder are the page's IndexedDB-backed folders, mounted and read back by
// page.js before main starts. page.js fetches the font before main starts and
// the dictionary after the first screen, into the user's data folder.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/editor.h"
#include "app/file_names.h"
#include "app/startup.h"
#include "host_common/picture_fit.h"
#include "host_web/web_keys.h"
#include "host_web/web_platform.h"
#include "platform/user_data_folder.h"

namespace fs = std::filesystem;

// The page's side of a run.
EM_ASYNC_JS(int, page_next_document, (char* name, int capacity), {
    const chosen = await Module.page.nextDocument();
    return stringToUTF8(chosen, name, capacity);
});
EM_JS(void, page_document_closed, (int status, const char* console_bytes, int length),
      { Module.page.documentClosed(status, HEAPU8.slice(console_bytes, console_bytes + length)); });

namespace {

// Where page.js puts the font it fetched.
constexpr const char* FetchedFont = "/ruk-data/font/font.16";
// Shared with the page: a key's code or a document name, NUL-terminated.
char exchange[256];
// The editor of the run in progress, for the page's questions about it.
const ruk::Editor* running = nullptr;

// The data root (c:) is the user's data folder, so that learning, which
// rewrites the dictionary, stays with the user across visits. The font comes
// from the fetched one where it is missing there; the dictionary's files are
// put there by page.js when they have come, and kept when they are there.
fs::path prepare_data_root() {
    const fs::path root = ruk::user_data_folder().value_or("/home/web_user/.local/share/ruk");
    std::error_code error;
    const fs::path font = root / "font" / "font.16";
    if (!fs::exists(font, error)) {
        fs::create_directories(font.parent_path(), error);
        fs::copy_file(FetchedFont, font, error);
    }
    return root;
}

int run_document(const fs::path& data_root, const std::string& name, std::string& console) {
    auto platform = std::make_unique<ruk::WebPlatform>(ruk::DosFiles(data_root));
    auto editor = std::make_unique<ruk::Editor>(*platform);
    const char* argv[] = {"c:ruk", name.c_str(), nullptr};
    int status = 0;
    running = editor.get();
    try {
        status = ruk::run_editor(*editor, 2, argv);
    } catch (const ruk::EditorEnded& ended) {
        status = ended.status;
    }
    running = nullptr;
    platform->restore_mode();
    console = platform->console();
    return status;
}

}  // namespace

extern "C" {

// The buffer page.js writes codes and names into.
EMSCRIPTEN_KEEPALIVE char* ruk_exchange() {
    return exchange;
}

// The key for the code in the exchange buffer with these modifiers (bit 0
// Shift, 1 Ctrl, 2 Alt, 3 CapsLock, 4 NumLock): ascii | scan << 8, or -1
// when the browser keeps the key.
EMSCRIPTEN_KEEPALIVE int ruk_web_key(int modifiers) {
    ruk::KeyModifiers m{(modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0,
                        (modifiers & 8) != 0, (modifiers & 16) != 0};
    auto key = ruk::web_key_for(std::string_view(exchange, strnlen(exchange, sizeof exchange)), m);
    return key ? key->ascii | key->scan << 8 : -1;
}

// The crisp scale for an area of the page: x | y << 8, as the window picks it.
EMSCRIPTEN_KEEPALIVE int ruk_picture_scale(int width_px, int height_px) {
    ruk::PictureScale scale = ruk::largest_scale_within(width_px, height_px);
    return scale.x | scale.y << 8;
}

// 1 when the name in the exchange buffer can be a document's name.
EMSCRIPTEN_KEEPALIVE int ruk_document_name_ok() {
    std::string_view name(exchange, strnlen(exchange, sizeof exchange));
    return name.size() < ruk::DocumentPathCapacity && ruk::is_valid_file_name(name) ? 1 : 0;
}

// 1 while the editor holds changes that F2 has not saved: the page then asks
// before it is closed or reloaded.
EMSCRIPTEN_KEEPALIVE int ruk_text_changed() {
    return running && running->text.modified ? 1 : 0;
}

}  // extern "C"

int main() {
    // Emscripten starts with a umask of 0777, which would give every new
    // file (a first save) no permissions at all; 022 is a user's usual one.
    umask(022);
    const fs::path data_root = prepare_data_root();
    for (;;) {
        char name[ruk::DocumentPathCapacity + 1] = {};
        page_next_document(name, sizeof name);
        std::string console;
        const int status = run_document(data_root, name, console);
        page_document_closed(status, console.data(), static_cast<int>(console.size()));
    }
}

// One run of ruk-picture: the editor on the headless host in a scratch
// folder, the picture of the last screen it waited on.
#pragma once

#include <optional>
#include <string>

#include "picture_options.h"
#include "platform/adapter.h"

namespace ruk::picture {

struct RunResult {
    std::string error;               // why no picture was written; empty on success
    std::string screen_text;         // the 12 rows as UTF-8, one line each
    std::string console;             // what the program printed on the console
    std::optional<int> exit_status;  // set when the program ended before the keys ran out
    int waits = 0;                   // how often the program waited for a key
    VideoMemory picture{};           // video memory at the last wait
    std::optional<BarPlace> bar;     // where the cursor bar stood then
};

// options.key_script holds the keys (a keys file has been read already).
// `program` is this tool's own path; the default data root is found from it.
RunResult run_picture(const Options& options, const std::filesystem::path& program);

}  // namespace ruk::picture

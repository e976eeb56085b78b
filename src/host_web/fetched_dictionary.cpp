// The page's check of a dictionary it has fetched, before it keeps it in the
// user's data folder: the program's own loader reads the pair from a staging
// folder, so that a pair the editor could not read (an error page served with
// HTTP 200 for a missing file, a cut-off download) is never kept, where every
// start of the editor would end on it.
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "app/file_names.h"
#include "input/dictionary.h"
#include "input/load_dictionary.h"
#include "platform/dos_files.h"

namespace {

// Where page.js puts the fetched pair for the check: dic/jisyo.idx and
// dic/jisyo.dic under this folder, which is the check's drive c:.
constexpr const char* StagingFolder = "/ruk-data/staging";

}  // namespace

extern "C" {

// Why the staged pair cannot be used, as the program's console line says it
// (no line end); empty when the pair reads as a start-up would read it.
EMSCRIPTEN_KEEPALIVE const char* ruk_fetched_dictionary_problem() {
    static std::string problem;
    const ruk::DosFiles files(StagingFolder);
    // On the heap: the check may run while the editor sleeps in a key wait,
    // its frames on the stack.
    auto dictionary = std::make_unique<ruk::Dictionary>();
    std::optional<ruk::SkippedDataFile> skipped;
    const auto failure =
        ruk::open_dictionary(files, ruk::derive_data_paths("c:ruk"), *dictionary, skipped);
    problem.clear();
    if (failure) {
        problem = failure->message;
        while (!problem.empty() && (problem.back() == '\n' || problem.back() == ' '))
            problem.pop_back();
    }
    return problem.c_str();
}

}  // extern "C"

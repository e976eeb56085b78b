// libFuzzer entry of the loaders: a fault is a crash, with the fault on stderr.
#include <cstdio>
#include <cstdlib>

#include "loader_session.h"
#include "support/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One data root and working directory for the whole run.
    static auto* space = new ruk::test::Workspace();
    std::string fault = ruk::fuzz::run_loader_input(*space, data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "ruk_fuzz_loaders: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

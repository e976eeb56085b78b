// The benchmark program: Google Benchmark's main, after a check that the data
// files the editor starts with are there.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "support/bench_editor.h"

int main(int argc, char** argv) {
    std::string missing = ruk::bench::missing_data_files();
    if (!missing.empty()) {
        std::fprintf(stderr,
                     "ruk_bench: %s missing under %s; make them with tools/setup.sh <preset>\n",
                     missing.c_str(), ruk::bench::build_data_root().c_str());
        // Without the data files there is nothing to measure; the test run
        // counts that as skipped unless it was told the files must be there.
        return std::getenv("RUK_REQUIRE_DATA") ? 1 : 77;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Start-up to the first screen, as the program does it: the font opened (and
// in the RAMFONT build its 111,648-byte block read), the text block reserved,
// the document read or a new one begun, and the first screen drawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "screen/kanji_font.h"
#include "support/bench_documents.h"
#include "support/bench_editor.h"

namespace ruk::bench {
namespace {

void BM_startup_to_first_screen(benchmark::State& state) {
    const bool full_document = state.range(0) != 0;
    ScratchMachine machine;
    if (full_document) machine.write_document(mixed_document(16000));
    for (auto _ : state) {
        auto platform = std::make_unique<HeadlessPlatform>(machine.data_root());
        auto editor = std::make_unique<Editor>(*platform);
        start_editor(*editor, *platform, machine.work());
        benchmark::DoNotOptimize(platform->adapter().memory().data());
    }
    state.SetLabel(std::string(RamFontBuild ? "RAMFONT" : "disk-font") +
                   (full_document ? ", 16,000-byte document" : ", new document"));
}
BENCHMARK(BM_startup_to_first_screen)->ArgName("full_document")->Arg(0)->Arg(1);

}  // namespace
}  // namespace ruk::bench

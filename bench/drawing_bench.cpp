// Drawing one text row of 39 kanji, the widest row there is, in this build:
// the RAMFONT build copies level-1 glyphs from memory and reads level-2
// glyphs from font.16; the disk-font build reads every glyph from the file.
#include <benchmark/benchmark.h>

#include <string>

#include "screen/kanji_font.h"
#include "screen/screen.h"
#include "support/bench_documents.h"
#include "support/bench_editor.h"

namespace ruk::bench {
namespace {

void BM_draw_row_of_39_kanji(benchmark::State& state) {
    const bool level2 = state.range(0) == 2;
    const std::string row = level2 ? level2_kanji_row() : level1_kanji_row();
    BenchEditor bench("");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(row.data());
    for (auto _ : state) {
        bench.screen().draw_row(bytes, static_cast<int>(row.size()), 0, DrawMode::whole_row);
        benchmark::DoNotOptimize(bench.platform().adapter().memory().data());
    }
    state.SetLabel(std::string(RamFontBuild ? "RAMFONT" : "disk-font") +
                   (level2 ? ", level-2 kanji" : ", level-1 kanji"));
    state.SetItemsProcessed(state.iterations() * 39);
}
BENCHMARK(BM_draw_row_of_39_kanji)->ArgName("level")->Arg(1)->Arg(2);

}  // namespace
}  // namespace ruk::bench

// Editing a full document, key by key as handle_text_key receives the keys,
// beside the baseline an edit's incremental re-layout is there to avoid:
// laying the whole text out again and redrawing the whole view on every key.
#include <benchmark/benchmark.h>

#include <string_view>

#include "app/text_keys.h"
#include "support/bench_documents.h"
#include "support/bench_editor.h"
#include "text/editing.h"
#include "text/movement.h"
#include "view/redraw.h"

namespace ruk::bench {
namespace {

constexpr std::string_view Typed = "the quick brown fox jumps over the lazy dog ";

// Typing at the end of a document of 15,000 bytes until it holds 15,900,
// then back to 15,000 (untimed): every key one byte inserted at the cursor.
void BM_type_at_end_of_full_document(benchmark::State& state) {
    BenchEditor bench(mixed_document(15000));
    bench.editor().flags.kana_mode = false;
    bench.editor().presenter.present(text_end(bench.text()));
    std::size_t typed = 0;
    for (auto _ : state) {
        handle_text_key(bench.editor(), static_cast<std::uint8_t>(Typed[typed % Typed.size()]));
        if (++typed == 900) {
            state.PauseTiming();
            bench.reload();
            bench.editor().presenter.present(text_end(bench.text()));
            typed = 0;
            state.ResumeTiming();
        }
    }
    state.SetLabel("one key");
}
BENCHMARK(BM_type_at_end_of_full_document);

// One key at the start of a 15,998-byte document: a character, which
// re-measures the first paragraph, or Enter, which splits the first line so
// that every display line below moves and is measured again.
void BM_key_at_top_of_full_document(benchmark::State& state) {
    const bool enter = state.range(0) != 0;
    BenchEditor bench(mixed_document(15998));
    bench.editor().flags.kana_mode = false;
    for (auto _ : state) {
        handle_text_key(bench.editor(), enter ? std::uint8_t{0x0D} : std::uint8_t{'x'});
        state.PauseTiming();
        bench.reload();
        state.ResumeTiming();
    }
    state.SetLabel(enter ? "Enter" : "one character");
}
BENCHMARK(BM_key_at_top_of_full_document)->ArgName("enter")->Arg(0)->Arg(1);

// The baseline: the whole 16,000-byte text laid out again from its first line,
// as a load lays it out, and all 11 rows redrawn, with the view at the top or
// at the end of the text.
void BM_whole_view_baseline(benchmark::State& state) {
    const bool at_end = state.range(0) != 0;
    BenchEditor bench(mixed_document(16000));
    if (at_end) bench.editor().presenter.present(text_end(bench.text()));
    TextModel& text = bench.text();
    for (auto _ : state) {
        text.table.valid_through = 0;
        text.extend_layout(LastLineIndex);
        redraw_text_rows(text, bench.screen(), RedrawMode::all);
    }
    state.counters["display_lines"] = text.table.line_count;
    state.SetLabel(at_end ? "view at the end" : "view at the top");
}
BENCHMARK(BM_whole_view_baseline)->ArgName("at_end")->Arg(0)->Arg(1);

}  // namespace
}  // namespace ruk::bench

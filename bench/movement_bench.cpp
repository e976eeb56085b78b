// Moving through long documents, one key at a time as the command loop calls
// the movement operations: scrolling down line by line, paging, and the jump
// to the end of a text longer than the display-line table.
#include <benchmark/benchmark.h>

#include "support/bench_documents.h"
#include "support/bench_editor.h"
#include "text/movement.h"

namespace ruk::bench {
namespace {

// line_down from the top through 1,000 display lines: after the first ten
// every key scrolls the view one row and draws the new bottom row.
void BM_line_down_through_1000_lines(benchmark::State& state) {
    BenchEditor bench(numbered_lines(1100));
    int steps = 0;
    for (auto _ : state) {
        bench.editor().presenter.present(line_down(bench.text()));
        if (++steps == 1000) {
            state.PauseTiming();
            bench.reload();
            steps = 0;
            state.ResumeTiming();
        }
    }
    state.SetLabel("one key");
}
BENCHMARK(BM_line_down_through_1000_lines);

// page_down from the top of a full 16,000-byte document to its end, one key
// per iteration, then back to the top.
void BM_page_down_through_full_document(benchmark::State& state) {
    BenchEditor bench(mixed_document(16000));
    int pages = 0;
    for (int top = -1; top != bench.text().view.top_line; ++pages) {
        top = bench.text().view.top_line;
        bench.editor().presenter.present(page_down(bench.text()));
    }
    bench.reload();
    int steps = 0;
    for (auto _ : state) {
        bench.editor().presenter.present(page_down(bench.text()));
        if (++steps == pages) {
            state.PauseTiming();
            bench.reload();
            steps = 0;
            state.ResumeTiming();
        }
    }
    state.counters["pages"] = pages;
    state.SetLabel("one key");
}
BENCHMARK(BM_page_down_through_full_document);

// text_end on a text of 1,100 display lines (the table holds 1,025): with
// the table laid out as a load leaves it, and after an edit at the top has
// left only the first lines current, so that the jump lays out all 1,025.
void BM_text_end_on_1100_display_lines(benchmark::State& state) {
    const bool after_edit = state.range(0) != 0;
    BenchEditor bench(numbered_lines(1100));
    for (auto _ : state) {
        state.PauseTiming();
        bench.reload();
        if (after_edit) bench.text().table.valid_through = 0;
        state.ResumeTiming();
        bench.editor().presenter.present(text_end(bench.text()));
    }
    state.SetLabel(after_edit ? "layout from line 0" : "table laid out");
}
BENCHMARK(BM_text_end_on_1100_display_lines)->ArgName("after_edit")->Arg(0)->Arg(1);

}  // namespace
}  // namespace ruk::bench

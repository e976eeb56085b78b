// Dictionary look-ups of every reading of the generated dictionary: the first
// look-up in a group loads the group's range into the window (one seek and one
// read of up to 26,624 bytes), later ones only bisect and scan in memory. And
// one whole conversion of a reading that has no line of its own, so that the
// conversion shortens it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/editor.h"
#include "app/text_keys.h"
#include "input/conversion.h"
#include "input/find_reading.h"
#include "support/bench_documents.h"
#include "support/bench_editor.h"
#include "support/dictionary_readings.h"

namespace ruk::bench {
namespace {

const std::uint8_t* bytes_of(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.c_str());
}

const std::vector<ReadingGroup>& all_readings() {
    static const std::vector<ReadingGroup> groups =
        dictionary_readings(build_data_root() / "dic" / "jisyo.dic");
    return groups;
}

// The first reading of each group in turn: every look-up loads a window.
void BM_find_reading_first_in_group(benchmark::State& state) {
    const auto& groups = all_readings();
    BenchEditor bench("");
    Dictionary& dictionary = bench.editor().dictionary;
    std::size_t g = 0;
    std::int64_t found = 0;
    for (auto _ : state) {
        found += find_reading(dictionary, bytes_of(groups[g].readings.front())) >= 0;
        if (++g == groups.size()) g = 0;
    }
    state.counters["groups"] = static_cast<double>(groups.size());
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
    state.SetLabel("per look-up, window loaded each time");
}
BENCHMARK(BM_find_reading_first_in_group);

// Every other reading, group by group, with the group's window already held
// (the first look-up of each group is made untimed). range(0) 1: only the
// readings of the largest group.
void BM_find_reading_later_in_group(benchmark::State& state) {
    const bool largest_only = state.range(0) != 0;
    const auto& groups = all_readings();
    std::vector<const ReadingGroup*> chosen;
    for (const ReadingGroup& group : groups)
        if (group.readings.size() > 1 && (!largest_only || &group == &largest_group(groups)))
            chosen.push_back(&group);
    BenchEditor bench("");
    Dictionary& dictionary = bench.editor().dictionary;
    std::size_t g = 0;
    std::size_t r = 1;
    std::int64_t found = 0;
    std::int64_t lookups = 0;
    find_reading(dictionary, bytes_of(chosen[g]->readings.front()));
    for (auto _ : state) {
        found += find_reading(dictionary, bytes_of(chosen[g]->readings[r])) >= 0;
        ++lookups;
        if (++r == chosen[g]->readings.size()) {
            state.PauseTiming();
            r = 1;
            if (++g == chosen.size()) g = 0;
            find_reading(dictionary, bytes_of(chosen[g]->readings.front()));
            state.ResumeTiming();
        }
    }
    std::size_t readings = 0;
    for (const ReadingGroup* group : chosen) readings += group->readings.size() - 1;
    state.counters["readings"] = static_cast<double>(readings);
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
    if (largest_only) state.counters["group_bytes"] = static_cast<double>(chosen.front()->bytes);
    state.SetLabel(largest_only ? "per look-up, largest group" : "per look-up, every group");
}
BENCHMARK(BM_find_reading_later_in_group)->ArgName("largest_group")->Arg(0)->Arg(1);

// かんじを (ka n ji wo) converted and the conversion left with Esc: with its
// letter, without it, then ever shorter readings until かんじ matches; the
// candidate and を are shown on the status row. Esc commits nothing, so every
// iteration starts from the same state.
void BM_conversion_with_shortening(benchmark::State& state) {
    BenchEditor bench(mixed_document(4000));
    Editor& editor = bench.editor();
    struct Segment {
        const char* kana;
        std::uint8_t letter;
    };
    const Segment segments[] = {
        {"\x82\xA9", 'k'}, {"\x82\xF1", 'n'}, {"\x82\xB6", 'j'}, {"\x82\xF0", 'w'}};
    for (const Segment& segment : segments)
        if (!append_segment(editor.composition, reinterpret_cast<const std::uint8_t*>(segment.kana),
                            segment.letter))
            state.SkipWithError("the reading does not fit the composition line");
    const CompositionLine composed = editor.composition;
    for (auto _ : state) {
        editor.composition = composed;
        bench.platform().push_keys({keys::Esc});
        benchmark::DoNotOptimize(convert_reading(editor));
    }
    state.SetLabel("かんじを: four look-ups fail, かんじ found");
}
BENCHMARK(BM_conversion_with_shortening);

}  // namespace
}  // namespace ruk::bench

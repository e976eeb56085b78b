#!/usr/bin/env bash
# Builds the two libFuzzer drivers with clang (address and undefined
# sanitizers, coverage on the whole core) and runs them for a bounded time in
# all on their committed seed corpora and kept regression inputs: the editor
# (a document and keys) for two thirds of it, the loaders (jisyo.idx,
# jisyo.dic, font.16) for the rest. New inputs go to build/fuzz/corpus and
# build/fuzz/loader-corpus; a failing input is written to build/fuzz/artifacts/
# and the run fails: keep it in fuzz/regressions/ or fuzz/loader-regressions/
# (the test suite replays both) once it is fixed. The whole output of each run
# is kept in build/fuzz/editor.log and build/fuzz/loaders.log; libFuzzer runs
# in build/fuzz, so any log files of its own land there too.
# Usage: tools/run-fuzz.sh [SECONDS]     (default 60)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-60}"
editor_seconds=$(( seconds * 2 / 3 ))
loader_seconds=$(( seconds - editor_seconds ))
build="$root/build/fuzz"

if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DRUK_FUZZ=ON -DRUK_SANITIZE=ON -DRUK_BUILD_TESTS=OFF -DRUK_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target ruk_fuzz ruk_fuzz_loaders >/dev/null

mkdir -p "$build/corpus" "$build/loader-corpus" "$build/artifacts"
cd "$build"
echo "== fuzzing the editor for ${editor_seconds}s (log: build/fuzz/editor.log)"
# Absolute paths: every input runs in a working directory of its own.
"$build/bin/ruk_fuzz" "$build/corpus" "$root/fuzz/corpus" "$root/fuzz/regressions" \
    -max_total_time="$editor_seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/" -print_final_stats=1 >"$build/editor.log" 2>&1 ||
    { tail -n 25 "$build/editor.log"; exit 1; }
tail -n 25 "$build/editor.log"
echo "== fuzzing the loaders for ${loader_seconds}s (log: build/fuzz/loaders.log)"
"$build/bin/ruk_fuzz_loaders" "$build/loader-corpus" "$root/fuzz/loader-corpus" "$root/fuzz/loader-regressions" \
    -max_total_time="$loader_seconds" -max_len=8192 -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/loaders-" -print_final_stats=1 >"$build/loaders.log" 2>&1 ||
    { tail -n 25 "$build/loaders.log"; exit 1; }
tail -n 25 "$build/loaders.log"

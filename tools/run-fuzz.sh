#!/usr/bin/env bash
# Builds the libFuzzer driver with clang (address and undefined sanitizers,
# coverage on the whole core) and runs it for a bounded time on the committed
# seed corpus and the kept regression inputs. New inputs go to build/fuzz/corpus;
# a failing input is written to build/fuzz/artifacts/ and the run fails: keep
# it in fuzz/regressions/ (the test suite replays that folder) once it is fixed.
# Usage: tools/run-fuzz.sh [SECONDS]     (default 60)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-60}"
build="$root/build/fuzz"

if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DRUK_FUZZ=ON -DRUK_SANITIZE=ON -DRUK_BUILD_TESTS=OFF -DRUK_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target ruk_fuzz >/dev/null

mkdir -p "$build/corpus" "$build/artifacts"
echo "== fuzzing the editor for ${seconds}s"
# Absolute paths: every input runs in a working directory of its own.
"$build/bin/ruk_fuzz" "$build/corpus" "$root/fuzz/corpus" "$root/fuzz/regressions" \
    -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/" -print_final_stats=1 2>&1 | tail -n 25

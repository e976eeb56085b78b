#!/usr/bin/env bash
# Checks the build graph of the target that ./run builds (ruk_program): it
# makes the program and its data-file tools, and compiles nothing of the tests
# or the benchmarks, nor links their libraries.
# Usage: tools/check-program-target.sh BUILD_DIR [NINJA]
set -euo pipefail
build="$1"
ninja="${2:-ninja}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commands="$("$ninja" -C "$build" -t commands ruk_program)"
status=0
if ! grep -q -- '-o bin/ruk\b' <<<"$commands"; then
    echo "ruk_program does not link bin/ruk" >&2
    status=1
fi
offending="$(grep -E -- "$root/(tests|bench)/|-lgtest|-lbenchmark|libgtest|libbenchmark" <<<"$commands" || true)"
if [[ -n "$offending" ]]; then
    echo "ruk_program builds test or benchmark code:" >&2
    head -n 5 <<<"$offending" | cut -c 1-300 >&2
    status=1
fi
exit $status

#!/usr/bin/env bash
# Installs what is missing, configures and builds the given presets and makes
# the data files (font.16, jisyo.dic, jisyo.idx) into each build tree.
# Usage: tools/setup.sh [--program] PRESET...      Quick when nothing changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# --program builds only what the program needs: ruk, its window module and
# the tools that make its data files (the target ruk_program), not the tests.
targets=()
what="ruk and its tests"
program_only=0
if [[ "${1:-}" == --program ]]; then
    targets=(--target ruk_program)
    what="ruk"
    program_only=1
    shift
fi

# Packages: every tools/packages*.txt, one name a line, # for comments. The
# program alone needs the build's list, the window's and the terminal's (the
# build is configured with its tests, which need libvterm); not the web page's
# compiler and browser, the fuzzer's, the package checks' nor the editors the
# performance figures compare with.
lists=(tools/packages*.txt)
if ((program_only)); then lists=(tools/packages.txt tools/packages-window.txt tools/packages-terminal.txt); fi
mapfile -t wanted < <(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing from Debian's packages (a few minutes the first time): ${missing[*]}…"
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# CMAKE_BUILD_PARALLEL_LEVEL, when set, limits the build's jobs (cmake
# --build reads it).
for preset in "$@"; do
    build="build/$preset"
    if [[ ! -f "$build/build.ninja" ]]; then
        echo "Building $what ($preset, first time, about a minute)…"
        cmake --preset "$preset" >/dev/null
    elif ! cmake --build "$build" "${targets[@]}" -- -n 2>/dev/null | grep -q 'no work to do'; then
        echo "Building $what ($preset)…"
    fi
    if [[ -t 1 ]]; then
        # On a terminal, the build's own one-line progress.
        cmake --build "$build" "${targets[@]}"
    else
        cmake --build "$build" "${targets[@]}" -- -k 0 >/dev/null || cmake --build "$build" "${targets[@]}"
    fi
    [[ -x tools/font16/make-font16.sh ]] && bash tools/font16/make-font16.sh "$build" >/dev/null
    [[ -f tools/jisyo/make-jisyo.sh ]] && bash tools/jisyo/make-jisyo.sh "$build" >/dev/null
done
exit 0

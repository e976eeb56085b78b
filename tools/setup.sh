#!/usr/bin/env bash
# Installs what is missing, configures and builds the given presets and makes
# the data files (font.16, jisyo.dic, jisyo.idx) into each build tree.
# Usage: tools/setup.sh PRESET...      Quick when nothing changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# Packages: every tools/packages*.txt, one name a line, # for comments.
mapfile -t wanted < <(cat tools/packages*.txt | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

for preset in "$@"; do
    build="build/$preset"
    [[ -f "$build/build.ninja" ]] || cmake --preset "$preset" >/dev/null
    cmake --build "$build" -- -k 0 >/dev/null || cmake --build "$build"
    [[ -x tools/font16/make-font16.sh ]] && bash tools/font16/make-font16.sh "$build" >/dev/null
    [[ -f tools/jisyo/make-jisyo.sh ]] && bash tools/jisyo/make-jisyo.sh "$build" >/dev/null
done
exit 0

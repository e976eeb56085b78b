#!/usr/bin/env bash
# Every C++ source and header of the tree is as clang-format (.clang-format at
# the root) writes it. Lists the files that are not and fails when there is one.
# Usage: tools/check-format.sh [ROOT]     (default: the tree this script is in)
#        tools/check-format.sh --fix      formats them instead
set -euo pipefail
fix=0
if [[ "${1:-}" == "--fix" ]]; then
    fix=1
    shift
fi
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"
mapfile -t files < <(find src tests tools bench fuzz -name build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if ((fix)); then
    clang-format -i "${files[@]}"
    exit 0
fi
unformatted=()
for file in "${files[@]}"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]})); then
    echo "not formatted (tools/check-format.sh --fix formats them):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "format: ${#files[@]} files as clang-format writes them"

#!/usr/bin/env bash
# Instructions per keystroke, counted by callgrind: independent of the
# machine's load. Runs the scripted sessions of bench/keystrokes (typing at the
# end of a nearly full document, moving through a full one, converting romaji,
# copying and pasting lines, and the dictionary look-ups) on the headless host
# under valgrind --tool=callgrind; the driver dumps the counts at every wait
# for a key, so each dump is one keystroke's work. At each wait it also makes
# the frame the terminal host would write, with the terminal host's screen
# painter: its bytes per key, and the painter's own instructions ("terminal
# frame"). Prints, per kind of work, the number of keys and the median, 99th
# percentile (nearest rank) and maximum, for each build given, and the
# sessions whose frames needed the glyph catalog (none, where every cell is
# known from the record of drawn cells).
#
# Usage: tools/perf/keystroke-instructions.sh [--keep DIR] [BUILD_DIR...]
#   BUILD_DIR  a configured build tree with its data files (default:
#              build/release and build/release-ramfont, those that exist;
#              make them with tools/setup.sh release release-ramfont)
#   --keep DIR keep the callgrind files there, for callgrind_annotate
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"

keep=""
builds=()
while (($#)); do
    case "$1" in
        --keep) keep="$2"; shift 2 ;;
        -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) builds+=("$1"); shift ;;
    esac
done
if ((${#builds[@]} == 0)); then
    for build in build/release build/release-ramfont; do
        [[ -f "$build/CMakeCache.txt" ]] && builds+=("$build")
    done
fi
if ((${#builds[@]} == 0)); then
    echo "No release build: run tools/setup.sh release release-ramfont first." >&2
    exit 1
fi
if ! command -v valgrind >/dev/null; then
    echo "valgrind is not installed (apt-get install valgrind; tools/packages-perf.txt lists it)." >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Count, median, 99th percentile and maximum of the numbers for one label in
# a file of "label<TAB>number" lines; blanks when the label has none.
stats() {
    awk -F'\t' -v l="$1" '$1 == l { print $2 }' "$2" | sort -n | awk '{ v[NR] = $1 }
        END {
            if (NR == 0) { printf "%6s %9s %9s %9s", "", "-", "-", "-"; exit }
            m = int((NR + 1) / 2); p = int(NR * 0.99); if (p < NR * 0.99) p++
            printf "%6d %9d %9d %9d", NR, v[m], v[p], v[NR]
        }'
}

for build in "${builds[@]}"; do
    [[ -d "$build" ]] || { echo "No build tree $build" >&2; exit 1; }
    cmake --build "$build" --target ruk_keystrokes >/dev/null
    driver="$build/bin/ruk_keystrokes"
    ramfont="$(sed -n 's/^RUK_RAMFONT:BOOL=//p' "$build/CMakeCache.txt")"
    [[ "$ramfont" == ON ]] && kind="RAMFONT" || kind="disk-font"
    out="$work/$(basename "$build")"
    mkdir -p "$out"
    : > "$out/counts"
    : > "$out/bytes"
    : > "$out/catalog"
    for session in $("$driver" --list); do
        if ! valgrind --tool=callgrind --callgrind-out-file="$out/$session.callgrind" \
                --combine-dumps=yes --dump-instr=no --dump-line=no \
                "$driver" "$session" > "$out/$session.log" 2> "$out/$session.err"; then
            cat "$out/$session.err" >&2
            exit 1
        fi
        awk -F'\t' '$1 == "bytes" { print $2 "\t" $3 }' "$out/$session.log" >> "$out/bytes"
        awk -F'\t' -v s="$session" '$1 == "catalog" && $2 == "made" { print s }' "$out/$session.log" >> "$out/catalog"
        # One part per dump: its trigger names the work, its summary the count.
        # The part callgrind writes at the program's end is not a keystroke.
        awk '/^desc: Trigger: / { label = "" }
             /^desc: Trigger: Client Request: / { sub(/^desc: Trigger: Client Request: /, ""); label = $0 }
             /^summary: / && label != "" { print label "\t" $2 }' "$out/$session.callgrind" >> "$out/counts"
    done
    echo "== $build ($kind)"
    printf "%-44s %-36s  %-36s\n" "" "instructions per key" "terminal bytes per key"
    printf "%-44s %6s %9s %9s %9s  %6s %9s %9s %9s\n" "work" "keys" "median" "p99" "max" "keys" "median" "p99" "max"
    cut -f1 "$out/counts" | awk '!seen[$0]++' | while IFS= read -r label; do
        printf "%-44s %s  %s\n" "$label" "$(stats "$label" "$out/counts")" "$(stats "$label" "$out/bytes")"
    done
    # The terminal host makes its glyph catalog only for a cell that video
    # memory's record of drawn cells does not know.
    made="$(paste -sd' ' "$out/catalog")"
    echo "glyph catalog made for the terminal frames in: ${made:-no session}"
    echo
    if [[ -n "$keep" ]]; then
        mkdir -p "$keep/$(basename "$build")"
        cp "$out"/*.callgrind "$keep/$(basename "$build")/"
    fi
done

#!/usr/bin/env bash
# The figures of every performance goal in one run, and the goals table with
# each figure and whether it is met:
#   1. a new user's first start at most nano's CPU to the first screen
#      (first-start.sh: the median of the rounds' ratios to nano)
#   2. peak memory over the side-by-side session on a first start at most
#      3,000 KB (side-by-side.sh)
#   3. every phase at most 0.5 of vim's CPU a key and at most 0.25 of vim's
#      above the floor, key by key (side-by-side.sh; the Japanese phase
#      against emacs with SKK, which vim has no counterpart for)
#   4. the window at most 2x the terminal's CPU a key in every phase, in the
#      same turns (side-by-side.sh's window column)
#   5. the web page's first screen within 1,500 ms at 4 Mbit/s and 60 ms
#      latency, with at most 700 KB fetched before it (web-figures.sh)
#   6. the side-by-side table has micro, emacs, the floor and the Japanese
#      phase beside emacs with SKK
# Every script's own output is printed first, then the table (Markdown, as
# docs/performance.md holds it), with the load average at the start and at
# the end.
#
# Usage: tools/perf/goals.sh [--runs N] [--starts N] [--no-web] [BUILD_DIR]
#   BUILD_DIR  default build/release (made with tools/setup.sh release)
#   --runs N   side-by-side rounds (default 3)
#   --starts N first-start rounds (default 11)
#   --no-web   leave the web page's figures out (they need chromium and emsdk)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

runs=3
starts=11
web=1
build=""
while (($#)); do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --starts) starts="$2"; shift 2 ;;
        --no-web) web=0; shift ;;
        -h|--help) sed -n '2,26p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) build="$1"; shift ;;
    esac
done
build="$(cd "$root" && realpath "${build:-build/release}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
started="$(date -u '+%Y-%m-%d %H:%M UTC')"

echo "== tools/perf/first-start.sh --runs $starts"
"$root/tools/perf/first-start.sh" --runs "$starts" "$build" | tee "$work/first-start"
echo
echo "== tools/perf/side-by-side.sh --runs $runs"
"$root/tools/perf/side-by-side.sh" --runs "$runs" "$build" | tee "$work/side-by-side"
if ((web)); then
    echo
    echo "== tools/perf/web-figures.sh"
    (cd "$root" && tools/perf/web-figures.sh) | tee "$work/web" || echo "(web-figures.sh failed)" >"$work/web"
fi
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

# Fields of the side-by-side table after its label: ruk vim ratio nano micro emacs floor [window].
sbs() {  # LABEL N
    awk -v label="$1" -v n="$2" 'index($0, label) == 1 {
        rest = substr($0, length(label) + 1); sub(/^ +/, "", rest); split(rest, f, " +"); print f[n]; exit }' \
        "$work/side-by-side"
}
verdict() {  # AWK_CONDITION FIGURE... (a b c, all must hold); any figure "" or "-" is not measured
    local condition="$1" figure
    shift
    for figure in "$@"; do
        [[ -n "$figure" && "$figure" != - ]] || { echo "not measured"; return; }
    done
    awk -v a="${1:-}" -v b="${2:-}" -v c="${3:-}" 'BEGIN { ok = ('"$condition"'); print ok ? "met" : "not met" }'
}
# Goal 1: the first start's row of first-start.sh (start, CPU ms, ratio, faults).
first_row() { awk -v s="$1" '$1 == s { print $2, $3, $4 }' "$work/first-start"; }
read -r first_ms first_ratio first_faults <<<"$(first_row ruk-first)"
read -r later_ms later_ratio _ <<<"$(first_row ruk-later)"
read -r nano_ms _ nano_faults <<<"$(first_row nano)"
# Goals 2 to 4, 6.
peak="$(sbs "peak memory (KB)" 1)"
floor_peak="$(sbs "peak memory (KB)" 7)"
declare -A ratio above window
for phase in typing moves pages; do
    ratio[$phase]="$(sbs "CPU per key (us), $phase" 3)"
    above[$phase]="$(sbs "CPU per key above the floor, $phase" 1)"
    window[$phase]="$(sbs "window / terminal, CPU per key, $phase" 1)"
done
cpu_of() { sbs "CPU per key (us), $1" "$2"; }
japanese="$(grep -o 'ruk [0-9.]*, emacs with SKK [0-9.]*, ratio [0-9.]*' "$work/side-by-side" || true)"
japanese_ratio="${japanese##* }"
columns="$(awk 'NR == 1 { $1 = ""; print substr($0, 2) }' "$work/side-by-side")"
# Goal 5: the web page at 4 Mbit/s and 60 ms latency.
throttled="" fetched=""
if [[ -f "$work/web" ]]; then
    read -r throttled fetched <<<"$(sed -n 's/.*latency: \([0-9]*\) ms; \([0-9]*\) bytes over the wire.*/\1 \2/p' "$work/web" | head -1)" || true
fi

triple() { echo "${1:--} / ${2:--} / ${3:--}"; }
echo
echo "Goals, measured in one run of \`tools/perf/goals.sh --runs $runs --starts $starts\` ($started; load average $load_before at the start, $load_after at the end; $(basename "$build")):"
echo
echo "| goal | measured | |"
echo "|---|---|---|"
echo "| 1. a new user's first start at most nano's CPU to the first screen | ${first_ms:--} ms against nano's ${nano_ms:--} ms (medians), the rounds' ratios' median ${first_ratio:--} (later starts ${later_ratio:--}); page faults ${first_faults:--} against nano's ${nano_faults:--} | $(verdict 'a <= 1' "$first_ratio") |"
echo "| 2. peak memory over the side-by-side session on a first start at most 3,000 KB | ${peak:--} KB (floor ${floor_peak:--} KB) | $(verdict 'a <= 3000' "$peak") |"
echo "| 3. every phase at most 0.5 of vim's CPU a key, key by key (typing / moves / pages) | $(triple "${ratio[typing]}" "${ratio[moves]}" "${ratio[pages]}") ($(triple "$(cpu_of typing 1)" "$(cpu_of moves 1)" "$(cpu_of pages 1)") µs against vim's $(triple "$(cpu_of typing 2)" "$(cpu_of moves 2)" "$(cpu_of pages 2)")); Japanese typing ${japanese_ratio:--} of emacs with SKK | $(verdict 'a <= 0.5 && b <= 0.5 && c <= 0.5' "${ratio[typing]}" "${ratio[moves]}" "${ratio[pages]}") |"
echo "| 3. every phase at most 0.25 of vim's above the floor | $(triple "${above[typing]}" "${above[moves]}" "${above[pages]}") (floor $(triple "$(cpu_of typing 7)" "$(cpu_of moves 7)" "$(cpu_of pages 7)") µs) | $(verdict 'a <= 0.25 && b <= 0.25 && c <= 0.25' "${above[typing]}" "${above[moves]}" "${above[pages]}") |"
echo "| 4. the window at most 2× the terminal's CPU a key in every phase, in the same turns | $(triple "${window[typing]}" "${window[moves]}" "${window[pages]}") ($(triple "$(cpu_of typing 8)" "$(cpu_of moves 8)" "$(cpu_of pages 8)") µs against the terminal's $(triple "$(cpu_of typing 1)" "$(cpu_of moves 1)" "$(cpu_of pages 1)")) | $(verdict 'a <= 2 && b <= 2 && c <= 2' "${window[typing]}" "${window[moves]}" "${window[pages]}") |"
echo "| 5. the page's first screen within 1,500 ms at 4 Mbit/s and 60 ms latency, at most 700 KB fetched before it | ${throttled:--} ms, $(awk -v b="${fetched:-}" 'BEGIN { if (b == "") print "-"; else printf "%.0f KB", b / 1024 }') | $(verdict 'a <= 1500 && b <= 700 * 1024' "$throttled" "$fetched") |"
has_all=1
for column in micro emacs floor; do [[ " $columns " == *" $column "* ]] || has_all=0; done
[[ -n "$japanese" ]] || has_all=0
echo "| 6. micro, emacs -nw -Q, the floor and a Japanese phase beside emacs with SKK in the table | columns: ${columns} | $( ((has_all)) && echo met || echo "not met") |"

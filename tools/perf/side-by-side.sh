#!/usr/bin/env bash
# The editor in the terminal host beside `vim -u NONE -N -n -i NONE` (and
# `nano -I` where it is installed), each on an 80x24 pseudo-terminal of its
# own, on the same document and the same keys: 1,000 keys typed near the top
# of a 14,000-byte text (lines of letters and spaces ended by Enter), 700
# arrows (down and up through the text, so that the view scrolls, right and
# left) and 300 pages (ten down, ten up). The editor gets the Shift-JIS
# document, the others its UTF-8 conversion. tools/perf/pty_session.cpp sends
# each key once the program has finished with the last one.
#
# Figures, each as ruk, vim, ratio ruk/vim (and nano):
#   instructions per key in each phase, and to the first screen (callgrind,
#   counts dumped with callgrind_control at the end of every phase; the
#   program's own user-space instructions, the kernel's left out)
#   CPU per key (user and system, /proc/PID/schedstat, median of the runs;
#   the programs take turns, one run each a round, and the ratio is the
#   median of the rounds' ratios, so that a change in the machine's load
#   weighs on both alike)
#   times put on a CPU per key (its wake-ups, same file, median of the runs)
#   bytes written to the terminal per key
#   system calls per key (strace -f)
#   peak memory (VmHWM before the keys that quit)
# The last column, "floor", is tools/perf/pty_floor.cpp on the same keys: a
# program that only reads each key and answers with 100 bytes, the least a
# key costs on this pty and machine.
#
# Usage: tools/perf/side-by-side.sh [--runs N] [--keep DIR] [BUILD_DIR]
#   BUILD_DIR  default build/release (make it with tools/setup.sh release)
#   --runs N   native runs (rounds) for the CPU figures (default 5)
#   --keep DIR keep the key scripts, the documents and every run's output
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

runs=5
keep=""
build=""
while (($#)); do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --keep) keep="$2"; shift 2 ;;
        -h|--help) sed -n '2,32p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) build="$1"; shift ;;
    esac
done
build="$(cd "$root" && realpath "${build:-build/release}")"
for tool in valgrind callgrind_control strace iconv vim; do
    command -v "$tool" >/dev/null || {
        echo "$tool is missing (tools/packages-perf.txt lists what these figures need)" >&2; exit 1; }
done
[[ -x "$build/bin/ruk" ]] || { echo "No ruk in $build: run tools/setup.sh $(basename "$build") first." >&2; exit 1; }
cmake --build "$build" --target ruk_pty_session ruk_pty_floor ruk_keystrokes >/dev/null
driver="$build/bin/ruk_pty_session"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" TERM=xterm-256color RUK_DISPLAY=terminal
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY

"$build/bin/ruk_keystrokes" --document 14000 > "$work/MEMO.TXT"
iconv -f CP932 -t UTF-8 "$work/MEMO.TXT" > "$work/memo-utf8.txt"

# One key a line; the phases every program goes through.
typing_keys() {
    local sentence="the quick brown fox jumps over the lazy dog while five boxing wizards jump"
    local count=0 i c
    while ((count < 1000)); do
        for ((i = 0; i < ${#sentence} && count < 999; i++)); do
            c="${sentence:i:1}"
            [[ "$c" == " " ]] && echo '\x20' || echo "$c"
            count=$((count + 1))
        done
        echo '\r'
        count=$((count + 1))
    done
}
repeat() { local i; for ((i = 0; i < $2; i++)); do echo "$1"; done; }
move_keys() { repeat '\e[B' 250; repeat '\e[C' 100; repeat '\e[A' 250; repeat '\e[D' 100; }
page_keys() { local i; for ((i = 0; i < 15; i++)); do repeat '\e[6~' 10; repeat '\e[5~' 10; done; }

# script NAME SETUP_KEYS MOVE_SETUP_KEYS QUIT_KEYS (each "|"-separated)
script() {
    local file="$work/$1.keys"
    {
        echo "phase setup"; tr '|' '\n' <<< "$2" | sed '/^$/d'
        echo "phase typing"; typing_keys
        echo "phase move-setup"; tr '|' '\n' <<< "$3" | sed '/^$/d'
        echo "phase moves"; move_keys
        echo "phase pages"; page_keys
        echo "end"; tr '|' '\n' <<< "$4" | sed '/^$/d'
    } > "$file"
}
# ruk: F10 leaves kana input; F3 quits and n declines to save.
script ruk '\e[21~' '' '\eOR|n'
# vim: insert mode for typing, Esc (and its timeout) before the moves.
script vim 'i' '\e|sleep 1500' '\e|:q!\r'
script nano '' '' '\x18|n'
# The floor: Ctrl+Q ends it.
script floor '' '' '\x11'

programs=(ruk vim)
command -v nano >/dev/null && programs+=(nano)
command_of() {
    case "$1" in
        ruk) echo "$build/bin/ruk MEMO.TXT" ;;
        vim) echo "vim -u NONE -N -n -i NONE memo-utf8.txt" ;;
        nano) echo "nano -I memo-utf8.txt" ;;
        floor) echo "$build/bin/ruk_pty_floor 100" ;;
    esac
}
# A fresh copy of the documents for every run.
fresh() { cp "$work/MEMO.TXT" "$work/run/"; cp "$work/memo-utf8.txt" "$work/run/"; }
mkdir -p "$work/run"

declare -A figure
phases=(typing moves pages)

# Native runs, the programs taking turns: bytes, CPU, wake-ups, peak memory.
for ((r = 1; r <= runs; r++)); do
    for program in "${programs[@]}" floor; do
        read -r -a cmd <<< "$(command_of "$program")"
        fresh
        (cd "$work/run" && "$driver" "$work/$program.keys" -- "${cmd[@]}") > "$work/$program.native.$r"
    done
done
# A figure of every native run of a program, one a line: phase_figure PROGRAM PHASE AWK_EXPRESSION
phase_figure() {
    local r
    for ((r = 1; r <= runs; r++)); do
        awk -F'\t' -v p="$2" '$1 == "phase" && $2 == p { printf "%.2f\n", '"$3"' }' "$work/$1.native.$r"
    done
}
# CPU per key over the three phases together, one a run.
all_keys_cpu() {
    local r
    for ((r = 1; r <= runs; r++)); do
        awk -F'\t' '$1 == "phase" && ($2 == "typing" || $2 == "moves" || $2 == "pages") { ns += $5; k += $3 }
                    END { printf "%.2f\n", ns / k / 1000 }' "$work/$1.native.$r"
    done
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
for phase in typing moves pages; do
    for program in floor; do
        figure[$program,cpu,$phase]="$(phase_figure "$program" "$phase" '$5 / $3 / 1000' | median)"
        figure[$program,wakes,$phase]="$(phase_figure "$program" "$phase" '$8 / $3' | median)"
    done
done

for program in "${programs[@]}"; do
    read -r -a cmd <<< "$(command_of "$program")"
    # Instructions: one run under callgrind, the counts dumped after every phase.
    fresh
    (cd "$work/run" && "$driver" --quiet-ms 20 --at-phase-end "callgrind_control -d %p >/dev/null" \
        "$work/$program.keys" -- valgrind --tool=callgrind --compress-strings=no --callgrind-out-file="$work/$program.cg" \
        --dump-instr=no --dump-line=no "${cmd[@]}") > "$work/$program.callgrind" 2> "$work/$program.callgrind.err"
    # System calls: one run under strace, cut into phases by time.
    fresh
    (cd "$work/run" && "$driver" --traced "$(basename "${cmd[0]}")" "$work/$program.keys" -- strace -f -ttt -qq -o "$work/$program.strace" \
        "${cmd[@]}") > "$work/$program.traced"

    # Dump N holds phase N of the key script (start-up, setup, typing, ...).
    names=($(awk -F'\t' '$1 == "phase" { print $2 }' "$work/$program.callgrind"))
    for ((n = 0; n < ${#names[@]}; n++)); do
        part="$work/$program.cg.$((n + 1))"
        [[ -f "$part" ]] || continue
        figure[$program,ir,${names[n]}]="$(awk '/^(summary|totals):/ { print $2; exit }' "$part")"
    done
    for phase in "${phases[@]}"; do
        keys="$(awk -F'\t' -v p="$phase" '$1 == "phase" && $2 == p { print $3 }' "$work/$program.native.1")"
        figure[$program,keys,$phase]="$keys"
        figure[$program,bytes,$phase]="$(awk -F'\t' -v p="$phase" '$1 == "phase" && $2 == p { printf "%.0f", $4 / $3 }' "$work/$program.native.1")"
        figure[$program,cpu,$phase]="$(phase_figure "$program" "$phase" '$5 / $3 / 1000' | median)"
        figure[$program,wakes,$phase]="$(phase_figure "$program" "$phase" '$8 / $3' | median)"
        read -r begin end < <(awk -F'\t' -v p="$phase" '$1 == "phase" && $2 == p { print $6, $7 }' "$work/$program.traced")
        figure[$program,calls,$phase]="$(awk -v b="$begin" -v e="$end" -v k="$keys" \
            '$2 + 0 >= b && $2 + 0 <= e && $3 !~ /^(\+\+\+|---)/ && $0 !~ /resumed>/ { n++ } END { printf "%.2f", n / k }' \
            "$work/$program.strace")"
        ir="${figure[$program,ir,$phase]:-}"
        [[ -n "$ir" ]] && figure[$program,irk,$phase]="$((ir / keys))"
    done
    figure[$program,cpu,all]="$(all_keys_cpu "$program" | median)"
    figure[$program,peak]="$(for ((r = 1; r <= runs; r++)); do
        awk -F'\t' '$1 == "peak-kb" { print $2 }' "$work/$program.native.$r"; done | sort -n | tail -1)"
done

# The CPU ratio of each round (ruk's run against vim's run of the same round), their median.
round_ratio() {  # PHASE (or all)
    paste <(if [[ $1 == all ]]; then all_keys_cpu ruk; else phase_figure ruk "$1" '$5 / $3 / 1000'; fi) \
          <(if [[ $1 == all ]]; then all_keys_cpu vim; else phase_figure vim "$1" '$5 / $3 / 1000'; fi) |
        awk '$2 > 0 { printf "%.3f\n", $1 / $2 }' | median | awk '{ printf "%.2f", $1 }'
}
row() {  # label key [ratio]
    local label="$1" key="$2" ruk vim ratio nano floor
    ruk="${figure[ruk,$key]:-}"; vim="${figure[vim,$key]:-}"; nano="${figure[nano,$key]:--}"
    floor="${figure[floor,$key]:--}"
    ratio="${3:-$(awk -v a="$ruk" -v b="$vim" 'BEGIN { if (a == "" || b == "" || b + 0 == 0) print "-"; else printf "%.2f", a / b }')}"
    printf "%-44s %12s %12s %7s %12s %8s\n" "$label" "$ruk" "$vim" "$ratio" "$nano" "$floor"
}
printf "%-44s %12s %12s %7s %12s %8s\n" "figure" "ruk" "vim" "ratio" "nano" "floor"
for phase in "${phases[@]}"; do row "instructions per key, $phase" "irk,$phase"; done
row "instructions to the first screen" "ir,start-up"
for phase in "${phases[@]}"; do row "CPU per key (us), $phase" "cpu,$phase" "$(round_ratio "$phase")"; done
row "CPU per key (us), all three" "cpu,all" "$(round_ratio all)"
for phase in "${phases[@]}"; do row "times on a CPU per key, $phase" "wakes,$phase"; done
for phase in "${phases[@]}"; do row "bytes written per key, $phase" "bytes,$phase"; done
for phase in "${phases[@]}"; do row "system calls per key, $phase" "calls,$phase"; done
row "peak memory (KB)" "peak"
for program in "${programs[@]}"; do
    stalls="$(cat "$work/$program".native.* "$work/$program".callgrind "$work/$program".traced | awk -F'\t' '$1 == "stalls" { s += $2 } END { print s + 0 }')"
    ((stalls == 0)) || echo "($program: $stalls keys after which it did not come to rest within 5 s)"
done
echo "(keys: typing ${figure[ruk,keys,typing]}, moves ${figure[ruk,keys,moves]}, pages ${figure[ruk,keys,pages]}; $(basename "$build"))"

if [[ -n "$keep" ]]; then
    mkdir -p "$keep"
    cp -r "$work"/* "$keep/"
fi

#!/usr/bin/env bash
# The editor in the terminal host beside `vim -u NONE -N -n -i NONE` (and
# `nano -I`, `micro` and `emacs -nw -Q` where they are installed), each on an
# 80x24 pseudo-terminal of its own, on the same document and the same keys:
# 1,000 keys typed near the top of a 14,000-byte text (lines of letters and
# spaces ended by Enter), 700 arrows (down and up through the text, so that
# the view scrolls, right and left) and 300 pages (ten down, ten up). The
# editor gets the Shift-JIS document, the others its UTF-8 conversion.
# tools/perf/pty_session.cpp sends each key once the program has finished
# with the last one.
#
# Figures, each as ruk, vim, ratio ruk/vim, then nano, micro, emacs, floor:
#   instructions per key in each phase, and to the first screen (callgrind,
#   counts dumped with callgrind_control at the end of every phase; the
#   program's own user-space instructions, the kernel's left out; ruk, vim
#   and nano)
#   CPU per key (user and system, /proc/PID/schedstat, median of the runs;
#   in each run each key goes to every program in turn, and the ratio is the
#   median of the runs' ratios, so that a change in the machine's load
#   weighs on all alike), and ruk's above the floor against vim's
#   times put on a CPU per key (its wake-ups, same file, median of the runs)
#   bytes written to the terminal per key
#   system calls per key (strace -f; ruk, vim and nano)
#   peak memory (VmHWM before the keys that quit), and ruk's resident
#   memory by mapping at that moment (/proc/PID/smaps)
# The column "floor" is tools/perf/pty_floor.cpp on the same keys: a
# program that only reads each key and answers with 100 bytes, the least a
# key costs on this pty and machine. The column "window" is ruk's window host
# under a virtual X server (Xvfb, where it and xdotool are installed and the
# build has the window module), its keys sent to its window with xdotool in
# the same turns: CPU per key of the whole process, less what it uses at
# rest over the same time (measured first, for 3 s), and its ratio to the
# terminal host's in each round.
#
# In the native runs every program runs on one CPU and the driver on
# another (taskset): programs that take turns key by key then meet the same
# processor, where a process the scheduler keeps on a CPU of its own sees
# that CPU's share of the machine's other work (the same build twice differed
# by up to a fifth a phase unpinned, by under 1 % pinned).
#
# Usage: tools/perf/side-by-side.sh [--runs N] [--keep DIR] [--no-window] [--cpu N|any] [BUILD_DIR]
#   BUILD_DIR   default build/release (make it with tools/setup.sh release)
#   --runs N    native runs (rounds) for the CPU figures (default 5)
#   --keep DIR  keep the key scripts, the documents and every run's output
#   --no-window leave the window host out
#   --cpu N     the CPU the programs run on (default the last one; the
#               driver takes the one before it); any: where the scheduler puts them
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

runs=5
keep=""
build=""
window=1
cpu=""
while (($#)); do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --keep) keep="$2"; shift 2 ;;
        --no-window) window=0; shift ;;
        --cpu) cpu="$2"; shift 2 ;;
        -h|--help) sed -n '2,49p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) build="$1"; shift ;;
    esac
done
build="$(cd "$root" && realpath "${build:-build/release}")"
# shellcheck source=tools/perf/script_checks.sh
source "$root/tools/perf/script_checks.sh"
require_tools valgrind callgrind_control strace iconv vim
require_program "$build"
cmake --build "$build" --target ruk_pty_session ruk_pty_floor ruk_keystrokes >/dev/null
driver="$build/bin/ruk_pty_session"
# The CPU of the programs (pinned) and the driver's.
pin=()
driver_pin=()
if [[ "$cpu" != any ]] && command -v taskset >/dev/null; then
    cpus="$(nproc)"
    cpu="${cpu:-$((cpus - 1))}"
    pin=(taskset -c "$cpu")
    ((cpus > 1)) && driver_pin=(taskset -c "$(((cpu + cpus - 1) % cpus))")
fi

work="$(mktemp -d)"
xvfb=""
trap '[[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
# The window host on a virtual X server of its own.
if ((window)) && command -v Xvfb >/dev/null && command -v xdotool >/dev/null &&
    [[ -f "$build/lib/ruk/libruk_window.so" ]]; then
    display=":$((200 + RANDOM % 500))"
    Xvfb "$display" -screen 0 1920x1280x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do DISPLAY="$display" xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
else
    ((window == 0)) || echo "(no window column: it needs Xvfb, xdotool and the window module in $build)" >&2
    window=0
fi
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

# Japanese typing: words in romaji, each converted (Space) and committed;
# SKK marks the start of a reading with a capital and commits with Ctrl+J,
# ruk reads lower case and commits with Enter.
japanese_keys() {  # ruk | skk
    local words=(nihongo kanji henkan bunshou jisho kaku yomu kotoba)
    local word i c
    for ((i = 0; i < 25; i++)); do
        word="${words[i % ${#words[@]}]}"
        [[ $1 == skk ]] && word="${word^}"
        for ((c = 0; c < ${#word}; c++)); do echo "${word:c:1}"; done
        echo '\x20'
        [[ $1 == skk ]] && echo '\n' || echo '\r'
    done
}
# script NAME SETUP_KEYS MOVE_SETUP_KEYS QUIT_KEYS [JAPANESE_SETUP_KEYS] (each "|"-separated)
script() {
    local file="$work/$1.keys"
    {
        echo "phase setup"; tr '|' '\n' <<< "$2" | sed '/^$/d'
        echo "phase typing"; typing_keys
        echo "phase move-setup"; tr '|' '\n' <<< "$3" | sed '/^$/d'
        echo "phase moves"; move_keys
        echo "phase pages"; page_keys
        if [[ -n "${5:-}" ]]; then
            echo "phase japanese-setup"; tr '|' '\n' <<< "$5" | sed '/^$/d'
            echo "phase japanese"; japanese_keys ruk
        fi
        echo "end"; tr '|' '\n' <<< "$4" | sed '/^$/d'
    } > "$file"
}
# ruk: F10 leaves kana input (and F10 takes it up again for Japanese); F3
# quits and n declines to save.
script ruk '\e[21~' '' '\eOR|n' '\e[21~'
# emacs with DDSKK (Debian's ddskk, its large dictionary from skkdic) takes
# the Japanese phase only: Ctrl+X Ctrl+J turns SKK on, and off before quitting.
{
    echo "phase japanese-setup"; echo '\x18'; echo '\n'
    echo "phase japanese"; japanese_keys skk
    echo "end"; echo '\x18'; echo '\n'; echo '\ex'
    for c in k i l l - e m a c s; do echo "$c"; done; echo '\r'
} > "$work/skk.keys"
cat > "$work/skk.el" <<'EOF'
(add-to-list 'load-path "/usr/share/emacs/site-lisp/ddskk")
(setq skk-user-directory (expand-file-name "skk" (getenv "HOME")))
(setq skk-large-jisyo "/usr/share/skk/SKK-JISYO.L")
(require 'skk)
EOF
# vim: insert mode for typing, Esc (and its timeout) before the moves.
script vim 'i' '\e|sleep 1500' '\e|:q!\r'
script nano '' '' '\x18|n'
# micro: Ctrl+Q quits and n declines to save.
script micro '' '' '\x11|n'
# emacs: M-x kill-emacs ends it without questions.
script emacs '' '' '\ex|k|i|l|l|-|e|m|a|c|s|\r'
# The floor: Ctrl+Q ends it.
script floor '' '' '\x11'
# The window host: the same keys by their X names (xdotool's), after 3 s at
# rest that measure what it uses while waiting (it looks for signals ten
# times a second); F10 leaves kana input, F3 quits and n declines to save.
x_name() {
    case "$1" in
        '\x20') echo space ;; '\r') echo Return ;; '\e[B') echo Down ;; '\e[C') echo Right ;;
        '\e[A') echo Up ;; '\e[D') echo Left ;; '\e[6~') echo Next ;; '\e[5~') echo Prior ;;
        *) echo "$1" ;;
    esac
}
if ((window)); then
    {
        echo "phase rest"; echo "sleep 3000"
        echo "phase setup"; echo F10
        echo "phase typing"; typing_keys | while read -r key; do x_name "$key"; done
        echo "phase moves"; move_keys | while read -r key; do x_name "$key"; done
        echo "phase pages"; page_keys | while read -r key; do x_name "$key"; done
        echo "end"; echo F3; echo n
    } > "$work/window.keys"
    # Its own folder, so that the two hosts do not share the document.
    printf '#!/bin/sh\ncd window && DISPLAY=%s exec env -u RUK_DISPLAY %s MEMO.TXT\n' \
        "$display" "$build/bin/ruk" > "$work/window.sh"
fi

# The programs measured in every run; those measured also under callgrind
# and strace (emacs and micro take the native runs only).
programs=(ruk vim)
traced_programs=(ruk vim)
command -v nano >/dev/null && programs+=(nano) && traced_programs+=(nano)
command -v micro >/dev/null && programs+=(micro)
command -v emacs >/dev/null && programs+=(emacs)
[[ -d /usr/share/emacs/site-lisp/ddskk && -f /usr/share/skk/SKK-JISYO.L ]] && programs+=(skk)
command_of() {
    case "$1" in
        ruk) echo "$build/bin/ruk MEMO.TXT" ;;
        vim) echo "vim -u NONE -N -n -i NONE memo-utf8.txt" ;;
        nano) echo "nano -I memo-utf8.txt" ;;
        micro) echo "micro memo-utf8.txt" ;;
        emacs) echo "emacs -nw -Q memo-utf8.txt" ;;
        skk) echo "emacs -nw -Q -l $work/skk.el memo-utf8.txt" ;;
        floor) echo "$build/bin/ruk_pty_floor 100" ;;
    esac
}
# A fresh copy of the documents for every run.
fresh() { cp "$work/MEMO.TXT" "$work/run/"; cp "$work/MEMO.TXT" "$work/run/window/"; cp "$work/memo-utf8.txt" "$work/run/"; }
mkdir -p "$work/run/window"

declare -A figure
phases=(typing moves pages)

# Native runs: bytes, CPU, wake-ups, peak memory. In each run every program
# has a pseudo-terminal of its own, and each key goes to every program in
# turn (ruk_pty_session --turns), so that a change in the machine's load
# weighs on all of them alike.
for ((r = 1; r <= runs; r++)); do
    fresh
    for program in "${programs[@]}" floor; do
        echo "$work/$program.native.$r $work/$program.keys ${pin[*]} $(command_of "$program")"
    done > "$work/plan"
    ((window)) && echo "$work/window.native.$r x11:$work/window.keys ${pin[*]} sh $work/window.sh" >> "$work/plan"
    (cd "$work/run" && "${driver_pin[@]}" "$driver" ${xvfb:+--x-display "$display"} --turns "$work/plan")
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
                    END { if (k) printf "%.2f\n", ns / k / 1000 }' "$work/$1.native.$r"
    done
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
for program in "${programs[@]}" floor; do
    for phase in "${phases[@]}"; do
        figure[$program,cpu,$phase]="$(phase_figure "$program" "$phase" '$5 / $3 / 1000' | median)"
        figure[$program,wakes,$phase]="$(phase_figure "$program" "$phase" '$8 / $3' | median)"
        figure[$program,bytes,$phase]="$(awk -F'\t' -v p="$phase" '$1 == "phase" && $2 == p { printf "%.0f", $4 / $3 }' "$work/$program.native.1")"
    done
    figure[$program,cpu,japanese]="$(phase_figure "$program" japanese '$5 / $3 / 1000' | median)"
    figure[$program,cpu,all]="$(all_keys_cpu "$program" | median)"
    figure[$program,peak]="$(for ((r = 1; r <= runs; r++)); do
        awk -F'\t' '$1 == "peak-kb" { print $2 }' "$work/$program.native.$r"; done | sort -n | tail -1)"
done
# The window host's CPU per key of each run, less its CPU at rest over the
# phase's time (the rate of its "rest" phase): window_cpu PHASE
window_cpu() {
    local r
    for ((r = 1; r <= runs; r++)); do
        awk -F'\t' -v p="$1" '$1 == "phase" && $2 == "rest" && $7 > $6 { rate = $5 / ($7 - $6) }
            $1 == "phase" && $2 == p && $3 > 0 { printf "%.2f\n", ($5 - rate * ($7 - $6)) / $3 / 1000 }' \
            "$work/window.native.$r"
    done
}
if ((window)); then
    for phase in "${phases[@]}"; do
        figure[window,cpu,$phase]="$(window_cpu "$phase" | median)"
        figure[window,wakes,$phase]="$(phase_figure window "$phase" '$8 / $3' | median)"
        # The window's ratio to the terminal host's in each round, their median.
        figure[window,ratio,$phase]="$(paste <(window_cpu "$phase") <(phase_figure ruk "$phase" '$5 / $3 / 1000') |
            awk '$2 > 0 { printf "%.3f\n", $1 / $2 }' | median | awk '{ printf "%.2f", $1 }')"
    done
    figure[window,peak]="$(for ((r = 1; r <= runs; r++)); do
        awk -F'\t' '$1 == "peak-kb" { print $2 }' "$work/window.native.$r"; done | sort -n | tail -1)"
    figure[window,rest]="$(for ((r = 1; r <= runs; r++)); do
        awk -F'\t' '$1 == "phase" && $2 == "rest" && $7 > $6 { printf "%.0f\n", $5 / ($7 - $6) / 1000 }' "$work/window.native.$r"
        done | median)"
fi
for program in "${traced_programs[@]}"; do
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
        read -r begin end < <(awk -F'\t' -v p="$phase" '$1 == "phase" && $2 == p { print $6, $7 }' "$work/$program.traced")
        figure[$program,calls,$phase]="$(awk -v b="$begin" -v e="$end" -v k="$keys" \
            '$2 + 0 >= b && $2 + 0 <= e && $3 !~ /^(\+\+\+|---)/ && $0 !~ /resumed>/ { n++ } END { printf "%.2f", n / k }' \
            "$work/$program.strace")"
        ir="${figure[$program,ir,$phase]:-}"
        [[ -n "$ir" ]] && figure[$program,irk,$phase]="$((ir / keys))"
    done
done

# The CPU ratio of each round (ruk's run against vim's run of the same round), their median.
round_ratio() {  # PHASE (or all)
    paste <(if [[ $1 == all ]]; then all_keys_cpu ruk; else phase_figure ruk "$1" '$5 / $3 / 1000'; fi) \
          <(if [[ $1 == all ]]; then all_keys_cpu vim; else phase_figure vim "$1" '$5 / $3 / 1000'; fi) |
        awk '$2 > 0 { printf "%.3f\n", $1 / $2 }' | median | awk '{ printf "%.2f", $1 }'
}
# The same above the floor: (ruk - floor) / (vim - floor), each round's own floor.
floor_ratio() {  # PHASE
    paste <(phase_figure ruk "$1" '$5 / $3 / 1000') <(phase_figure vim "$1" '$5 / $3 / 1000') \
          <(phase_figure floor "$1" '$5 / $3 / 1000') |
        awk '$2 > $3 { printf "%.3f\n", ($1 - $3) / ($2 - $3) }' | median | awk '{ printf "%.2f", $1 }'
}
others=(nano micro emacs floor)
((window)) && others+=(window)
row() {  # label key [ratio]
    local label="$1" key="$2" ruk vim ratio other
    ruk="${figure[ruk,$key]:-}"; vim="${figure[vim,$key]:-}"
    ratio="${3:-$(awk -v a="$ruk" -v b="$vim" 'BEGIN { if (a == "" || b == "" || b + 0 == 0) print "-"; else printf "%.2f", a / b }')}"
    printf "%-44s %10s %10s %7s" "$label" "$ruk" "$vim" "$ratio"
    for other in "${others[@]}"; do printf " %10s" "${figure[$other,$key]:--}"; done
    printf "\n"
}
printf "%-44s %10s %10s %7s" "figure" "ruk" "vim" "ratio"
for other in "${others[@]}"; do printf " %10s" "$other"; done
printf "\n"
for phase in "${phases[@]}"; do row "instructions per key, $phase" "irk,$phase"; done
row "instructions to the first screen" "ir,start-up"
for phase in "${phases[@]}"; do row "CPU per key (us), $phase" "cpu,$phase" "$(round_ratio "$phase")"; done
row "CPU per key (us), all three" "cpu,all" "$(round_ratio all)"
for phase in "${phases[@]}"; do
    printf "%-44s %10s %10s %7s\n" "CPU per key above the floor, $phase" "" "" "$(floor_ratio "$phase")"
done
for phase in "${phases[@]}"; do row "times on a CPU per key, $phase" "wakes,$phase"; done
for phase in "${phases[@]}"; do row "bytes written per key, $phase" "bytes,$phase"; done
for phase in "${phases[@]}"; do row "system calls per key, $phase" "calls,$phase"; done
row "peak memory (KB)" "peak"
if ((window)); then
    for phase in "${phases[@]}"; do
        printf "%-44s %10s %10s %7s\n" "window / terminal, CPU per key, $phase" "" "" "${figure[window,ratio,$phase]}"
    done
    echo "(window: ruk's window host under Xvfb, keys by xdotool in the same turns; its CPU at rest, ${figure[window,rest]} us a second, taken off)"
fi
if [[ -n "${figure[skk,cpu,japanese]:-}" ]]; then
    skk_ratio="$(paste <(phase_figure ruk japanese '$5 / $3 / 1000') <(phase_figure skk japanese '$5 / $3 / 1000') |
        awk '$2 > 0 { printf "%.3f\n", $1 / $2 }' | median | awk '{ printf "%.2f", $1 }')"
    echo "Japanese typing, CPU per key (us): ruk ${figure[ruk,cpu,japanese]}, emacs with SKK ${figure[skk,cpu,japanese]}, ratio $skk_ratio"
fi
echo "ruk's resident memory by mapping at its peak, first run (KB):"
awk -F'\t' '$1 == "rss-kb" { printf "  %-60s %6d\n", $2, $3 }' "$work/ruk.native.1"
for program in "${programs[@]}" $( ((window)) && echo window); do
    stalls="$(cat "$work/$program".native.* "$work/$program".callgrind "$work/$program".traced 2>/dev/null |
        awk -F'\t' '$1 == "stalls" { s += $2 } END { print s + 0 }' || true)"
    ((stalls == 0)) || echo "($program: $stalls keys after which it did not come to rest within 5 s)"
done
echo "(keys: typing ${figure[ruk,keys,typing]}, moves ${figure[ruk,keys,moves]}, pages ${figure[ruk,keys,pages]}; $runs runs; ${pin[*]:-no taskset}; load average $(cut -d' ' -f1-3 /proc/loadavg); $(basename "$build"))"

if [[ -n "$keep" ]]; then
    mkdir -p "$keep"
    cp -r "$work"/* "$keep/"
fi

#!/usr/bin/env bash
# The start of the editor in the terminal host to its first screen beside
# `vim -u NONE -N -n -i NONE`, `nano -I` and the floor program
# (tools/perf/pty_floor.cpp), each on an 80x24 pseudo-terminal of its own
# with the same 14,000-byte document: the CPU time (user and system,
# /proc/PID/schedstat) and the page faults from the start until the program
# has drawn its first screen and waits for a key (tools/perf/pty_session.cpp,
# phase "start-up").
#
# ruk is started two ways: a new user's first start (an empty home every
# round, so that the data folder is made then) and a later start of a user
# who has learned words (the user's own copy of the dictionary pair already
# in the data folder). The programs take turns, one start each a round; the
# figures are medians of the rounds, and the ratio to nano is the median of
# the rounds' ratios, so that a change in the machine's load weighs on both
# alike.
#
# Usage: tools/perf/first-start.sh [--runs N] [BUILD_DIR]
#   BUILD_DIR  default build/release (make it with tools/setup.sh release)
#   --runs N   rounds (default 15)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

runs=15
build=""
while (($#)); do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) build="$1"; shift ;;
    esac
done
build="$(cd "$root" && realpath "${build:-build/release}")"
# shellcheck source=tools/perf/script_checks.sh
source "$root/tools/perf/script_checks.sh"
require_tools iconv vim nano
require_program "$build"
cmake --build "$build" --target ruk_pty_session ruk_pty_floor ruk_keystrokes >/dev/null
driver="$build/bin/ruk_pty_session"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TERM=xterm-256color RUK_DISPLAY=terminal
unset DISPLAY WAYLAND_DISPLAY
"$build/bin/ruk_keystrokes" --document 14000 > "$work/MEMO.TXT"
iconv -f CP932 -t UTF-8 "$work/MEMO.TXT" > "$work/memo-utf8.txt"

# Only the start-up phase is measured; then the keys that quit.
quit_script() { { echo "end"; tr '|' '\n' <<< "$1"; } > "$work/$2.keys"; }
quit_script '\eOR|n' ruk
quit_script '\e|:q!\r' vim
quit_script '\x18|n' nano
quit_script '\x11' floor

# The installed pair, which a later start finds as the user's own copy.
installed="$build/share/ruk/dic"
later_home="$work/later"
mkdir -p "$later_home/.local/share/ruk/dic"
cp "$installed/jisyo.idx" "$installed/jisyo.dic" "$later_home/.local/share/ruk/dic/"
chmod u+w "$later_home/.local/share/ruk/dic/"*

starts=(ruk-first ruk-later vim nano floor)
command_of() {
    case "$1" in
        ruk-*) echo "$build/bin/ruk MEMO.TXT" ;;
        vim) echo "vim -u NONE -N -n -i NONE memo-utf8.txt" ;;
        nano) echo "nano -I memo-utf8.txt" ;;
        floor) echo "$build/bin/ruk_pty_floor 100" ;;
    esac
}
keys_of() { case "$1" in ruk-*) echo ruk ;; *) echo "$1" ;; esac; }

mkdir -p "$work/run"
for ((r = 1; r <= runs; r++)); do
    for start in "${starts[@]}"; do
        home="$work/home"
        rm -rf "$home"
        mkdir -p "$home"
        [[ "$start" == ruk-later ]] && home="$later_home"
        cp "$work/MEMO.TXT" "$work/memo-utf8.txt" "$work/run/"
        read -r -a cmd <<< "$(command_of "$start")"
        (cd "$work/run" && HOME="$home" XDG_DATA_HOME="$home/.local/share" \
            "$driver" "$work/$(keys_of "$start").keys" -- "${cmd[@]}") |
            awk -F'\t' '$1 == "phase" && $2 == "start-up" { printf "%.3f\t%d\n", $5 / 1e6, $9 }' \
            >> "$work/$start.figures"
    done
done

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
column_of() { cut -f"$2" "$work/$1.figures"; }
ratio_to_nano() {
    paste <(column_of "$1" 1) <(column_of nano 1) |
        awk '$2 > 0 { printf "%.3f\n", $1 / $2 }' | median | awk '{ printf "%.2f", $1 }'
}
printf "%-10s %14s %12s %14s\n" "start" "CPU ms" "÷ nano" "page faults"
for start in "${starts[@]}"; do
    printf "%-10s %14s %12s %14s\n" "$start" "$(column_of "$start" 1 | median)" \
        "$(ratio_to_nano "$start")" "$(column_of "$start" 2 | median)"
done
echo "(medians of $runs rounds; load average $(cut -d' ' -f1-3 /proc/loadavg); $(basename "$build"))"

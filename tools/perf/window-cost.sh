#!/usr/bin/env bash
# CPU per key, threads and peak memory of the window host under a virtual X
# server (Xvfb, 1280x1000 window), on the 14,000-byte document and the keys of
# tools/perf/side-by-side.sh: 1,000 typed near the top, 700 arrows, 300
# pages. Keys are sent with xdotool in batches of ten, each batch once the
# program has come to rest; CPU is the program's (all threads, user and
# system, from /proc/PID/task/*/schedstat) over each phase, less what it uses
# at rest over the same time. The X server's own work is shown beside it.
#
# Usage: tools/perf/window-cost.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "$root" && realpath "${1:-build/release}")"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/packages-window.txt)" >&2; exit 1; }
done
[[ -x "$build/bin/ruk" && -f "$build/lib/ruk/libruk_window.so" ]] || {
    echo "No ruk with its window module in $build: run tools/setup.sh $(basename "$build") first." >&2; exit 1; }

work="$(mktemp -d)"
display=":$((200 + RANDOM % 500))"
Xvfb "$display" -screen 0 1920x1280x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
ruk=""
trap 'kill $ruk $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY="$display" HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
unset RUK_DISPLAY SDL_VIDEODRIVER WAYLAND_DISPLAY
mkdir -p "$HOME"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$build/bin/ruk_keystrokes" --document 14000 > "$work/MEMO.TXT"
(cd "$work" && exec "$build/bin/ruk" MEMO.TXT) &
ruk=$!

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
now_ns() { date +%s%N; }
# Until the program has used less than 1 ms of CPU in 0.25 s (the host wakes
# ten times a second to look for signals).
settle() {
    local last now
    last="$(cpu_ns "$ruk")"
    while sleep 0.25; now="$(cpu_ns "$ruk")"; ((now - last > 1000000)); do last="$now"; done
}
window=""
for _ in $(seq 100); do
    window="$(xdotool search --pid "$ruk" 2>/dev/null | head -1 || true)"
    [[ -n "$window" ]] && break
    sleep 0.1
done
[[ -n "$window" ]] || { echo "no window appeared" >&2; exit 1; }
settle
startup_kb="$(awk '/^VmHWM/ { print $2 }' /proc/$ruk/status)"

# The CPU it uses at rest, per second of wall-clock time: taken off the phases.
idle_before="$(cpu_ns "$ruk")"; idle_start="$(now_ns)"
sleep 3
idle_rate="$(awk -v c="$(( $(cpu_ns "$ruk") - idle_before ))" -v t="$(( $(now_ns) - idle_start ))" 'BEGIN { print c / t }')"

# Sends the keys (xdotool names) ten at a time; prints the CPU per key in µs.
phase() {
    local keys=("$@") before after start end i
    before="$(cpu_ns "$ruk")"; start="$(now_ns)"
    for ((i = 0; i < ${#keys[@]}; i += 10)); do
        xdotool key --window "$window" --delay 5 "${keys[@]:i:10}"
        settle
    done
    after="$(cpu_ns "$ruk")"; end="$(now_ns)"
    awk -v a="$after" -v b="$before" -v t="$((end - start))" -v r="$idle_rate" -v k="${#keys[@]}" \
        'BEGIN { printf "%.1f", (a - b - r * t) / k / 1000 }'
}
xserver_before="$(cpu_ns "$xvfb")"
xdotool key --window "$window" F10
settle
sentence="the quick brown fox jumps over the lazy dog while five boxing wizards jump"
typing=()
while ((${#typing[@]} < 1000)); do
    for ((i = 0; i < ${#sentence} && ${#typing[@]} < 999; i++)); do
        c="${sentence:i:1}"
        [[ "$c" == " " ]] && typing+=(space) || typing+=("$c")
    done
    typing+=(Return)
done
moves=()
for ((i = 0; i < 250; i++)); do moves+=(Down); done
for ((i = 0; i < 100; i++)); do moves+=(Right); done
for ((i = 0; i < 250; i++)); do moves+=(Up); done
for ((i = 0; i < 100; i++)); do moves+=(Left); done
pages=()
for ((i = 0; i < 15; i++)); do
    for ((j = 0; j < 10; j++)); do pages+=(Next); done
    for ((j = 0; j < 10; j++)); do pages+=(Prior); done
done
typing_us="$(phase "${typing[@]}")"
moves_us="$(phase "${moves[@]}")"
pages_us="$(phase "${pages[@]}")"
xserver_after="$(cpu_ns "$xvfb")"
peak_kb="$(awk '/^VmHWM/ { print $2 }' /proc/$ruk/status)"
threads="$(ls /proc/$ruk/task | wc -l)"
libraries="$(awk '$6 ~ /\.so/ { print $6 }' /proc/$ruk/maps | sort -u | wc -l)"

printf "%-36s %10s\n" "window host ($(basename "$build"))" ""
printf "%-36s %10s\n" "CPU per key (us), typing" "$typing_us"
printf "%-36s %10s\n" "CPU per key (us), moves" "$moves_us"
printf "%-36s %10s\n" "CPU per key (us), pages" "$pages_us"
printf "%-36s %10s\n" "X server CPU per key (us), all" \
    "$(awk -v a="$xserver_after" -v b="$xserver_before" 'BEGIN { printf "%.1f", (a - b) / 2000 / 1000 }')"
printf "%-36s %10s\n" "peak memory at the first screen (KB)" "$startup_kb"
printf "%-36s %10s\n" "peak memory (KB)" "$peak_kb"
printf "%-36s %10s\n" "CPU at rest (us per second)" "$(awk -v r="$idle_rate" 'BEGIN { printf "%.0f", r * 1e6 }')"
printf "%-36s %10s\n" "threads" "$threads"
printf "%-36s %10s\n" "shared libraries mapped" "$libraries"

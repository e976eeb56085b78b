#!/usr/bin/env bash
# Peak memory (maximum resident set size, from GNU time) of the editor running
# in the terminal host, beside an empty C++ program and `vim -u NONE`
# measured the same way. The editor and vim run in a detached tmux session of
# 80x24 on a 16,000-byte document; the editor gets a conversion, some typing
# and a page down before F3. The editor runs with DISPLAY set, as on a
# desktop, and RUK_DISPLAY=terminal; the run fails if SDL2 was mapped all the
# same (it belongs to the window module alone).
#
# Usage: tools/perf/peak-memory.sh [BUILD_DIR]   (default build/release-ramfont)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "$root" && realpath "${1:-build/release-ramfont}")"
for tool in tmux /usr/bin/time g++; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
[[ -x "$build/bin/ruk" && -x "$build/bin/ruk_keystrokes" ]] || {
    echo "No ruk in $build: run tools/setup.sh $(basename "$build") first." >&2; exit 1; }

work="$(mktemp -d)"
session="ruk-peak-memory-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT

# Waits until the pane shows the text, for at most ten seconds.
wait_for() {
    for _ in $(seq 100); do
        tmux capture-pane -p -t "$session" | grep -q "$1" && return 0
        sleep 0.1
    done
    echo "timed out waiting for '$1'; the pane shows:" >&2
    tmux capture-pane -p -t "$session" >&2
    exit 1
}
wait_file() {
    for _ in $(seq 100); do [[ -s "$1" ]] && return 0; sleep 0.1; done
    echo "no $1" >&2; exit 1
}

# The same 16,000-byte document the benchmarks use.
"$build/bin/ruk_keystrokes" --document 16000 > "$work/MEMO.TXT"

# The editor: start, convert, type, page down, quit without saving.
tmux new-session -d -s "$session" -x 80 -y 24 -c "$work" \
    "DISPLAY=:0 RUK_DISPLAY=terminal /usr/bin/time -f %M -o $work/ruk.rss $build/bin/ruk MEMO.TXT; sleep 30"
wait_for "MEMO.TXT"
tmux send-keys -t "$session" k a n j i Space
sleep 0.3
tmux send-keys -t "$session" Enter F10 "hello world" PageDown PageDown
sleep 0.3
# Where the editor's memory is while it runs: anonymous (heap, stack, its own
# records) and file-backed (the program and its shared libraries).
pane="$(tmux display -p -t "$session" '#{pane_pid}')"
timer="$(pgrep -P "$pane" | head -1)"
editor="$(pgrep -P "$timer" | head -1)"
grep -E '^(VmRSS|RssAnon|RssFile)' "/proc/$editor/status" > "$work/ruk.status"
# The shared libraries it has mapped: SDL2 and the desktop's libraries come
# only with the window module, which a run in the terminal never loads.
awk '$6 ~ /\.so/ { print $6 }' "/proc/$editor/maps" | sort -u > "$work/ruk.libraries"
tmux send-keys -t "$session" F3
sleep 0.3
tmux send-keys -t "$session" n
wait_file "$work/ruk.rss"
tmux kill-session -t "$session"

# vim without any configuration, on the same file.
tmux new-session -d -s "$session" -x 80 -y 24 -c "$work" \
    "/usr/bin/time -f %M -o $work/vim.rss vim -u NONE -N MEMO.TXT; sleep 30"
sleep 1
tmux send-keys -t "$session" Escape ":q!" Enter
wait_file "$work/vim.rss"
tmux kill-session -t "$session"

# An empty C++ program, and one that uses the C++ library (as the editor
# does) so that libstdc++ is loaded and initialised.
printf 'int main() { return 0; }\n' > "$work/empty.cpp"
printf '#include <iostream>\n#include <string>\nint main(int argc, char**) { std::string s(static_cast<std::size_t>(argc), 0x61); std::cout << s.size() << "\\n"; }\n' > "$work/stdcpp.cpp"
g++ -O2 -o "$work/empty" "$work/empty.cpp"
g++ -O2 -o "$work/stdcpp" "$work/stdcpp.cpp"
/usr/bin/time -f %M -o "$work/empty.rss" "$work/empty"
/usr/bin/time -f %M -o "$work/stdcpp.rss" "$work/stdcpp" > /dev/null

printf "%-34s %8s\n" "program" "peak RSS"
printf "%-34s %5s KB\n" "empty C++ program" "$(cat "$work/empty.rss")"
printf "%-34s %5s KB\n" "C++ program using libstdc++" "$(cat "$work/stdcpp.rss")"
printf "%-34s %5s KB\n" "ruk ($(basename "$build"), terminal)" "$(cat "$work/ruk.rss")"
printf "%-34s %5s KB\n" "vim -u NONE" "$(cat "$work/vim.rss")"
echo "ruk while running, from /proc/PID/status:"
sed 's/^/    /' "$work/ruk.status"
echo "    shared libraries mapped: $(wc -l < "$work/ruk.libraries")" \
     "($(xargs -n1 basename < "$work/ruk.libraries" | paste -sd ' '))"
if grep -q libSDL2 "$work/ruk.libraries"; then
    echo "    SDL2 is mapped" >&2
    exit 1
fi

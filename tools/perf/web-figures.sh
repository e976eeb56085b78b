#!/usr/bin/env bash
# The web page's figures beside the native program's, in one run:
#   - the sizes of the page's files (WebAssembly, JavaScript, data), as they
#     are and as the server sends them (brotli, or gzip to a browser that
#     takes no brotli),
#   - the time to the first screen: in headless chromium from navigation to
#     the editor's first picture of a new document (the median of 5 fresh
#     profiles) on the loopback and on an emulated network (4 Mbit/s down and
#     up, 60 ms latency, the cache disabled), with the bytes fetched before
#     that picture and the time the dictionary, fetched after it, was in
#     place; natively ruk-picture's whole run on a new document without
#     keys (start, data files, first screen, PNG; the median of 5),
#   - the time per key of a typing session (kana, conversions, line ends):
#     in the page from keydown to the next picture, natively the difference
#     between ruk-picture with and without the session's keys, per key.
# The native program is build/release (built if missing).
# Usage: tools/perf/web-figures.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
browser="${RUK_CHROMIUM:-$(command -v chromium || command -v chromium-browser)}"
tools/setup.sh release >/dev/null
tools/web/build-site.sh >/dev/null
[[ -d tools/web/node_modules/playwright-core ]] || (cd tools/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

work="$(mktemp -d)"
server=""
trap '[[ -n "$server" ]] && kill "$server"; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"

site=build/web/site
echo "page files (bytes; as sent with brotli, with gzip):"
for file in index.html page.css page.js ruk.js ruk.wasm font.16 jisyo.idx jisyo.dic; do
    printf '  %-12s %9d %9d %9d\n' "$file" "$(stat -c %s "$site/$file")" "$(stat -c %s "$site/$file.br")" \
        "$(stat -c %s "$site/$file.gz")"
done

# The typing session: ten times "nihongo wo kaku" converted, with a line end.
round=(n i h o n g o Space Enter w o k a k u Space Enter Enter)
script=""
page_keys=()
for _ in $(seq 10); do
    for key in "${round[@]}"; do
        script+="$key "
        case "$key" in
            Space | Enter) page_keys+=("$key") ;;
            *) page_keys+=("Key${key^^}") ;;
        esac
    done
done

python3 tools/web/serve_site.py "$site" 0 >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 50); do grep -qs 'http://' "$work/serve.log" && break; sleep 0.1; done
url="$(grep -o 'http://[^ ]*' "$work/serve.log")"
read -r page_first page_per_key page_keys_timed throttled_first wire_bytes file_bytes fetched_files dictionary_ms \
    <<<"$(node tools/web/page_figures.mjs "$url" "$browser" 5 "${page_keys[@]}" | sed 's/[a-z_]*=//g')"

# Natively: wall time of ruk-picture, the median of 5 runs, in milliseconds.
native_ms() {
    local times=()
    for _ in 1 2 3 4 5; do
        cp -r build/release/share/ruk "$work/native-data"
        local start end
        start=$(date +%s%N)
        build/release/bin/ruk-picture -d "$work/native-data" -o "$work/n.png" -k "$1" "$work/FIGURES.TXT" >/dev/null
        end=$(date +%s%N)
        rm -rf "$work/native-data"
        times+=($(( (end - start) / 1000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}
start_us="$(native_ms '')"
session_us="$(native_ms "$script")"
awk -v pf="$page_first" -v pk="$page_per_key" -v pn="$page_keys_timed" -v s="$start_us" -v t="$session_us" \
    -v n="${#page_keys[@]}" -v tf="$throttled_first" -v wb="$wire_bytes" -v fb="$file_bytes" -v ff="$fetched_files" \
    -v dm="$dictionary_ms" 'BEGIN {
        printf "first screen: page %d ms (navigation to the editor'"'"'s first picture, median of 5 fresh profiles)\n", pf
        printf "              page at 4 Mbit/s, 60 ms latency: %d ms; %d bytes over the wire before it (%d files, %d bytes as files);\n", tf, wb, ff, fb
        printf "              the dictionary in place after %d ms\n", dm
        printf "              native %.1f ms (ruk-picture'"'"'s whole run: start, data files, first screen, PNG; median of 5)\n", s / 1000
        printf "per key:      page %.3f ms (keydown to the next picture on the canvas, mean of %d keys)\n", pk, pn
        printf "              native %.3f ms (ruk-picture with and without the %d keys, difference per key)\n", (t - s) / 1000 / n, n
    }'

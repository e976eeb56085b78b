#!/usr/bin/env bash
# The web page's tests in Debian's chromium (page_test.mjs): builds the site,
# installs the test driver from the lockfile, serves the site on 127.0.0.1
# and runs the tests against the native ruk-picture of build/debug.
# Skips with one line, and succeeds, where no chromium can be started.
# Usage: tools/web/test-page.sh        (RUK_CHROMIUM names another browser)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
browser="${RUK_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}"
if [[ -z "$browser" ]]; then
    echo "SKIPPED: the web page tests: no chromium on PATH"
    exit 0
fi
tools/web/build-site.sh >/dev/null
if [[ ! -d tools/web/node_modules/playwright-core ]]; then
    (cd tools/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

# Tests never touch the real home.
scratch="$(mktemp -d)"
server=""
cleanup() {
    [[ -n "$server" ]] && kill "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
mkdir -p "$HOME" "$XDG_DATA_HOME"

python3 tools/web/serve_site.py build/web/site 0 >"$scratch/serve.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    grep -qs 'http://' "$scratch/serve.log" && break
    sleep 0.1
done
url="$(grep -o 'http://[^ ]*' "$scratch/serve.log")"
node tools/web/page_test.mjs "$url" "$browser" build/debug/bin/ruk-picture build/debug/share/ruk

#!/usr/bin/env bash
# Serves build/web/site/ (made by tools/web/build-site.sh) on this computer
# only, for a look in a browser, and prints the address. Ctrl+C stops it.
# Usage: tools/web/serve.sh [PORT]        (default 8640; 0 picks a free one)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
site="$root/build/web/site"
if [[ ! -f "$site/index.html" ]]; then
    echo "serve: $site is not built; run tools/web/build-site.sh" >&2
    exit 1
fi
exec python3 "$root/tools/web/serve_site.py" "$site" "${1:-8640}"

#!/usr/bin/env bash
# Builds ruk's web page into build/web/site/: the program (ruk.js, ruk.wasm)
# from the `web` preset, the page (index.html, page.js, page.css) and the data
# files made at set-up (font.16, jisyo.idx, jisyo.dic), which page.js fetches;
# each with a brotli and a gzip copy beside it (NAME.br, NAME.gz). Needs a native build for the
# generators and the data files: build/debug, made by tools/setup.sh debug.
# Usage: tools/web/build-site.sh        Quick when nothing changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
# Emscripten's optimiser needs Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

native=build/debug
data="$native/share/ruk"
if [[ ! -f "$data/font/font.16" || ! -f "$data/dic/jisyo.dic" || ! -f "$data/dic/jisyo.idx" ]]; then
    echo "build-site: $data lacks the data files; run tools/setup.sh debug first" >&2
    exit 1
fi
cmake --build "$native" --target sjis_texts romaji_table cp932_table >/dev/null

[[ -f build/web/build.ninja ]] || cmake --preset web >/dev/null
cmake --build build/web >/dev/null || cmake --build build/web

site=build/web/site
mkdir -p "$site"
# The package of an earlier layout of the site, whose data files the page now fetches itself.
rm -f "$site/ruk.data" "$site/ruk-data.js"
command -v brotli >/dev/null || { echo "build-site: brotli is missing (tools/packages-web.txt)" >&2; exit 1; }
# Files change in the site only when they changed, so that a page being
# served meanwhile never reads a half-copied one. Each goes beside a brotli
# and a gzip copy, which the server sends to a browser that takes them
# (serve_site.py).
for file in src/host_web/page/index.html src/host_web/page/page.js src/host_web/page/page.css \
            build/web/bin/ruk.js build/web/bin/ruk.wasm \
            "$data/font/font.16" "$data/dic/jisyo.idx" "$data/dic/jisyo.dic"; do
    target="$site/$(basename "$file")"
    cmp -s "$file" "$target" || { cp "$file" "$target.new" && mv "$target.new" "$target"; }
    if [[ ! -f "$target.gz" || "$target.gz" -ot "$target" ]]; then
        gzip -9 -n -c "$target" >"$target.gz.new" && mv "$target.gz.new" "$target.gz"
    fi
    if [[ ! -f "$target.br" || "$target.br" -ot "$target" ]]; then
        brotli -q 11 -c "$target" >"$target.br.new" && mv "$target.br.new" "$target.br"
    fi
done
echo "build-site: $site"

#!/usr/bin/env bash
# Builds ruk's web page into build/web/site/: the program (ruk.js, ruk.wasm)
# from the `web` preset, the page (index.html, page.js, page.css) and the data
# files made at set-up (font.16, jisyo.idx, jisyo.dic) as a preloaded package
# (ruk.data, ruk-data.js). Needs a native build for the generators and the
# data files: build/debug, made by tools/setup.sh debug.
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
# Files change in the site only when they changed, so that a page being
# served meanwhile never reads a half-copied one.
for file in src/host_web/page/index.html src/host_web/page/page.js src/host_web/page/page.css \
            build/web/bin/ruk.js build/web/bin/ruk.wasm; do
    target="$site/$(basename "$file")"
    cmp -s "$file" "$target" || { cp "$file" "$target.new" && mv "$target.new" "$target"; }
done
if [[ ! -f "$site/ruk.data" || "$site/ruk.data" -ot "$data/dic/jisyo.dic" || "$site/ruk.data" -ot "$data/font/font.16" ]]; then
    packager="$(em-config EMSCRIPTEN_ROOT)/tools/file_packager.py"
    python3 "$packager" "$site/ruk.data.new" --preload "$data/font@/ruk-data/font" --preload "$data/dic@/ruk-data/dic" \
        --js-output="$site/ruk-data.js.new" 2> >(grep -v 'FORCE_FILESYSTEM' >&2) >/dev/null
    # The loader names the package it was made for.
    sed -i 's/ruk\.data\.new/ruk.data/g' "$site/ruk-data.js.new"
    mv "$site/ruk.data.new" "$site/ruk.data"
    mv "$site/ruk-data.js.new" "$site/ruk-data.js"
fi
echo "build-site: $site"

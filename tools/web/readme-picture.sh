#!/usr/bin/env bash
# Makes docs/web.png: the web page in headless chromium on the README's sample
# document, with the keys of tools/render/readme-picture.sh.
# Usage: tools/web/readme-picture.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
browser="${RUK_CHROMIUM:-$(command -v chromium || command -v chromium-browser)}"
tools/web/build-site.sh >/dev/null
[[ -d tools/web/node_modules/playwright-core ]] || (cd tools/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
work="$(mktemp -d)"
server=""
trap '[[ -n "$server" ]] && kill "$server"; rm -rf "$work"' EXIT
printf '%s\r\n' \
    'ruk: CGA の 640×200 画面に漢字を自分で描く日本語エディタ' \
    '' \
    '　ローマ字で打つと状態行でかなになり、スペースで漢字に変換します。' \
    '　Ｆ１ ヘルプ　Ｆ２ 保存　Ｆ３ 終了　Ｆ１０ かな／直接' \
    '	TAB	半角ｶﾀｶﾅ	ASCII 0123' \
    | iconv -f UTF-8 -t CP932 > "$work/MEMO.TXT"
python3 tools/web/serve_site.py build/web/site 0 >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 50); do grep -qs 'http://' "$work/serve.log" && break; sleep 0.1; done
url="$(grep -o 'http://[^ ]*' "$work/serve.log")"
node tools/web/page-picture.mjs "$url" "$browser" "$work/MEMO.TXT" "$root/docs/web.png" \
    ArrowDown KeyN KeyI KeyH KeyO KeyN KeyG KeyO Space Enter KeyK KeyA KeyK KeyU Space ArrowLeft

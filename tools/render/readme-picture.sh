#!/usr/bin/env bash
# Makes docs/ruk.png: a short session on a Japanese sample document, drawn by
# ruk-picture at the window's 2x5 scale. Usage: tools/render/readme-picture.sh [BUILD]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/debug}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The sample document, written in UTF-8 here and stored as Shift-JIS with CR LF.
printf '%s\r\n' \
    'ruk: CGA の 640×200 画面に漢字を自分で描く日本語エディタ' \
    '' \
    '　ローマ字で打つと状態行でかなになり、スペースで漢字に変換します。' \
    '　Ｆ１ ヘルプ　Ｆ２ 保存　Ｆ３ 終了　Ｆ１０ かな／直接' \
    '	TAB	半角ｶﾀｶﾅ	ASCII 0123' \
    | iconv -f UTF-8 -t CP932 > "$work/MEMO.TXT"

# Down to the empty line, type a sentence and leave the last word being
# converted, so that the status row shows the composition.
keys='Down nihongo Space Enter kaku Space Left'
"$build/bin/ruk-picture" --scale 2x5 --keys "$keys" --output "$root/docs/ruk.png" "$work/MEMO.TXT"

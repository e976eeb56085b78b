#!/bin/sh
# make-font16.sh BUILD_DIR
# Writes BUILD_DIR/share/ruk/font/font.16 from the 16-dot Gothic face of
# Debian's xfonts-shinonome (shnmk16.pcf.gz), using pcf2bdf and font16_tool.
# Does nothing when font.16 is already newer than both the source and the tool.
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build_dir=$1
tool=$build_dir/tools/font16_tool
out=$build_dir/share/ruk/font/font.16

source=${FONT16_SOURCE:-}
if [ -z "$source" ]; then
    source=/usr/share/fonts/X11/misc/shnmk16.pcf.gz
    if [ ! -f "$source" ]; then
        source=$(find /usr/share/fonts -name shnmk16.pcf.gz 2>/dev/null | head -n 1)
    fi
fi
if [ -z "$source" ] || [ ! -f "$source" ]; then
    echo "$0: shnmk16.pcf.gz not found; install xfonts-shinonome" >&2
    exit 1
fi
if [ ! -x "$tool" ]; then
    echo "$0: $tool not found; build the font16_tool target first" >&2
    exit 1
fi
if [ -f "$out" ] && [ "$out" -nt "$source" ] && [ "$out" -nt "$tool" ]; then
    echo "$out is up to date"
    exit 0
fi
if ! command -v pcf2bdf >/dev/null 2>&1; then
    echo "$0: pcf2bdf not found; install pcf2bdf" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gunzip -c "$source" > "$work/shnmk16.pcf"
pcf2bdf -o "$work/shnmk16.bdf" "$work/shnmk16.pcf"
mkdir -p "$(dirname "$out")"
"$tool" "$work/shnmk16.bdf" "$out"

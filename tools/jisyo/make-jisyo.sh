#!/usr/bin/env bash
# make-jisyo.sh BUILD_DIR
#
# Makes BUILD_DIR/share/ruk/dic/jisyo.dic and jisyo.idx from the SKK dictionaries
# of the Debian packages skkdic (SKK-JISYO.L) and skkdic-extra (S, M, ML),
# ordered by the committed word counts (word-frequency.tsv beside this script;
# make-frequency.sh regenerates them).
# The tool's output is kept in BUILD_DIR/jisyo, which nothing else writes:
# `cmake --install` installs it from there, and share/ruk/dic is put back to it
# whenever it differs.
# Looks in $SKK_DIR (default /usr/share/skk) for SKK-JISYO.X or SKK-JISYO.X.gz.
# Uses BUILD_DIR/tools/jisyo_tool (or $JISYO_TOOL), building it when missing.
# Does nothing when both outputs are newer than the dictionaries and the tool.
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build_dir=$1
skk_dir=${SKK_DIR:-/usr/share/skk}
tool=${JISYO_TOOL:-$build_dir/tools/jisyo_tool}
out_dir=$build_dir/jisyo
use_dir=$build_dir/share/ruk/dic
counts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/word-frequency.tsv
if [ ! -f "$counts" ]; then
    echo "$0: no $counts" >&2
    exit 1
fi

# The build tree's copy, as the tool made it.
sync_use_dir() {
    mkdir -p "$use_dir"
    for name in jisyo.dic jisyo.idx; do
        cmp -s "$out_dir/$name" "$use_dir/$name" || cp "$out_dir/$name" "$use_dir/$name"
    done
}

sources=""
for name in S M ML L; do
    if [ -f "$skk_dir/SKK-JISYO.$name" ]; then
        sources="$sources $skk_dir/SKK-JISYO.$name"
    elif [ -f "$skk_dir/SKK-JISYO.$name.gz" ]; then
        sources="$sources $skk_dir/SKK-JISYO.$name.gz"
    else
        echo "$0: no SKK-JISYO.$name in $skk_dir (install skkdic and skkdic-extra)" >&2
        exit 1
    fi
done

if [ ! -x "$tool" ]; then
    cmake --build "$build_dir" --target jisyo_tool
fi

up_to_date=yes
for out in "$out_dir/jisyo.dic" "$out_dir/jisyo.idx"; do
    if [ ! -f "$out" ]; then
        up_to_date=no
        continue
    fi
    for input in $sources "$tool" "$counts"; do
        if [ ! "$out" -nt "$input" ]; then up_to_date=no; fi
    done
done
if [ $up_to_date = yes ]; then
    sync_use_dir
    echo "jisyo.dic and jisyo.idx are up to date"
    exit 0
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
plain=""
for src in $sources; do
    case $src in
        *.gz)
            base=$(basename "$src" .gz)
            gzip -dc "$src" >"$tmp/$base"
            plain="$plain $tmp/$base"
            ;;
        *) plain="$plain $src" ;;
    esac
done

mkdir -p "$out_dir"
# shellcheck disable=SC2086 # the paths hold no spaces: they come from $skk_dir or mktemp
"$tool" "$out_dir" $plain "$counts"
sync_use_dir

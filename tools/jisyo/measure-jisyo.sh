#!/usr/bin/env bash
# measure-jisyo.sh BUILD_DIR [WORK_DIR]
#
# Replays each held-out part of the documentation text (whole packages never
# counted into word-frequency.tsv: frequency/sources.txt) through a model of the
# editor's conversion on BUILD_DIR/share/ruk/dic and prints, by word class, the
# share shown at the first Space, within three keys, and never: first for
# UniDic's short units (the words as a writer converts them), then for IPADIC's
# words. Prepares the text first (frequency/prepare-corpus.sh) when WORK_DIR
# (default build/jisyo-corpus) does not hold it. MEASURE_MISSES=N also lists the
# N most frequent words not shown at the first Space.
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1  # no __pycache__ beside the scripts
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [WORK_DIR]" >&2
    exit 2
fi
dic=$1/share/ruk/dic
work=${2:-$root/build/jisyo-corpus}
if [ ! -f "$dic/jisyo.dic" ] || [ ! -f "$dic/jisyo.idx" ]; then
    echo "$0: no dictionary in $dic (run tools/jisyo/make-jisyo.sh $1)" >&2
    exit 1
fi
[ -d "$work/text/counted" ] || bash "$here/frequency/prepare-corpus.sh" "$work"
for part in "$work"/text/*/; do
    name=$(basename "$part")
    [[ $name == counted ]] && continue
    packages=$(cd "$part" && for f in *.unidic; do echo "${f%.unidic}"; done | paste -sd ' ')
    echo "$name ($packages), UniDic short units:"
    python3 "$here/frequency/measure_conversion.py" "$dic" "$part"*.unidic
    echo
    echo "$name, IPADIC words:"
    python3 "$here/frequency/measure_conversion.py" "$dic" "$part"*.ipadic
    echo
done

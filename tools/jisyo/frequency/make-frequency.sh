#!/usr/bin/env bash
# make-frequency.sh [WORK_DIR]
#
# Regenerates tools/jisyo/word-frequency.tsv from Debian's Japanese
# documentation (prepare-corpus.sh installs and analyses it into WORK_DIR,
# default build/jisyo-corpus) and the SKK dictionaries ($SKK_DIR, default
# /usr/share/skk). Commit the new table; make-jisyo.sh then orders the
# dictionary by it.
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1  # no __pycache__ beside the scripts
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=${1:-$root/build/jisyo-corpus}
skk_dir=${SKK_DIR:-/usr/share/skk}

bash "$here/prepare-corpus.sh" "$work"
skk=()
for name in S M ML L; do
    if [ -f "$skk_dir/SKK-JISYO.$name" ]; then
        skk+=("$skk_dir/SKK-JISYO.$name")
    elif [ -f "$skk_dir/SKK-JISYO.$name.gz" ]; then
        gzip -dc "$skk_dir/SKK-JISYO.$name.gz" >"$work/SKK-JISYO.$name"
        skk+=("$work/SKK-JISYO.$name")
    else
        echo "$0: no SKK-JISYO.$name in $skk_dir (install skkdic and skkdic-extra)" >&2
        exit 1
    fi
done
python3 "$here/count_words.py" "$work/text/counted" /usr/share/mecab/dic/ipadic \
    "$work/sources-note.txt" "$here/../word-frequency.tsv" "${skk[@]}"

#!/usr/bin/env bash
# prepare-corpus.sh WORK_DIR
#
# Installs what packages.txt lists when it is missing (apt-get, as root or
# through sudo), takes the Japanese running text of the documentation that
# sources.txt names and analyses it with MeCab (IPADIC, UTF-8) into
# WORK_DIR/counted.mecab (the text the word counts come from) and
# WORK_DIR/heldout.mecab (one page in five, never counted: the measure replays
# it). Also writes WORK_DIR/sources-note.txt, the package versions used.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -ne 1 ]; then
    echo "usage: $0 WORK_DIR" >&2
    exit 2
fi
work=$1
mkdir -p "$work"

mapfile -t wanted < <(sed 's/#.*//' "$here/packages.txt" | tr -s ' \t' '\n' | sed '/^$/d')
missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

ipadic=/var/lib/mecab/dic/ipadic-utf8
python3 "$here/extract_text.py" "$here/sources.txt" "$work/counted.txt" "$work/heldout.txt"
mecab -d "$ipadic" <"$work/counted.txt" >"$work/counted.mecab"
mecab -d "$ipadic" <"$work/heldout.txt" >"$work/heldout.mecab"

{
    echo "Word counts for the conversion dictionary: (reading, word) pairs of the Japanese"
    echo "documentation below, analysed with MeCab and IPADIC; made by"
    echo "tools/jisyo/frequency/make-frequency.sh. Columns: READING, WORD, COUNT (UTF-8)."
    echo "One page in five is held out (never counted) for measure-jisyo.sh."
    echo ""
    echo "Packages (Debian):"
    for package in "${wanted[@]}"; do
        [[ $package == python3 ]] && continue
        echo "  $package $(dpkg-query -W -f='${Version}' "$package")"
    done
    echo "  skkdic $(dpkg-query -W -f='${Version}' skkdic 2>/dev/null || echo '?') (which readings have several candidates)"
    echo ""
    echo "Pages read (package: glob):"
    sed 's/#.*//; /^[[:space:]]*$/d; s/[[:space:]]\+/: /' "$here/sources.txt" | sed 's/^/  /'
    echo ""
    echo "The readings come from IPADIC (through MeCab), and the rows of count 0 are pairs"
    echo "IPADIC lists. Its copyright and licence (from the Debian package mecab-ipadic):"
    echo ""
    sed -n '/^Files: \*$/,/^Files: /p' /usr/share/doc/mecab-ipadic/copyright | sed '$d'
} >"$work/sources-note.txt"

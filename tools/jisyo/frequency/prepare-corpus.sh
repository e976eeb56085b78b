#!/usr/bin/env bash
# prepare-corpus.sh WORK_DIR
#
# Installs what packages.txt lists when it is missing (apt-get, as root or
# through sudo: MeCab, its IPADIC and UniDic dictionaries, python3), downloads
# the documentation packages that sources.txt names (apt-get download, into
# WORK_DIR/debs) and unpacks them into WORK_DIR/packages/PACKAGE, takes their
# Japanese running text (extract_text.py) into WORK_DIR/text/PART/PACKAGE.txt
# and analyses each with MeCab twice: UniDic (short units, as a writer converts
# them) into PACKAGE.unidic and IPADIC into PACKAGE.ipadic. Also writes
# WORK_DIR/sources-note.txt, the package versions used.
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1  # no __pycache__ beside the scripts
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -ne 1 ]; then
    echo "usage: $0 WORK_DIR" >&2
    exit 2
fi
work=$(mkdir -p "$1" && cd "$1" && pwd)

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
mapfile -t tools < <(sed 's/#.*//' "$here/packages.txt" | tr -s ' \t' '\n' | sed '/^$/d')
missing=()
for package in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

# The documentation: the candidate version of each package, downloaded once.
mapfile -t docs < <(sed 's/#.*//' "$here/sources.txt" | awk 'NF { print $1 }' | sort -u)
mkdir -p "$work/debs" "$work/packages"
candidate() {
    apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ && $2 != "(none)" { print $2 }'
}
for package in "${docs[@]}"; do
    if [[ -z $(candidate "$package") ]]; then
        "${sudo_cmd[@]}" apt-get update -qq  # the lists may be older than the package
        break
    fi
done
for package in "${docs[@]}"; do
    version=$(candidate "$package")
    if [[ -z $version ]]; then
        echo "$0: apt knows no $package" >&2
        exit 1
    fi
    unpacked=$work/packages/$package
    [[ -f $unpacked.version && $(<"$unpacked.version") == "$version" ]] && continue
    rm -rf "$unpacked" "$unpacked.version" "$work/debs/${package}_"*.deb
    # (apt warns that root downloads unsandboxed: noise here)
    (cd "$work/debs" && apt-get download -qq "$package=$version" 2> >(grep -v "unsandboxed" >&2))
    dpkg-deb -x "$work/debs/${package}_"*.deb "$unpacked"
    echo "$version" >"$unpacked.version"
done

rm -rf "$work/text"
python3 "$here/extract_text.py" "$here/sources.txt" "$work/packages" "$work/text"
for text in "$work"/text/*/*.txt; do
    mecab -b 1048576 -d /var/lib/mecab/dic/unidic <"$text" >"${text%.txt}.unidic"
    mecab -b 1048576 -d /var/lib/mecab/dic/ipadic-utf8 <"$text" >"${text%.txt}.ipadic"
done

{
    echo "Word counts for the conversion dictionary: (reading, word) pairs of the Japanese"
    echo "documentation below, cut into short units by MeCab with UniDic, and with IPADIC"
    echo "for the words only IPADIC makes; made by tools/jisyo/frequency/make-frequency.sh."
    echo "Columns: READING, WORD, COUNT (UTF-8). The held-out packages are never counted."
    echo ""
    echo "Tools (Debian):"
    for package in "${tools[@]}"; do
        [[ $package == python3 ]] && continue
        echo "  $package $(dpkg-query -W -f='${Version}' "$package")"
    done
    echo "  skkdic $(dpkg-query -W -f='${Version}' skkdic 2>/dev/null || echo '?') (which readings have several candidates)"
    echo ""
    echo "Documentation (Debian package version: part, pages):"
    sed 's/#.*//; /^[[:space:]]*$/d' "$here/sources.txt" | while read -r package part globs; do
        echo "  $package $(<"$work/packages/$package.version"): $part, $globs"
    done
    echo ""
    echo "The readings come from UniDic and IPADIC (through MeCab), and the rows of count 0"
    echo "are pairs IPADIC lists. Their copyrights and licences (from the Debian packages"
    echo "unidic-mecab, whose BSD-3-Clause choice of its three licences applies here,"
    echo "and mecab-ipadic):"
    echo ""
    sed -n '/^Files: \*$/,/^License: LPGL/p' /usr/share/doc/unidic-mecab/copyright | sed '$d'
    echo ""
    sed -n '/^Files: \*$/,/^Files: /p' /usr/share/doc/mecab-ipadic/copyright | sed '$d'
} >"$work/sources-note.txt"

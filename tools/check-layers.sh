#!/usr/bin/env bash
# Every folder of src/ includes only from itself and the folders below it:
# sjis at the bottom, then platform, screen and text side by side (the text
# knows no screen), view (which shows the text on the screen), input and app
# (the core);
# host_common beside the core's bottom; each host above the core and
# host_common, and no host from another; main above everything. Reads every
# include form: quotes and angle brackets, and paths with ../ in them, each
# resolved as the compiler would (a quoted path beside the file first, then
# from src/). A source list in a folder's CMakeLists.txt that reaches out of
# the folder with ../ is an escape too. Prints every escape and fails when
# there is one.
# Usage: tools/check-layers.sh [SRC_DIR]     (default: src beside tools/)
set -euo pipefail
src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"
src="$(realpath "$src")"

core="app input view text screen platform sjis"
hosts="host_headless host_terminal host_web host_window"
# folder: the other folders its files may include from
declare -A allowed=(
    [sjis]=""
    [platform]="sjis"
    [screen]="platform sjis"
    [text]="platform sjis"
    [view]="text screen platform sjis"
    [input]="text screen platform sjis"
    [app]="input view text screen platform sjis"
    [host_common]="platform sjis"
    [host_headless]="$core host_common"
    [host_terminal]="$core host_common"
    [host_web]="$core host_common"
    [host_window]="$core host_common"
    [main]="$core host_common $hosts"
)

status=0
escape() {
    echo "$1"
    status=1
}

# The folder of src/ that an absolute path lies in; empty for src/ itself,
# "-" outside src/.
folder_of() {
    case "$1" in
        "$src"/*/*)
            local rest="${1#"$src"/}"
            echo "${rest%%/*}"
            ;;
        "$src"/*) echo "" ;;
        *) echo "-" ;;
    esac
}

for dir in "$src"/*/; do
    folder="$(basename "$dir")"
    if [[ ! -v allowed[$folder] ]]; then
        escape "src/$folder has no rule in tools/check-layers.sh: say which folders it may include from"
        continue
    fi
    may=" $folder ${allowed[$folder]} "

    while IFS= read -r -d '' file; do
        line_number=0
        while IFS= read -r line; do
            line_number=$((line_number + 1))
            [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include(_next)?[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
            form="${BASH_REMATCH[2]}"
            path="${BASH_REMATCH[3]}"
            target=""
            if [[ "$form" == '"' ]]; then
                beside="$(realpath -m "$(dirname "$file")/$path")"
                [[ -e "$beside" ]] && target="$beside"
            fi
            [[ -n "$target" ]] || target="$(realpath -m "$src/$path")"
            to="$(folder_of "$target")"
            where="src/${file#"$src"/}:$line_number: $line"
            if [[ "$to" == "-" ]]; then
                # Only a path that climbs out of src/ lands here.
                escape "$where  (reaches outside src/)"
            elif [[ -n "$to" && "$may" != *" $to "* ]]; then
                # A folder of src/ that is not allowed; a name that is no
                # folder of src/ (<vector>, <sys/stat.h>, "SDL.h") is a system
                # or library header.
                if [[ -d "$src/$to" ]]; then
                    escape "$where  (src/$folder may not include from src/$to)"
                fi
            fi
        done <"$file"
    done < <(find "$dir" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inc' \) -print0)

    if [[ -f "$dir/CMakeLists.txt" ]] && found=$(grep -nE '(^|[/[:space:]"])\.\./' "$dir/CMakeLists.txt"); then
        while IFS= read -r hit; do
            escape "src/$folder/CMakeLists.txt:$hit  (builds files of another folder)"
        done <<<"$found"
    fi
done

((status == 0)) && echo "layers: every include points downwards or stays in its folder"
exit $status

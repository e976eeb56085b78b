#!/usr/bin/env bash
# The core's layers include only what lies below them: sjis and platform at
# the bottom, then screen, text, input and app. Prints every include that
# points upwards and fails when there is one.
# Usage: tools/check-layers.sh [SRC_DIR]     (default: src beside tools/)
set -euo pipefail
src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"
status=0
# folder: the folders its files must not include from
rules=(
    "sjis:platform screen text input app"
    "platform:screen text input app"
    "screen:text input app"
    "text:input app"
    "input:app"
)
for rule in "${rules[@]}"; do
    folder="${rule%%:*}"
    for above in ${rule#*:}; do
        if found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$above/" "$src/$folder" 2>/dev/null); then
            echo "src/$folder includes from src/$above:"
            echo "$found" | sed "s#^$src/#  src/#"
            status=1
        fi
    done
done
((status == 0)) && echo "layers: every include points downwards"
exit $status

#!/usr/bin/env bash
# The layer check on a small made-up tree: the tree as it should be passes,
# and each way of reaching past a layer, added to it alone, fails with the
# file and line named.
# Usage: tests/tools/check_layers_test.sh CHECKER
set -uo pipefail
checker="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# A tree with one file a folder, each including what it may.
make_tree() {
    local src="$1/src"
    rm -rf "$1"
    mkdir -p "$src"/{sjis,platform,screen,text,view,input,app,host_common,host_headless,host_terminal,host_web,host_window,main}
    echo '#include <cstdint>' >"$src/sjis/codes.h"
    printf '#include "sjis/codes.h"\n#include <sys/stat.h>\n' >"$src/platform/files.h"
    printf '#include "platform/files.h"\n#include "../sjis/codes.h"\n' >"$src/screen/screen.h"
    printf '#include "platform/files.h"\n#include "model.h"\n' >"$src/text/model.cpp"
    echo '#include "text/model.h"' >"$src/text/model.h"
    printf '#include "text/model.h"\n#include "screen/screen.h"\n' >"$src/view/view.h"
    echo '#include <text/model.h>' >"$src/input/input.h"
    printf '#  include "input/input.h"\n#include "view/view.h"\n' >"$src/app/editor.h"
    echo '#include "platform/files.h"' >"$src/host_common/picture.h"
    for host in host_headless host_terminal host_web host_window; do
        printf '#include "app/editor.h"\n#include "host_common/picture.h"\n' >"$src/$host/host.h"
    done
    printf '#include "host_terminal/host.h"\n#include "host_window/host.h"\n' >"$src/main/main.cpp"
    echo 'target_sources(ruk_core PRIVATE model.cpp)' >"$src/text/CMakeLists.txt"
}

# name | file | line added to it | text the report must hold
cases=(
    "angle brackets upwards|sjis/codes.h|#include <app/editor.h>|src/sjis/codes.h:2:"
    "a ../ path upwards|text/model.cpp|#include \"../app/editor.h\"|src/text/model.cpp:3:"
    "the core into a host|screen/screen.h|#include \"host_terminal/host.h\"|src/screen/screen.h:3:"
    "app into a host|app/editor.h|#include \"host_window/host.h\"|src/app/editor.h:3:"
    "host_common into app|host_common/picture.h|#include \"app/editor.h\"|src/host_common/picture.h:2:"
    "a host into another|host_web/host.h|#include \"host_window/host.h\"|src/host_web/host.h:3:"
    "a ../ path out of src|platform/files.h|#include \"../../tests/helper.h\"|src/platform/files.h:3:"
    "a host into main|host_terminal/host.h|# include <main/main.cpp>|src/host_terminal/host.h:3:"
    "a source of another folder|text/CMakeLists.txt|target_sources(ruk_core PRIVATE ../screen/screen.cpp)|src/text/CMakeLists.txt:2:"
    "the text into the screen|text/model.h|#include \"screen/screen.h\"|src/text/model.h:2:"
    "a folder without a rule|widgets/widget.h|#include \"text/model.h\"|src/widgets has no rule"
)

make_tree "$work/clean"
if ! output=$(bash "$checker" "$work/clean/src" 2>&1); then
    echo "FAIL: the clean tree was refused:"
    echo "$output"
    failures=$((failures + 1))
fi

for row in "${cases[@]}"; do
    IFS='|' read -r name file added expected <<<"$row"
    tree="$work/case"
    make_tree "$tree"
    mkdir -p "$(dirname "$tree/src/$file")"
    echo "$added" >>"$tree/src/$file"
    if output=$(bash "$checker" "$tree/src" 2>&1); then
        echo "FAIL: $name passed the check"
        failures=$((failures + 1))
    elif [[ "$output" != *"$expected"* ]]; then
        echo "FAIL: $name was refused without naming $expected:"
        echo "$output"
        failures=$((failures + 1))
    fi
done

((failures == 0)) && echo "layer check: the clean tree passes, ${#cases[@]} escapes fail"
exit $((failures != 0))

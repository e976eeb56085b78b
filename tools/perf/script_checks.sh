# Checks the figures scripts of tools/perf make before they measure; sourced,
# not run.

# require_tools TOOL...: ends the script with a message naming the first tool
# not on PATH and the package list that brings it.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "$tool is missing (tools/packages-perf.txt lists what these figures need)" >&2; exit 1; }
    done
}

# require_program BUILD_DIR: ends the script when BUILD_DIR holds no ruk,
# saying how to make it.
require_program() {
    [[ -x "$1/bin/ruk" ]] || { echo "No ruk in $1: run tools/setup.sh $(basename "$1") first." >&2; exit 1; }
}

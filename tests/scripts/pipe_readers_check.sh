#!/usr/bin/env bash
# Checks that no shell script of tests/ and scripts/ pipes into a reader that may end before its writer
# has written everything (grep -q, -m or -l, grep into /dev/null, head): under pipefail the writer,
# killed by SIGPIPE, fails the pipeline at random, the more often the more loaded the machine. A here-string
# or a file read by grep -q is the form that holds.
#
# Usage: pipe_readers_check.sh <source folder>
set -uo pipefail

source_dir=${1:?usage: pipe_readers_check.sh <source folder>}
failed=0

# Each command of the scripts on one line, a line continued with \ or after a | joined to the next, with
# the number of its first line.
commands() {
    awk '
        { line = $0 }
        held != "" { line = held " " line; at = held_at } held == "" { at = FNR }
        line ~ /(\\|[^|]\|)[[:space:]]*$/ { sub(/\\[[:space:]]*$/, "", line); held = line; held_at = at; next }
        { held = ""; print at ": " line }' "$1"
}

readers='(^|[^|])\|[[:space:]]*(grep([[:space:]]+-[^[:space:]]+)*[[:space:]]+-[a-zA-Z]*[qmlL]|grep[^|;]*[^2&]>[[:space:]]*/dev/null|head([[:space:]]|$))'
while IFS= read -r -d '' script; do
    [[ $script == *.sh || $script == "$source_dir/scripts/"* ]] || continue
    while IFS= read -r found; do
        printf 'pipe_readers_check: FAILED: %s:%s\n' "${script#"$source_dir"/}" "$found"
        failed=1
    done < <(commands "$script" | grep -E "^[0-9]+: [[:space:]]*[^#[:space:]]" | grep -E -- "$readers")
done < <(find "$source_dir/tests" "$source_dir/scripts" -type f ! -name pipe_readers_check.sh -print0)

[[ $failed == 0 ]] && echo "pipe_readers_check: passed"
exit "$failed"

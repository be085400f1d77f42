#!/usr/bin/env bash
# Checks what scripts/run builds, on a scratch build folder and stopped before the start: what the
# program runs, and no test suite and no benchmark.
#
# Usage: run_build_check.sh <source folder>
set -uo pipefail

source=${1:?usage: run_build_check.sh <source folder>}
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-run.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
failed=0
fail() { printf 'run_build_check: FAILED: %s\n' "$*"; failed=1; }

BUILD_DIR=$work/build bash "$source/scripts/run" --no-start >"$work/log" 2>&1 || { cat "$work/log"; fail "it failed"; exit 1; }
bin=$work/build/bin
wanted=(velmor-gui velmor-hold velmor-relay velmor13f.exe Credits.txt)
! command -v x86_64-w64-mingw32-g++-posix >/dev/null || wanted+=(velmor-shortname.exe)
for file in "${wanted[@]}"; do
    [[ -f $bin/$file ]] || fail "it does not build $file: $(ls "$bin")"
done
built=$(find "$work/build" -type f \( -name 'tst_*' -o -name 'velmor_*bench*' -o -name launch_driver \) -perm -u+x)
[[ -z $built ]] || fail "it builds tests or the benchmark: $built"
exit $failed

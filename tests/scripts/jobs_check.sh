#!/usr/bin/env bash
# Checks the number of compile jobs that scripts/jobs gives, with a fake meminfo and a number of cores
# told through OMP_NUM_THREADS, which nproc honours: one a core, no more than one a GiB available, at
# least one, and VELMOR_JOBS over all of it.
#
# Usage: jobs_check.sh <source folder>
set -uo pipefail

source=${1:?usage: jobs_check.sh <source folder>}
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-jobs.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
failed=0
fail() { printf 'jobs_check: FAILED: %s\n' "$*"; failed=1; }

# expect JOBS CORES MEMINFO-LINES [VARIABLE=VALUE...]
expect() {
    local wanted=$1 cores=$2 lines=$3 got
    shift 3
    printf 'MemTotal:       99999999 kB\n%b' "$lines" >"$work/meminfo"
    got=$(env OMP_NUM_THREADS="$cores" VELMOR_MEMINFO="$work/meminfo" "$@" bash "$source/scripts/jobs" 2>&1)
    [[ $got == "$wanted" ]] || fail "$cores cores, $(tr '\n' ' ' <"$work/meminfo") ${*}: $got jobs instead of $wanted"
}
gib=$(( 1024 * 1024 ))
expect 15 15 "MemFree: 1000 kB\nMemAvailable: $(( 64 * gib )) kB\n"
expect 3 15 "MemFree: $(( 64 * gib )) kB\nMemAvailable: $(( 3 * gib + gib / 2 )) kB\n"
expect 1 15 "MemAvailable: 500000 kB\n"
expect 2 4 "MemFree: $(( 2 * gib )) kB\n"
expect 7 15 "MemAvailable: 500000 kB\n" VELMOR_JOBS=7
env VELMOR_JOBS=many bash "$source/scripts/jobs" >/dev/null 2>&1 && fail "it takes VELMOR_JOBS=many"
exit $failed

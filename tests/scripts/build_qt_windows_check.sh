#!/usr/bin/env bash
# Checks how scripts/build-qt-windows keeps its cache whole, with a stand-in for fetching and building
# Qt (VELMOR_QT_BUILD): of two builds on one empty cache at once, the second waits for the first, and
# both end well with the one tree, built once, beside the cache; a failed build leaves no tree that
# looks whole, and the next one builds it.
#
# Usage: build_qt_windows_check.sh <source folder>
# Needs qt6-base-dev, whose version keys the cache.
set -uo pipefail

source=${1:?usage: build_qt_windows_check.sh <source folder>}
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-qt-cache.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
failed=0
fail() { printf 'build_qt_windows_check: FAILED: %s\n' "$*"; failed=1; }

# The stand-in notes where it builds, then waits until told how to end (the status in $work/go).
stub=$work/build-qt
cat >"$stub" <<STUB
#!/usr/bin/env bash
echo "\$1" >>"$work/builds"
until [[ -s $work/go ]]; do sleep 0.05; done
mkdir -p "\$1/bin" && echo qt >"\$1/bin/qmake"
exit "\$(cat "$work/go")"
STUB
chmod +x "$stub"
builds() { [[ -f $work/builds ]] && wc -l <"$work/builds" || echo 0; }

# start_build NAME CACHE: a build in the background, its output in $work/NAME.out and .err.
start_build() {
    VELMOR_QT_CACHE=$2 VELMOR_QT_BUILD=$stub bash "$source/scripts/build-qt-windows" \
        >"$work/$1.out" 2>"$work/$1.err" &
}
# whole_tree PREFIX CACHE: the cache holds the tree PREFIX, whole, and nothing of a build but its lock.
whole_tree() {
    local prefix=$1 cache=$2
    [[ -f $prefix/.complete && -f $prefix/bin/qmake ]] || fail "the tree $prefix is not whole: $(ls -A "$prefix" 2>&1)"
    local left='' entry
    for entry in "$cache"/* "$cache"/.[!.]*; do
        [[ -e $entry || -L $entry ]] || continue
        entry=${entry##*/}
        [[ $entry == "${prefix##*/}" || $entry == build-qt-windows.lock ]] || left+="$entry "
    done
    [[ -z $left ]] || fail "the build left behind in the cache: $left"
}

cache=$work/two/cache
start_build first "$cache"
first=$!
until (( $(builds) > 0 )); do
    kill -0 $first 2>/dev/null || { fail "the first build ended before it built: $(cat "$work/first.err")"; exit 1; }
    sleep 0.05
done
start_build second "$cache"
second=$!
until grep -q 'waiting for the other build' "$work/second.err"; do
    if (( $(builds) > 1 )) || ! kill -0 $second 2>/dev/null; then
        fail "the second build did not wait for the first: $(cat "$work/second.err")"
        break
    fi
    sleep 0.05
done
echo 0 >"$work/go"
wait $first || fail "the first build failed: $(cat "$work/first.err")"
wait $second || fail "the second build failed: $(cat "$work/second.err")"
prefix=$(tail -n 1 "$work/first.out")
[[ $(tail -n 1 "$work/second.out") == "$prefix" ]] || fail "the builds name two trees: $prefix, $(tail -n 1 "$work/second.out")"
[[ $(builds) == 1 ]] || fail "Qt was built $(builds) times: $(cat "$work/builds")"
[[ $(head -n 1 "$work/builds") == "$cache"/* ]] || fail "it builds outside the cache's folder: $(head -n 1 "$work/builds")"
whole_tree "$prefix" "$cache"

cache=$work/failed/cache
rm -f "$work/builds"
echo 1 >"$work/go"
start_build failed "$cache"
wait $! && fail "a failed build ends well"
grep -q 'the build failed' "$work/failed.err" || fail "a failed build does not say so: $(cat "$work/failed.err")"
ls -d "$cache"/qt-*/.complete >/dev/null 2>&1 && fail "a failed build leaves a tree that looks whole"
echo 0 >"$work/go"
start_build again "$cache"
wait $! || fail "the build after a failed one fails: $(cat "$work/again.err")"
whole_tree "$(tail -n 1 "$work/again.out")" "$cache"
exit $failed

#!/usr/bin/env bash
# Checks scripts/install-deps: what each purpose installs (scripts/run asks for building and running,
# which need none of the tests' packages), and that it waits for another apt instead of failing, for
# dpkg's lock and for the lock of the package lists, and says so. The waits run the real apt-get on a
# scratch copy of apt's state (APT_CONFIG), so nothing of the machine's own is touched, with cmake made
# to look missing.
#
# Usage: install_deps_check.sh <source folder>
# The waits need root, as apt does (exit 77 without); python3 holds apt's locks (fcntl, as apt takes them).
set -uo pipefail

source=${1:?usage: install_deps_check.sh <source folder>}
install_deps=$source/scripts/install-deps
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-install-deps.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
failed=0
fail() { printf 'install_deps_check: FAILED: %s\n' "$*"; failed=1; }

list() { bash "$install_deps" --list "$1" || fail "--list $1 fails"; }
# The purpose scripts/run asks for, in a copy of it among stand-ins.
clone=$work/clone
mkdir -p "$clone/scripts" "$clone/build/bin"
cp "$source/scripts/run" "$clone/scripts/"
printf '%s\n' 'echo "$*" >"$(dirname "$0")/../purpose"' >"$clone/scripts/install-deps"
: >"$clone/scripts/build"
printf '#!/bin/sh\n' >"$clone/build/bin/velmor-gui"
chmod +x "$clone/build/bin/velmor-gui"
bash "$clone/scripts/run" || fail "scripts/run fails among stand-ins"
run_purpose=$(cat "$clone/purpose" 2>/dev/null)
[[ -n $run_purpose ]] || run_purpose="test"   # what install-deps takes without one
run=$(list "$run_purpose") test=$(list test) qt_windows=$(list qt-windows) windows=$(list windows)
# Only the checks use these: other terminals, wine, mingw, the accessibility bus, lintian, a display.
for p in lxterminal xfce4-terminal gnome-terminal konsole mate-terminal terminator kitty alacritty \
         wine64 fonts-wine g++-mingw-w64-x86-64-posix at-spi2-core python3-pyatspi lintian \
         xvfb xdotool imagemagick libbenchmark-dev ninja-build; do
    grep -qx -- "$p" <<<"$run" && fail "scripts/run installs $p, which only the checks need"
done
for p in build-essential cmake qt6-base-dev xterm; do
    grep -qx -- "$p" <<<"$run" || fail "scripts/run does not install $p"
done
# subset A B NAME...: every package of A is in B.
subset() {
    local p
    while read -r p; do
        grep -qx -- "$p" <<<"$2" || fail "$3 lacks $p"
    done <<<"$1"
}
subset "$run" "$test" "test (of run's packages)"
subset "$test" "$windows" "windows (of test's packages)"
subset "$qt_windows" "$windows" "windows (of qt-windows' packages)"
bash "$install_deps" no-such-purpose >/dev/null 2>&1; [[ $? == 2 ]] || fail "an unknown purpose is not a usage error"
(( failed == 0 )) || exit 1

if [[ $(id -u) != 0 ]]; then
    echo "install_deps_check: the waits for apt's locks run apt as root: not checked as $(id -un)"
    exit 77
fi

# A scratch apt: the machine's installed packages, no sources and no settings of its own.
apt=$work/apt
mkdir -p "$apt"/{dpkg/updates,state/lists/partial,cache/archives/partial,log,parts,sources.list.d} "$work/bin"
cp /var/lib/dpkg/status "$apt/dpkg/status"
: >"$apt/sources.list"
cat >"$apt/apt.conf" <<CONF
Dir::State "$apt/state/";
Dir::State::status "$apt/dpkg/status";
Dir::Cache "$apt/cache/";
Dir::Log "$apt/log/";
Dir::Etc::sourcelist "$apt/sources.list";
Dir::Etc::sourceparts "$apt/sources.list.d/";
Dir::Etc::parts "$apt/parts/";
CONF
dpkg_query=$(command -v dpkg-query)
cat >"$work/bin/dpkg-query" <<STUB
#!/bin/sh
"$dpkg_query" "\$@" | grep -v '^cmake '
STUB
chmod +x "$work/bin/dpkg-query"
grep -qx 'cmake install ok installed' <("$dpkg_query" -W -f='${Package} ${Status}\n' cmake) ||
    { fail "cmake is not installed here (scripts/install-deps run installs it)"; exit 1; }

# hold_lock FILE: takes apt's lock on FILE, in a process that keeps it until release_lock.
hold_lock() {
    coproc holder { exec python3 -c 'import fcntl, sys
lock = open(sys.argv[1], "w")
fcntl.lockf(lock, fcntl.LOCK_EX)
print("held", flush=True)
sys.stdin.read()' "$1"; }
    local answer
    read -r -u "${holder[0]}" answer && [[ $answer == held ]]
}
release_lock() {
    # shellcheck disable=SC2154  # bash sets holder_PID for the coprocess
    local pid=$holder_PID
    eval "exec ${holder[1]}>&-"
    wait "$pid"
}

# check_wait NAME LOCK WORDS: while LOCK is held, install-deps run waits and says WORDS; it ends well
# once the lock is free.
check_wait() {
    local name=$1 lock=$2 words=$3 log=$work/$1.log
    hold_lock "$lock" || { fail "$name: cannot hold $lock"; return; }
    PATH=$work/bin:$PATH APT_CONFIG=$apt/apt.conf LC_ALL=C bash "$install_deps" run >"$log" 2>&1 &
    local pid=$!
    until grep -q -- "$words" "$log"; do
        if ! kill -0 $pid 2>/dev/null; then
            grep -q -- "$words" "$log" && break
            wait $pid
            fail "$name: install-deps ended (status $?) while $lock was held instead of waiting: $(cat "$log")"
            release_lock
            return
        fi
        sleep 0.1
    done
    release_lock
    wait $pid || fail "$name: install-deps failed once $lock was free: $(cat "$log")"
    grep -q 'cmake is already the newest version' "$log" || fail "$name: apt did not install cmake: $(cat "$log")"
}
check_wait "dpkg's lock" "$apt/dpkg/lock-frontend" "Waiting for cache lock: Could not get lock $apt/dpkg/lock-frontend"
check_wait "the package lists' lock" "$apt/state/lists/lock" "install-deps: waiting for another apt to end"

# Without root and without sudo it says what to do instead of failing in apt. A copy of it, as the
# clone may be closed to other users.
mkdir "$work/no-sudo"
for tool in bash grep id; do ln -s "$(command -v "$tool")" "$work/no-sudo/$tool"; done
ln -s "$work/bin/dpkg-query" "$work/no-sudo/dpkg-query"
cp "$install_deps" "$work/install-deps"
chmod -R go+rX "$work"
setpriv --reuid=nobody --regid=nogroup --clear-groups env PATH="$work/no-sudo" bash "$work/install-deps" run \
    >"$work/no-sudo.log" 2>&1 && fail "without root and sudo it ends well"
grep -q 'apt must run as root, and there is no sudo here' "$work/no-sudo.log" ||
    fail "without root and sudo it does not say it must run as root: $(cat "$work/no-sudo.log")"
exit $failed

#!/usr/bin/env bash
# The program killed (SIGKILL: a crash, the session's end) just after a click, while the real xterm
# starts: xterm writes its warning about a font into the error output that only the dead program read,
# and must run on, start velmor-hold and the tool all the same. Then a start whose terminal never began
# leaves its marker behind with the killed program: the next start removes it.
#
# Usage: killed_program_check.sh <launch_driver>
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail
name=killed_program_check
driver=$(realpath -- "${1:?usage: killed_program_check.sh <launch_driver>}")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

for tool in Xvfb xterm xdotool; do
    command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps"; exit 1; }
done
work=$(realpath -- "$(mktemp -d "${TMPDIR:-/tmp}/velmor-killed.XXXXXX")") || exit 1
record=$work/record
trap cleanup EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

mkdir "$work/tool" "$work/bin"
cp -- "$(dirname "$driver")/velmor13f.exe" "$(dirname "$driver")/velmor-hold" "$work/tool/" ||
    fail "no stand-in or velmor-hold beside $driver"
start_display
export LANG=C.UTF-8 VELMOR_STANDIN_RECORD=$record
# xterm as the terminal, held back until the program is dead: the terminal is started by the program,
# and only the real xterm runs after the wait, with the descriptors and signals it was started with.
real_xterm=$(command -v xterm)
cat >"$work/bin/xterm" <<SCRIPT
#!/bin/sh
while [ ! -e "$work/go" ]; do sleep 0.05; done
exec "$real_xterm" "\$@"
SCRIPT
chmod +x "$work/bin/xterm"
ln -s -- "$work/bin/xterm" "$work/bin/x-terminal-emulator"
export PATH=$work/bin:$PATH
# A font that no X server has: xterm says so on its error output as it starts.
printf 'XTerm*font: velmor-no-such-font\n' >"$work/xresources"
export XENVIRONMENT=$work/xresources

step='xterm warns on its error output'
"$real_xterm" -e true 2>"$work/warning.txt"
grep -F 'cannot load font' "$work/warning.txt" >/dev/null ||
    fail "xterm gave no warning to write: \"$(cat "$work/warning.txt")\""

markers() { find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'velmor-hold-*' -printf '%f\n' | sort; }
# start_and_kill IMAGE: a click in a program that is then killed at once; driver holds its process id.
start_and_kill() {
    : >"$work/driver.out"
    "$driver" --stay "$1" "$work/tool" >"$work/driver.out" 2>"$work/driver.log" &
    driver_pid=$!
    said_started() { grep -x started "$work/driver.out" >/dev/null; }
    poll 30 said_started || fail "the start was not made: $(cat "$work/driver.log")"
    kill -KILL "$driver_pid"
    wait "$driver_pid" 2>/dev/null
}

step='the program killed while xterm starts'
image="$work/disc one.iso"
: >"$image"
start_and_kill "$image"
[[ -n $(markers) ]] || fail "no start marker was made"
: >"$work/go"
poll 60 record_blocks 1 || fail "the tool did not run: xterm ended with the program"
block "$image" T S g >"$work/expected"
check_record "the start of a killed program"
gone() { [[ -z $(markers) ]]; }
poll 30 gone || fail "velmor-hold did not remove its marker: $(markers)"
say "xterm ran on after the program's end, and the tool got its words"
stop_ours

step='a marker left by a killed program'
rm -f -- "$work/go"
start_and_kill "$image"
left=$(markers)
[[ -n $left ]] || fail "no start marker was made"
# Its terminal never begins.
stop_ours
[[ $(markers) == "$left" ]] || fail "the marker went without anyone to remove it"
: >"$work/go"
start_and_kill "$image"
grep -qxF "$left" <<<"$(markers)" && fail "the next start left the killed program's marker $left"
say "the next start removed the marker $left of a killed program"

#!/usr/bin/env bash
# A real run of the tool's start in one terminal emulator: the terminal is x-terminal-emulator, the
# image name is hostile, and the stand-in's record must show every argument whole. Then the window
# must stay open after the tool has ended, until Enter is pressed.
#
# Usage: terminal_check.sh <launch_driver> <terminal> [screenshot.png]
set -uo pipefail
name=terminal_check
driver=$(realpath -- "${1:?usage: terminal_check.sh <launch_driver> <terminal> [screenshot.png]}")
terminal=${2:?usage: terminal_check.sh <launch_driver> <terminal> [screenshot.png]}
shot=$(realpath -m -- "${3:-$PWD/terminal_check-$terminal.png}")
source "$(dirname "$0")/lib.sh"
name="terminal_check $terminal"
rm -f -- "${shot%.png}-failed.png"

for tool in Xvfb xdotool import compare; do
    command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps"; exit 1; }
done
work=$(realpath -- "$(mktemp -d "${TMPDIR:-/tmp}/velmor-terminal.XXXXXX")") || exit 1
record=$work/record
trap cleanup EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

start_display
# Before the bus: gnome-terminal's server, which the bus starts, refuses a locale that is not UTF-8.
export LANG=C.UTF-8 VELMOR_STANDIN_RECORD=$record
start_session_bus
use_terminal "$terminal"
say "display $DISPLAY, x-terminal-emulator is $(command -v "$terminal")"

step='1: start the tool on a hostile image name'
image="$work/My \"Disc\" & \$(touch pwned) 'q' \`id\` Größe 日本.iso"
: >"$image"
before=$(all_windows)
(cd "$work" && "$driver" "$image") >"$work/driver.log" 2>&1 || fail "the start failed"
poll 30 record_blocks 1 || fail "the tool was not started within 30 s"
block "$image" T S g >"$work/expected"
check_record "$terminal"
[[ ! -e $work/pwned && ! -e pwned ]] || fail "a shell ran a part of the image name"
say "step $step ok"

step='2: the terminal shows the tool, which waits for Enter'
find_window() { window=$(new_window "$before"); }
poll 15 find_window || fail "no terminal window was shown"
say "terminal window $window \"$(xdotool getwindowname "$window" 2>/dev/null)\""
# The window must be this terminal's own, not one of another terminal found instead.
own=${terminal%.wrapper}
xdotool search --class "^$own\$" 2>/dev/null | grep -qx "$window" || fail "the window shown is not one of $own's"
press_enter_in "$window"
poll 10 tool_ended || fail "the tool did not end on Enter"
say "step $step ok"

step='3: after the tool, the window stays with its exit status'
sleep 1
all_windows | grep -qx "$window" || fail "the window closed when the tool ended"
screenshot "$shot"
say "step $step ok: screenshot $shot"

step='4: Enter closes it'
press_enter_in "$window"
poll 10 window_gone "$window" || fail "the window is still open after Enter"
say "step $step ok"
say "all steps passed"

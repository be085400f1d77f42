#!/usr/bin/env bash
# A terminal that fails before the tool ran says why only on its error output: the program must show
# it in a message box and run on. A terminal that fails after velmor-hold has begun in it (its window
# said how the tool ended) must not be reported.
#
# Usage: terminal_failure_check.sh <velmor-gui> [screenshot.png]
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail
name=terminal_failure_check
gui=$(realpath -- "${1:?usage: terminal_failure_check.sh <velmor-gui> [screenshot.png]}")
shot=$(realpath -m -- "${2:-$PWD/terminal_failure_check.png}")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
rm -f -- "${shot%.png}-failed.png"

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps"; exit 1; }
done
work=$(realpath -- "$(mktemp -d "${TMPDIR:-/tmp}/velmor-terminal-failure.XXXXXX")") || exit 1
record=$work/record
trap cleanup EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

start_display
export VELMOR_STANDIN_RECORD=$record
# Two stand-ins for gnome-terminal, whose row runs the words after "--": one runs them and then fails,
# one fails at once with the words a gnome-terminal without a session bus says.
mkdir -p "$work/runs" "$work/fails" "$work/bin"
cat >"$work/runs/gnome-terminal" <<SCRIPT
#!/bin/sh
shift
"\$@" </dev/null >/dev/null 2>&1
echo ended >"$work/runs/ended"
exit 1
SCRIPT
cat >"$work/fails/gnome-terminal" <<'SCRIPT'
#!/bin/sh
echo "# Error constructing proxy for org.gnome.Terminal:/org/gnome/Terminal/Factory0: Cannot autolaunch D-Bus without X11" >&2
exit 1
SCRIPT
chmod +x "$work/runs/gnome-terminal" "$work/fails/gnome-terminal"
export PATH=$work/bin:$PATH
terminal_is() { ln -sfn -- "$work/$1/gnome-terminal" "$work/bin/x-terminal-emulator"; }

step='1: the program with an image'
image="$work/disc.iso"
: >"$image"
# Its own temporary folder, where velmor-hold's start is marked.
mkdir "$work/tmp"
(cd "$work" && TMPDIR=$work/tmp exec "$gui" "$image") >"$work/gui.log" 2>&1 &
gui_pid=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --pid "$gui_pid" --name "^${title//./\\.}\$" | head -n1)
[[ -n $main ]] || fail "no window \"$title\" was shown within 20 s"
check_main_window "$main"
say "step $step ok"

step='2: a terminal that fails after the tool ran is not reported'
terminal_is runs
click_on "$main" $((cx + 72)) $((cy + 164)) '"3 GB Image"'
poll 30 record_blocks 1 || fail "the tool did not run in the terminal"
ended() { [[ -f $work/runs/ended ]]; }
poll 30 ended || fail "the terminal did not end"
say "step $step ok"

step='3: a terminal that fails before is reported with its words'
terminal_is fails
before=$(gui_windows)
click_on "$main" $((cx + 72)) $((cy + 164)) '"3 GB Image"'
expect_message_box "$before"
screenshot "$shot"
reports=$(grep -c '^velmor-gui: The terminal for the tool' "$work/gui.log")
((reports == 1)) || fail "$reports reports of a failed terminal, not one: $(cat "$work/gui.log")"
grep -qF 'ended with exit status 1 before the tool started:' "$work/gui.log" || fail "the report does not say how it ended"
grep -qF 'Cannot autolaunch D-Bus' "$work/gui.log" || fail "the report does not give the terminal's words"
record_blocks 2 && fail "the tool ran"
dismiss_message_box
left=$(ls -A "$work/tmp")
[[ -z $left ]] || fail "files of the starts are left behind: $left"
say "step $step ok: screenshot $shot"
kill "$gui_pid"
say "all steps passed"

#!/usr/bin/env bash
# A terminal that fails before the tool ran says why only on its error output: the program must show
# it in a message box and run on. A terminal that fails after velmor-hold has begun in it (its window
# said how the tool ended) must not be reported. The file that tells the two apart lies in the user's
# runtime folder and is gone after every end: the terminal's, killed or ending well without running
# anything, and the program's own while a terminal is still starting. Where none can be made, nothing
# is started and the box says why.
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
# Stand-ins for gnome-terminal, whose row runs the words after "--" (its title comes before): one runs them and then fails, one
# fails at once with the words a gnome-terminal without a session bus says, one is killed at once, one
# ends well without running anything (as gnome-terminal does once it has handed the command to its
# server), and one waits to be let go. And one for xterm, which runs the command itself, that ends well
# without running it.
mkdir -p "$work/runs" "$work/fails" "$work/killed" "$work/handsoff" "$work/slow" "$work/noxterm" "$work/bin"
cat >"$work/runs/gnome-terminal" <<SCRIPT
#!/bin/sh
while [ "\$1" != -- ]; do shift; done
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
cat >"$work/killed/gnome-terminal" <<'SCRIPT'
#!/bin/sh
kill -KILL $$
SCRIPT
cat >"$work/handsoff/gnome-terminal" <<SCRIPT
#!/bin/sh
echo ended >"$work/handsoff/ended"
SCRIPT
cat >"$work/slow/gnome-terminal" <<SCRIPT
#!/bin/sh
: >"$work/slow/began"
until [ -e "$work/slow/go" ]; do sleep 0.1; done
exit 1
SCRIPT
cat >"$work/noxterm/xterm" <<SCRIPT
#!/bin/sh
echo ended >"$work/noxterm/ended"
SCRIPT
chmod +x "$work"/{runs,fails,killed,handsoff,slow}/gnome-terminal "$work/noxterm/xterm"
export PATH=$work/bin:$PATH
terminal_is() { ln -sfn -- "$work/$1/${2:-gnome-terminal}" "$work/bin/x-terminal-emulator"; }

# start_gui LOG [VARIABLE=VALUE...]: the program on the image, with these variables, its output in LOG.
start_gui() {
    local log=$1
    shift
    (cd "$work" && exec env "$@" "$gui" "$image") >"$log" 2>&1 &
    gui_pid=$!
    main=$(timeout 20 xdotool search --sync --onlyvisible --pid "$gui_pid" --name "^${title//./\\.}\$" | sed -n 1p)
    [[ -n $main ]] || fail "no window \"$title\" was shown within 20 s"
    check_main_window "$main"
}
# Where velmor-hold's start is marked: the runtime folder that start_display made, the user's alone.
markers() { find "$XDG_RUNTIME_DIR" -name 'velmor-hold-*' 2>/dev/null; }
no_markers() { [[ -z $(markers) ]]; }
reports() { grep -c '^velmor-gui: The terminal for the tool' "$work/gui.log"; }
click_3gb() { click_on "$main" $((cx + 72)) $((cy + 164)) '"3 GB Image"'; }

step='1: the program with an image'
image="$work/disc.iso"
: >"$image"
mkdir "$work/tmp"
start_gui "$work/gui.log" TMPDIR="$work/tmp"
say "step $step ok"

step='2: a terminal that fails after the tool ran is not reported'
terminal_is runs
click_3gb
poll 30 record_blocks 1 || fail "the tool did not run in the terminal"
ended() { [[ -f $work/runs/ended ]]; }
poll 30 ended || fail "the terminal did not end"
poll 10 no_markers || fail "the marker is left behind: $(markers)"
say "step $step ok"

step='3: a terminal that fails before is reported with its words'
terminal_is fails
before=$(gui_windows)
click_3gb
expect_message_box "$before"
screenshot "$shot"
(($(reports) == 1)) || fail "$(reports) reports of a failed terminal, not one: $(cat "$work/gui.log")"
grep -qF 'ended with exit status 1 before the tool started:' "$work/gui.log" || fail "the report does not say how it ended"
grep -qF 'Cannot autolaunch D-Bus' "$work/gui.log" || fail "the report does not give the terminal's words"
record_blocks 2 && fail "the tool ran"
dismiss_message_box
no_markers || fail "the marker is left behind: $(markers)"
say "step $step ok: screenshot $shot"

step='4: a terminal killed during its start is reported and leaves nothing'
terminal_is killed
before=$(gui_windows)
click_3gb
expect_message_box "$before"
grep -qF 'was ended by signal 9 before the tool started:' "$work/gui.log" || fail "the report does not say how it ended"
dismiss_message_box
no_markers || fail "the marker is left behind: $(markers)"
say "step $step ok"

step='5: a terminal that ends well without running anything leaves nothing, unreported'
terminal_is handsoff
click_3gb
handed() { [[ -f $work/handsoff/ended ]]; }
poll 30 handed || fail "the terminal did not run"
poll 10 no_markers || fail "the marker is left behind: $(markers)"
say "step $step ok"

step='5b: a terminal that runs the command itself and ends well without it is reported'
terminal_is noxterm xterm
before=$(gui_windows)
click_3gb
expect_message_box "$before"
grep -qF 'ended with exit status 0 before the tool started:' "$work/gui.log" || fail "the report does not say how it ended"
dismiss_message_box
no_markers || fail "the marker is left behind: $(markers)"
say "step $step ok"

step='6: the program ends while its terminal is still starting, and leaves nothing'
terminal_is slow
click_3gb
slow_began() { [[ -f $work/slow/began ]]; }
poll 30 slow_began || fail "the terminal did not start"
[[ -n $(markers) ]] || fail "no marker while the terminal starts"
open_menu "$main" $((cx + 20)) $((wy + menu_h / 2)) 'the menu "Datei"'
geometry_of "$popup"
click_on "$popup" $((X + WIDTH / 2)) $((Y + HEIGHT * 3 / 4)) 'the item "Beenden"'
expect_clean_end 15 '"Beenden"'
no_markers || fail "the marker is left behind: $(markers)"
: >"$work/slow/go"
# Three terminals failed before the tool started (steps 3, 4 and 5b); the others were not reported.
(($(reports) == 3)) || fail "$(reports) reports of a failed terminal, not three: $(cat "$work/gui.log")"
say "step $step ok"

step='7: no marker can be made: nothing starts, and the box says why'
terminal_is runs
rm -f -- "$work/runs/ended"
start_gui "$work/gui-no-marker.log" -u XDG_RUNTIME_DIR TMPDIR=/sys
before=$(gui_windows)
click_3gb
expect_message_box "$before"
grep -qF "No file can be made in /sys/velmor-gui-$(id -u) to tell whether the terminal started the tool" \
    "$work/gui-no-marker.log" || fail "the report does not say why: $(cat "$work/gui-no-marker.log")"
dismiss_message_box
ended && fail "the terminal was started"
record_blocks 2 && fail "the tool ran"
kill "$gui_pid"
say "step $step ok"
say "all steps passed"

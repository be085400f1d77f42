#!/usr/bin/env bash
# Runs the real program on a private X display with HOME and XDG_CONFIG_HOME at an empty folder, opens
# the open dialog, closes it and ends the program with Ctrl+Q. The program keeps no settings, so the
# folder then holds at most Qt's QtProject.conf with its FileDialog group alone: Qt 6.4's file dialog
# writes it whenever it is destroyed, and has no way to be kept from it.
#
# Usage: settings_check.sh <velmor-gui> [screenshot.png]
# Needs Xvfb, xdotool and ImageMagick (scripts/install-deps).
set -uo pipefail

readonly dialog_title='Datei öffnen'
# How the title's ö reaches xdotool's pattern depends on the program's locale; it is compared exactly once found.
readonly dialog_pattern='^Datei .+ffnen$'

gui=${1:?usage: settings_check.sh <velmor-gui> [screenshot.png]}
gui=$(realpath -- "$gui")
shot=$(realpath -m -- "${2:-$PWD/settings_check.png}")
step=setup
name=settings_check
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"
rm -f -- "${shot%.png}-failed.png"

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps"; exit 1; }
done
[[ -x $gui ]] || { say "no program at $gui"; exit 1; }

trap cleanup EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

work=$(realpath -- "$(mktemp -d "${TMPDIR:-/tmp}/velmor-settings.XXXXXX")") || exit 1
start_display
home=$work/home
mkdir -m 700 "$home"

step='1: start the program'
# Whatever the program or Qt writes for the user, data and cache included, lands in the empty folder.
HOME=$home XDG_CONFIG_HOME=$home "$gui" >"$work/gui.log" 2>&1 &
gui_pid=$!
wait_for_main_window 20 "$title"

step='2: open the dialog and close it'
choose_open_in_menu
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "$dialog_pattern" | sed -n 1p)
[[ -n $dialog ]] || fail "no dialog \"$dialog_title\" was shown within 10 s"
dialog_has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$dialog" ]]; }
poll 5 dialog_has_focus || fail "the dialog did not take the keyboard focus"
xdotool key Escape || fail "cannot press Esc in the dialog"
dialog_closed() { ! xdotool search --onlyvisible --name "$dialog_pattern" >/dev/null; }
poll 10 dialog_closed || fail "the dialog did not close on Esc"

step='3: end the program'
# Without a window manager a click is what gives the window the keyboard back.
click_on "$main" $((cx + 200)) $((cy + 196)) 'the status bar'
xdotool key ctrl+q || fail "cannot press Ctrl+Q"
expect_clean_end 10 'Ctrl+Q'

step='4: what is left in the empty folder'
left=$(cd "$home" && find . -mindepth 1 | sort)
[[ -z $left || $left == ./QtProject.conf ]] || fail "the program left more than Qt's dialog state: $left"
if [[ -n $left ]]; then
    groups=$(grep '^\[' "$home/QtProject.conf")
    [[ $groups == '[FileDialog]' ]] || fail "QtProject.conf holds more than Qt's file dialog: $(cat "$home/QtProject.conf")"
    say "Qt's file dialog kept its state in QtProject.conf, as it does in every Qt program"
fi
say 'all checks passed'

#!/usr/bin/env bash
# Drives the real program on a private X display with the mouse and the keyboard, as a user would:
# open an image through the file dialog, start the tool with both buttons, switch to English, open the
# credits window, quit.
#
# Usage: e2e_check.sh <velmor-gui> [screenshot.png]
# Needs Xvfb, xdotool, ImageMagick and, for the tool's window, xterm (scripts/install-deps).
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail

readonly dialog_title='Datei öffnen'
# How the title's ö reaches xdotool's pattern depends on the program's locale; it is compared exactly once found.
readonly dialog_pattern='^Datei .+ffnen$'

gui=${1:?usage: e2e_check.sh <velmor-gui> [screenshot.png]}
gui=$(realpath -- "$gui")
shot=$(realpath -m -- "${2:-$PWD/e2e_check.png}")
step=setup
name=e2e_check
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
rm -f -- "${shot%.png}-failed.png"

for tool in Xvfb xdotool import compare; do
    command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps"; exit 1; }
done
[[ -x $gui ]] || { say "no program at $gui"; exit 1; }

trap cleanup EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

work=$(realpath -- "$(mktemp -d "${TMPDIR:-/tmp}/velmor-e2e.XXXXXX")") || exit 1
record=$work/record
start_display
# The tool's terminal is xterm here, whichever x-terminal-emulator the machine has; it opens at the
# screen's corner, clear of the main window.
use_terminal xterm
say "display $DISPLAY"

menus_closed() { [[ $(program_windows) == "$main" ]]; }
# menu_keys KEY...: F10 opens "Datei" (or "File") at its first item, and the KEYs go on from there: the
# keyboard finds a menu by its place, whatever width its caption takes in the font at hand.
menu_keys() {
    local before
    before=$(program_windows)
    # Without a window manager a click is what gives a window the keyboard: on the menu bar past its menus.
    click_on "$main" $((cx + 360)) $((wy + menu_h / 2)) 'the menu bar past its menus'
    xdotool key F10 || fail "cannot press F10"
    poll 5 new_window_since "$before" || fail "no menu opened on F10"
    xdotool key "$@" || fail "cannot press $*"
}

step='1: start the program'
VELMOR_STANDIN_RECORD=$record "$gui" >"$work/gui.log" 2>&1 &
gui_pid=$!
wait_for_main_window 20 "$title"
say "step $step ok: window $main, menu bar $menu_h px, client area at $cx,$cy"

step='2: make the image'
make_sparse_image "My Disc & \$(echo x) 'q'.iso"
say "step $step ok: $image"

step='3: choose the image in the file dialog'
crop frame_before $((cx + 8)) $((cy + 8)) 273 81 # Frame1: 120, 120, 4095 x 1215 twips
choose_open_in_menu
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "$dialog_pattern" | sed -n 1p)
[[ -n $dialog ]] || fail "no dialog \"$dialog_title\" was shown within 10 s"
shown=$(xdotool getwindowname "$dialog")
[[ $shown == "$dialog_title" ]] || fail "the dialog's title is \"$shown\", not \"$dialog_title\""
dialog_has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$dialog" ]]; }
poll 5 dialog_has_focus || fail "the dialog did not take the keyboard focus"
xdotool type --delay 15 "$image" || fail "cannot type into the dialog"
xdotool key Return || fail "cannot press Enter in the dialog"
dialog_closed() { ! xdotool search --onlyvisible --name "$dialog_pattern" >/dev/null; }
poll 10 dialog_closed || fail "the dialog did not accept the typed path"
poll 5 differs_from frame_before $((cx + 8)) $((cy + 8)) 273 81 || fail "the name and size labels did not change"
say "step $step ok"

step='4: tick option T and press "3 GB Image"'
click_on "$main" $((cx + 16)) $((cy + 112)) 'Check1' # 120, 1560, 255 x 255 twips
click_on "$main" $((cx + 72)) $((cy + 164)) '"3 GB Image"' # 120, 2280, 1935 x 375 twips
block "$image" T g >"$work/expected"
poll 15 record_blocks 1 || fail "the tool was not started within 15 s"
check_record '"3 GB Image"'
say "step $step ok"

step='5: press "1,4 GB Image" while the first console is open: asked first, then started once more'
press_asking $((cx + 208)) $((cy + 164)) '"1,4 GB Image"' alt+s # 2160, 2280, 1935 x 375 twips
block "$image" T f >>"$work/expected"
poll 15 record_blocks 2 || fail "the tool was not started a second time within 15 s"
check_record '"1,4 GB Image"'
say "step $step ok"

step='6: switch to English'
crop menubar_before "$cx" "$wy" 368 "$menu_h"
# Right opens "Einstellungen" at "Sprache", Right again "Sprache" at "English".
menu_keys Right Right Return
poll 5 menus_closed || fail "the menus did not close after Enter on \"English\""
poll 5 differs_from menubar_before "$cx" "$wy" 368 "$menu_h" || fail "the menu bar still shows the German captions"
running "$gui_pid" || fail "the program is no longer running"
say "step $step ok"

step='7: open "Info" > "Credits"'
# Left from the first menu goes round to the last, "Info", at "Credits".
menu_keys Left Return
greets=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$gui_pid" --name '^Greetings$' | sed -n 1p)
[[ -n $greets ]] || fail "no window \"Greetings\" was shown within 10 s"
geometry_of "$greets"
((WIDTH == 472 && HEIGHT == 648)) || fail "the credits window is ${WIDTH}x$HEIGHT; expected 472x648" # 7080 x 9720 twips
# With no window manager it opens at the screen's corner, over the main window: move it aside.
xdotool windowmove "$greets" 800 0 || fail "cannot move the credits window"
crop settled 0 0 1280 1024
cp -- "$work/settled.png" "$shot" || fail "cannot write the screenshot $shot"
xdotool search --all --onlyvisible --pid "$gui_pid" --name "^${title//./\\.}\$" >/dev/null ||
    fail "the program runs, but its window \"$title\" is no longer shown"
say "step $step ok: screenshot $shot"

step='8: quit with "File" > "Close": both windows at once'
menu_keys Down Return
# Both windows go at once with the program.
expect_clean_end 10 '"Close"'
check_record 'after the end'
say "step $step ok"

step='9: start with images on the command line: the first is the chosen image; Return presses the focused button, Ctrl+Q ends'
other="$work/Disc Images/other.gcm"
: >"$other" || fail "cannot make $other"
VELMOR_STANDIN_RECORD=$record "$gui" "$image" "$other" >"$work/gui.log" 2>&1 &
gui_pid=$!
wait_for_main_window 20 "$title"
# Without a window manager a click is what gives a window the keyboard: one on the status bar, which
# takes no focus. The focus starts on the logo; Tab takes it to "3 GB Image".
click_on "$main" $((cx + 200)) $((cy + 196)) 'the status bar'
xdotool key Tab Return || fail "cannot press Tab and Enter"
block "$image" g >>"$work/expected"
poll 15 record_blocks 3 || fail "the tool was not started within 15 s of Enter on \"3 GB Image\""
check_record 'an image from the command line'
click_on "$main" $((cx + 200)) $((cy + 196)) 'the status bar'
xdotool key ctrl+q || fail "cannot press Ctrl+Q"
expect_clean_end 10 'Ctrl+Q'
check_record 'after Ctrl+Q'
say "step $step ok"
say "all steps passed"

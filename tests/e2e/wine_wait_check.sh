#!/usr/bin/env bash
# The real program with an ANSI Windows tool on an image whose name needs the short (8.3) form, under a
# wine that is a script: its helper's answer comes only once the check lets it go. A press while the
# answer is awaited leaves the window working (F10 opens the menu), a second press starts nothing, and
# the first press's tool starts once with the short form when the answer comes; Ctrl+Q while wine is
# still asked ends the program at once, and the helper's run with it.
#
# Usage: wine_wait_check.sh <velmor-gui> <ANSI windows velmor13f.exe> <a windows program> [screenshot.png]
# The Windows program stands as velmor-shortname.exe, which the script wine never runs.
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail
name=wine_wait_check
usage='usage: wine_wait_check.sh <velmor-gui> <ANSI windows tool> <windows program> [screenshot.png]'
gui=$(realpath -- "${1:?$usage}")
ansi_tool=$(realpath -- "${2:?$usage}")
helper=$(realpath -- "${3:?$usage}")
shot=$(realpath -m -- "${4:-$PWD/wine_wait_check.png}")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
rm -f -- "${shot%.png}-failed.png"

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps"; exit 1; }
done
work=$(realpath -- "$(mktemp -d "${TMPDIR:-/tmp}/velmor-wine-wait.XXXXXX")") || exit 1
record=$work/record
trap cleanup EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

start_display
use_terminal xterm
export VELMOR_STANDIN_RECORD=$record

step='setup: the program beside the ANSI tool, and the script wine'
mkdir -p "$work/program" "$work/prefix/dosdevices" || fail "cannot make the folders"
cp -- "$gui" "$(dirname "$gui")/velmor-hold" "$work/program/" || fail "cannot copy the program"
cp -- "$ansi_tool" "$work/program/velmor13f.exe" || fail "cannot put the tool in place"
cp -- "$helper" "$work/program/velmor-shortname.exe" || fail "cannot put the helper in place"
ln -s / "$work/prefix/dosdevices/z:" || fail "cannot make the drive"
export WINEPREFIX=$work/prefix
short='Z:\IMAGE~1.ISO'
cat >"$work/bin/wine" <<SCRIPT
#!/bin/sh
case "\$1" in
*velmor-shortname.exe)
  echo \$\$ >>"$work/helpers"
  printf '%s\\n' "\$2" >>"$work/asked"
  while [ -e "$work/hold" ]; do sleep 0.05; done
  printf '%s\\r\\nsame\\r\\n%s\\r\\nchanged\\r\\n%s\\r\\n' '$short' "\$VELMOR_CHECK_IMAGE" "\$2" ;;
*) printf '%s\\n' "\$*" >>"$work/starts" ;;
esac
SCRIPT
chmod +x "$work/bin/wine" || fail "cannot make the script wine"

lines() { [[ -f $1 ]] && (($(wc -l <"$1") >= $2)); }
helpers_ended() {
    local pid
    while read -r pid; do running "$pid" && return 1; done <"$work/helpers"
    return 0
}
# start_gui IMAGE: the program on IMAGE, chosen on its command line.
start_gui() {
    (cd "$work" && VELMOR_CHECK_IMAGE=$1 exec "$work/program/velmor-gui" "$1") >"$work/gui.log" 2>&1 &
    gui_pid=$!
    wait_for_main_window 20 "$title"
}
# The buttons: 120, 2280 and 2160, 2280 twips, 1935 x 375.
press() { click_on "$main" $((cx + ${1:?} + 64)) $((cy + 152 + 12)) "$2"; }

step='1: wine is asked as the image is chosen'
: >"$work/hold"
image=$work/łódź日本.iso
: >"$image"
start_gui "$image"
poll 20 lines "$work/asked" 1 || fail "wine was not asked when the image was chosen"
say "step $step ok"

step='2: a press before the answer; the window answers meanwhile'
press 8 'the button "3 GB Image"'
before=$(program_windows)
xdotool key F10 || fail "cannot press F10"
poll 5 new_window_since "$before" || fail "no menu opened on F10 while wine's answer was awaited"
screenshot "$shot"
xdotool key Escape Escape || fail "cannot press Esc"
menus_closed() { [[ $(program_windows) == "$main" ]]; }
poll 5 menus_closed || fail "the menu did not close on Esc"
press 144 'the button "1,4 GB Image"'
[[ -f $work/starts ]] && fail "a tool started before wine answered: $(cat "$work/starts")"
say "step $step ok: the menu opened, nothing started"

step='3: the answer comes: one start, with the short form'
rm -f -- "$work/hold"
poll 20 lines "$work/starts" 1 || fail "the tool did not start once wine had answered"
got=$(head -n1 "$work/starts")
[[ $got == *"$short"*" g" ]] || fail "the tool got \"$got\", not the short form and g"
more_starts() { lines "$work/starts" 2; }
poll 3 more_starts && fail "the second press started a tool too: $(cat "$work/starts")"
lines "$work/asked" 2 && fail "the press asked wine once more: $(cat "$work/asked")"
say "step $step ok: $got"

step='4: Ctrl+Q while wine is asked ends the program and the helper'
xdotool key ctrl+q || fail "cannot press Ctrl+Q"
expect_clean_end 10 'Ctrl+Q'
: >"$work/hold"
other=$work/ελληνικά.iso
: >"$other"
start_gui "$other"
poll 20 lines "$work/asked" 2 || fail "wine was not asked when the second image was chosen"
press 8 'the button "3 GB Image"'
xdotool key ctrl+q || fail "cannot press Ctrl+Q"
expect_clean_end 10 'Ctrl+Q while wine was asked'
poll 5 helpers_ended || fail "the helper's run outlived the program"
say "step $step ok"
say "all steps passed"

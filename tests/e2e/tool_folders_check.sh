#!/usr/bin/env bash
# The tool's file and folders, checked by the real program with a real Windows console program as its
# tool (the stand-in built with mingw-w64) and a decoy of it in the user's data folder. A link of the
# tool's name beside the program that leads to nothing, or through a file, is reported with where it
# leads and the system's reason, and the decoy does not run in its place; a tool owned by another account
# (nobody) and a user's data folder of mode 0777 are refused with the owner and the mode of what that
# account could change, and what to do. Each refusal is a message box, and nothing starts.
#
# Usage: tool_folders_check.sh <velmor-gui> <windows velmor13f.exe> [screenshot.png]
# Runs as root, which can give files to nobody, in a TMPDIR that no other account can change (CTest's).
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail
name=tool_folders_check
usage='usage: tool_folders_check.sh <velmor-gui> <windows velmor13f.exe> [shot.png]'
gui_build=$(realpath -- "${1:?$usage}")
windows_tool=$(realpath -- "${2:?$usage}")
shot=$(realpath -m -- "${3:-$PWD/tool_folders_check.png}")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/windows_lib.sh
source "$(dirname "$0")/windows_lib.sh"
rm -f -- "${shot%.png}-failed.png"

for tool in Xvfb xdotool xterm; do
    command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps"; exit 1; }
done
wine=$(command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[[ -x $wine && -x $wineserver ]] || { say "wine is missing: run scripts/install-deps"; exit 1; }
((EUID == 0)) || { say "not run as root: no file can be given to another account"; exit 1; }
id nobody >/dev/null 2>&1 || { say "there is no account nobody"; exit 1; }
work=$(realpath -- "$(mktemp -d "${TMPDIR:-/tmp}/velmor-tool-folders.XXXXXX")") || exit 1
record=$work/record
trap cleanup_wine EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

start_display
# Had the decoy been taken, it would run through wine in a terminal, and write its record.
use_terminal xterm
export WINEPREFIX=$work/wine-prefix WINEDLLOVERRIDES=mscoree,mshtml=
export VELMOR_STANDIN_RECORD=$record
say "display $DISPLAY, user's data folder $XDG_DATA_HOME/velmor-gui"

step='1: the program, and the decoy in the user data folder'
mkdir "$work/program" "$XDG_DATA_HOME/velmor-gui" || fail "cannot make the folders"
cp -- "$gui_build" "$(dirname "$gui_build")"/{velmor-hold,velmor-shortname.exe} "$work/program/" ||
    fail "cannot copy the program"
decoy=$XDG_DATA_HOME/velmor-gui/velmor13f.exe
cp -- "$windows_tool" "$decoy" || fail "cannot put the decoy in place"
chmod 644 -- "$decoy" || fail "cannot make the decoy readable"
tool=$work/program/velmor13f.exe
image=$work/disc.iso
: >"$image"
(cd "$work" && exec "$work/program/velmor-gui" "$image") >"$work/gui.log" 2>&1 &
gui_pid=$!
wait_for_main_window 20 "$title"
say "step $step ok"

box_since() { box=$(comm -13 <(echo "$1") <(gui_windows) | sed -n 1p); [[ -n $box ]]; } # box_since LIST

# expect_refused WHAT LINE...: a click on "3 GB Image" shows a message box that says each LINE (the
# program writes it to its error output too), and no tool runs.
expect_refused() {
    local what=$1 line before from
    shift
    before=$(gui_windows)
    from=$(($(wc -l <"$work/gui.log") + 1))
    click_on "$main" $((cx + 72)) $((cy + 164)) '"3 GB Image"'
    if ! poll 15 box_since "$before"; then
        # A tool that was taken runs through wine, which makes its prefix first.
        poll 240 test -e "$record" && fail "$what: no message box, and a tool ran: $(cat "$record")"
        fail "$what: no message box was shown"
    fi
    expect_message_box "$before"
    for line; do
        grep -qF -- "$line" <<<"$(tail -n +"$from" -- "$work/gui.log")" || fail "$what: the message does not say \"$line\""
    done
    dismiss_message_box
    [[ ! -e $record ]] || fail "$what: a tool ran all the same: $(cat "$record")"
    say "$what: refused"
}

step='2: a link of the tool'"'"'s name beside the program that leads to nothing'
ln -s -- "$work/gone/velmor13f.exe" "$tool" || fail "cannot make the link"
expect_refused 'a link to nothing' "The tool cannot be started:" "$tool" \
    "It is a link to $work/gone/velmor13f.exe, which leads to no file: No such file or directory"
say "step $step ok"

step='3: a link of the tool'"'"'s name that leads through a file'
: >"$work/notes.txt"
ln -sfn -- "$work/notes.txt/velmor13f.exe" "$tool" || fail "cannot make the link"
expect_refused 'a link through a file' "$tool" \
    "It is a link to $work/notes.txt/velmor13f.exe, which leads to no file: Not a directory"
say "step $step ok"

step='4: the tool owned by nobody'
rm -f -- "$tool" || fail "cannot remove the link"
cp -- "$windows_tool" "$tool" || fail "cannot put the tool in place"
chmod 644 -- "$tool" || fail "cannot make the tool readable"
chown nobody -- "$tool" || fail "cannot give the tool to nobody"
expect_refused 'a tool of another account' "$tool" \
    "$tool (owned by nobody, mode 0644) can be changed by another account than yours and root's" \
    "Move the tool into a folder of your own"
say "step $step ok"

step='5: the user data folder of mode 0777, the tool in it root'"'"'s own'
rm -f -- "$tool" || fail "cannot remove the tool"
chmod 0777 -- "$XDG_DATA_HOME/velmor-gui" || fail "cannot open the user's data folder to all"
expect_refused 'a data folder of mode 0777' "$decoy" \
    "$XDG_DATA_HOME/velmor-gui (owned by root, mode 0777) can be changed by another account than yours and root's" \
    "(chmod go-w $XDG_DATA_HOME/velmor-gui)"
say "step $step ok"

screenshot "$shot"
running "$gui_pid" || fail "the program has ended"
kill "$gui_pid" && wait "$gui_pid" 2>/dev/null
say "all steps ok"

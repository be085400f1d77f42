#!/usr/bin/env bash
# The real program with a real Windows console program as its tool: the stand-in built with mingw-w64,
# put in the program's folder as velmor13f.exe without the execute bit. One click must run it through
# wine, inside the terminal, with every argument exact; the first, in German and with no wine prefix yet,
# must say so before wine makes it, and the consoles must show no line of wine's debug channels and close
# on one Enter. Names that Windows reads in another way must
# reach the tool as the very same file, which the tool reads back, or be refused before anything starts,
# whatever drives the prefix has; the same for names outside the ANSI code page, read by the wide
# stand-in and by the ANSI one (a main() program that opens its argument with fopen), each beside the
# decoy that the code page's best fit would lead to. With wine hidden, the click must show a message box
# and the program must run on.
#
# Usage: wine_check.sh <velmor-gui> <windows velmor13f.exe> <ANSI windows velmor13f.exe> [screenshot.png]
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail
name=wine_check
usage='usage: wine_check.sh <velmor-gui> <windows velmor13f.exe> <ANSI windows velmor13f.exe> [shot.png]'
gui_build=$(realpath -- "${1:?$usage}")
windows_tool=$(realpath -- "${2:?$usage}")
ansi_tool=$(realpath -- "${3:?$usage}")
shot=$(realpath -m -- "${4:-$PWD/wine_check.png}")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
rm -f -- "${shot%.png}-failed.png"

readonly dialog_pattern='^Datei .+ffnen$'

for tool in Xvfb xdotool xclip import compare unshare; do
    command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps"; exit 1; }
done
wine=$(command -v wine || echo /usr/lib/wine/wine64)
[[ -x $wine ]] || { say "wine is missing: run scripts/install-deps"; exit 1; }
# Beside the screenshot, in the build's folder: the ANSI tool gets a short name only in folders that no
# other account can make files in, which a sticky /tmp is not.
work=$(realpath -- "$(mktemp -d "$(dirname -- "$shot")/velmor-wine.XXXXXX")") || exit 1
record=$work/record
trap cleanup EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

start_display
use_terminal xterm
# A prefix of our own, not made yet: the first start makes it. Wine's debug channels are the program's
# to turn off. The stand-in writes its record to the Unix path wine maps to drive Z:.
export WINEPREFIX=$work/wine-prefix WINEDLLOVERRIDES=mscoree,mshtml=
unset WINEDEBUG
export VELMOR_STANDIN_RECORD=$record
# What the consoles show, as xterm logs it (Xt reads the resources of the file XENVIRONMENT names).
console_log=$work/console.log
printf 'XTerm*logging: true\nXTerm*logFile: %s\n' "$console_log" >"$work/xterm-resources"
export XENVIRONMENT=$work/xterm-resources
# Wine must get the arguments right whatever locale the program was started in.
export LC_ALL=C
unset LANG LC_CTYPE
say "display $DISPLAY, wine $wine, prefix $WINEPREFIX"

step='1: the program with the Windows tool beside it'
mkdir "$work/program"
cp -- "$gui_build" "$(dirname "$gui_build")"/{velmor-hold,launch_driver,velmor-shortname.exe} "$work/program/" ||
    fail "cannot copy the program"
cp -- "$windows_tool" "$work/program/velmor13f.exe" && chmod 644 "$work/program/velmor13f.exe" ||
    fail "cannot put the tool in place"
gui=$work/program/velmor-gui

gui_args=()
start_gui() { # start_gui [COMMAND...]: the program with gui_args, run by COMMAND when given
    (cd "$work" && exec "$@" "$gui" "${gui_args[@]}") >"$work/gui.log" 2>&1 &
    gui_pid=$!
    wait_for_main_window 20 "$title"
}
# In German: the program's messages and velmor-hold's words follow the system's language.
german_locale
start_gui env LOCPATH="$work/locale" LC_ALL=de_DE.UTF-8
say "step $step ok"

step='2: choose a hostile image'
# Qt's dialog reads double quotes as the marks of several names, so the name has none.
mkdir "$work/Disc Images ä"
image="$work/Disc Images ä/My Disc & \$(touch pwned) 'q' größe.iso"
: >"$image"
choose_open_in_menu
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "$dialog_pattern" | sed -n 1p)
[[ -n $dialog ]] || fail "no open dialog was shown"
dialog_has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$dialog" ]]; }
poll 5 dialog_has_focus || fail "the dialog did not take the keyboard focus"
paste_text "$image"
xdotool key Return
dialog_closed() { ! xdotool search --onlyvisible --name "$dialog_pattern" >/dev/null; }
poll 10 dialog_closed || fail "the dialog did not accept the pasted path"
say "step $step ok"

step='3: a click on "3 GB Image" runs the tool through wine, and one more while it runs, once asked'
[[ ! -e $WINEPREFIX ]] || fail "the wine prefix $WINEPREFIX is there before the first start"
before=$(all_windows)
click_on "$main" $((cx + 16)) $((cy + 112)) 'Check1'
click_on "$main" $((cx + 72)) $((cy + 164)) '"3 GB Image"'
# Wine makes its prefix first.
poll 240 record_blocks 1 || fail "the tool was not started within 240 s"
drive_form=Z:${image//\//\\}
block "$drive_form" T g >"$work/expected"
check_record 'through wine'
# The first console still waits for Enter, its wine still runs: a press for the same image asks first.
# Escape starts nothing (a third console would show in step 4); "Noch einmal starten" (Alt+S) starts.
press_asking $((cx + 212)) $((cy + 164)) '"1,4 GB Image"' Escape
press_asking $((cx + 212)) $((cy + 164)) '"1,4 GB Image"' alt+s
poll 60 record_blocks 2 || fail "the second start did not reach the tool within 60 s"
block "$drive_form" T f >>"$work/expected"
check_record 'a second start through wine'
[[ ! -e $work/pwned ]] || fail "a shell ran a part of the image name"
say "step $step ok: the tool got $drive_form"

step='4: their consoles stay open after them, and one Enter closes each'
terminals() { xdotool search --onlyvisible --classname '^xterm$' 2>/dev/null | sort; }
two_windows() { (($(terminals | wc -l) == 2)); }
poll 15 two_windows || fail "not two terminal windows were shown: $(terminals | wc -l)"
mapfile -t windows < <(terminals)
# Side by side, so that each can be clicked.
xdotool windowmove "${windows[1]}" 700 0 || fail "cannot move a terminal window"
# The stand-in asks for nothing: velmor-hold waits for Enter after it.
poll 20 tool_ended || fail "the tools did not end by themselves"
held() { (($(grep -c 'Zum Schließen die Eingabetaste drücken' "$console_log" 2>/dev/null) == 2)); }
poll 20 held || fail "the consoles do not both show velmor-hold's last words"
for window in "${windows[@]}"; do
    grep -qx "$window" <<<"$(all_windows)" || fail "window $window closed when its tool ended"
done
screenshot "$shot"
for window in "${windows[@]}"; do
    press_enter_in "$window"
    poll 10 window_gone "$window" || fail "window $window is still open after one Enter"
done
running "$gui_pid" || fail "the program is no longer running"
kill "$gui_pid"
wait "$gui_pid" 2>/dev/null
say "step $step ok: screenshot $shot"

step='5: what the consoles showed: the note before the first start, no debug lines, German words'
shown=$(tr -d '\r' <"$console_log")
note="Wine richtet beim ersten Start seinen Ordner $WINEPREFIX (WINEPREFIX) ein: Das dauert einen Moment und braucht einige hundert MB. Seine eigenen Zeilen dazu folgen."
(($(grep -cF "$note" <<<"$shown") == 1)) || fail "the consoles do not show the note once:$(printf '\n'; cat -v "$console_log")"
ended='velmor13f.exe wurde mit dem Exit-Status 0 beendet. Zum Schließen die Eingabetaste drücken.'
(($(grep -cxF "$ended" <<<"$shown") == 2)) || fail "the consoles do not end with \"$ended\":$(printf '\n'; cat -v "$console_log")"
# A debug channel's line: "0024:fixme:hid:...", "err:ole:...".
debug=$(grep -E '(^|:)(fixme|err|warn|trace):' <<<"$shown")
[[ -z $debug ]] || fail "the consoles show wine's debug lines:$(printf '\n%s' "$debug")"
grep -qF 'Press Enter to close this window' <<<"$shown" && fail "the stand-in asked for Enter itself"
say "step $step ok: wine's own lines were: $(grep '^wine: ' <<<"$shown" | tr '\n' '|')"

step='6: names that Windows reads otherwise reach the tool as the very file, or are refused'
# The launch itself, without a display: no terminal, the tool runs at once and ends. It reads its first
# argument back into $reads. Both paths in wine's own form, which needs no drive.
unix_form() { local p=${1//\//\\}; printf '\\\\?\\unix%s' "$p"; }
reads=$work/reads
names=$work/names
mkdir -p "$names/con" "$names/v1." "$names/a" "$work/elsewhere$names"
: >"$reads"
launch() { # launch IMAGE [PROGRAM_FOLDER]: exit status of the start, its message in $work/launch.out
    (cd "$work" && QT_QPA_PLATFORM=offscreen VELMOR_STANDIN_RECORD=$(unix_form "$record") \
        VELMOR_STANDIN_READS=$(unix_form "$reads") "$work/program/launch_driver" "$1" "${2:-$work/program}") \
        >"$work/launch.out" 2>&1
}
reads_lines() { (($(wc -l <"$reads") >= $1)); }
expect_read() { # expect_read NAME FORM [PROGRAM_FOLDER]: the tool got FORM and read the file NAME itself
    local image=$names/$1 n
    printf 'DATA %s' "$1" >"$image"
    n=$(($(wc -l <"$reads") + 1))
    launch "$image" "${3:-}" || fail "$1: the start failed: $(cat "$work/launch.out")"
    poll 60 reads_lines "$n" || fail "$1: the tool did not start within 60 s"
    block "$2" T S g >>"$work/expected"
    check_record "$1"
    [[ $(sed -n "${n}p" "$reads") == "DATA $1" ]] || fail "$1: the tool read \"$(sed -n "${n}p" "$reads")\", not the file"
    say "$1: the tool got $2 and read the file"
}
expect_refusal() { # expect_refusal NAME REASON [PROGRAM_FOLDER]: nothing starts, and the message says why
    local image=$names/$1
    printf 'DATA %s' "$1" >"$image"
    launch "$image" "${3:-}" && fail "$1: the start was made"
    grep -qF "$2" "$work/launch.out" || fail "$1: the message does not say \"$2\": $(cat "$work/launch.out")"
    say "$1: refused: $2"
}
: >"$record"
: >"$work/expected"
z=$(printf '%s' "Z:$names" | tr / '\\')
# Each has a sibling that the name would become if wine read it another way.
printf WRONG >"$names/nul"; printf WRONG >"$names/dot.iso"; printf WRONG >"$names/blank.iso"
expect_read 'plain name.iso' "$z\\plain name.iso"
expect_read 'nul.iso' "\\\\?\\$z\\nul.iso"
expect_read 'COM1.iso' "\\\\?\\$z\\COM1.iso"
expect_read 'con/disc.GCM' "\\\\?\\$z\\con\\disc.GCM"
expect_read 'dot.iso.' "\\\\?\\$z\\dot.iso."
expect_read 'blank.iso ' "\\\\?\\$z\\blank.iso "
expect_read 'v1./disc.iso' "\\\\?\\$z\\v1.\\disc.iso"
expect_read 'Disc: Part 1.iso' "$z\\Disc: Part 1.iso"
printf WRONG >"$names/a/b.iso"
expect_refusal 'a\b.iso' 'a backslash'
expect_refusal 'My "Disc".iso' 'the character "'
expect_refusal 'disc?.iso' 'the character ?'
expect_refusal $'tab\there.iso' 'a control character'
check_record 'refused names'
# Drive Z: elsewhere, with a decoy where it leads; D: at the images' folder.
dosdevices=$WINEPREFIX/dosdevices
mv -- "$dosdevices/z:" "$work/z-drive" || fail "cannot move drive Z: aside"
restore_z() { [[ -L $work/z-drive ]] && mv -- "$work/z-drive" "$dosdevices/z:"; }
trap 'restore_z; cleanup' EXIT
ln -s -- "$work/elsewhere" "$dosdevices/z:"
printf WRONG >"$work/elsewhere$names/other drive.iso"
ln -s -- "$names" "$dosdevices/d:"
expect_read 'other drive.iso' 'D:\other drive.iso'
rm -- "$dosdevices/d:" "$dosdevices/z:"
expect_read 'no drive.iso' "$(unix_form "$names/no drive.iso")"
restore_z || fail "cannot put drive Z: back"
# A program folder without the tool, as an installed one whose folder is root's: the tool in the user's
# data folder runs from there, and wine's checks are of that folder; in neither, both are named.
mkdir "$work/bare"
mkdir -p "$XDG_DATA_HOME/velmor-gui" && cp -- "$windows_tool" "$XDG_DATA_HOME/velmor-gui/velmor13f.exe" ||
    fail "cannot put the tool in the user's data folder"
expect_read 'from the data folder.iso' "$z\\from the data folder.iso" "$work/bare"
data_home=$XDG_DATA_HOME
export XDG_DATA_HOME=$work/data.
mkdir -p "$XDG_DATA_HOME/velmor-gui" && cp -- "$windows_tool" "$XDG_DATA_HOME/velmor-gui/velmor13f.exe" ||
    fail "cannot put the tool in a data folder ending in a dot"
expect_refusal 'data folder ending in a dot.iso' 'Its path holds the name "data.", which wine would read as another name' \
    "$work/bare"
grep -qxF "$XDG_DATA_HOME/velmor-gui/velmor13f.exe" "$work/launch.out" ||
    fail "the refusal does not name the tool in the data folder: $(cat "$work/launch.out")"
export XDG_DATA_HOME=$data_home
rm -- "$XDG_DATA_HOME/velmor-gui/velmor13f.exe"
expect_refusal 'in neither.iso' 'The tool velmor13f.exe is in neither of its folders:' "$work/bare"
for folder in "$work/bare" "$XDG_DATA_HOME/velmor-gui"; do
    grep -qxF "$folder" "$work/launch.out" || fail "the message does not name $folder: $(cat "$work/launch.out")"
done
check_record 'the tool outside the program folder'
say "step $step ok"

step='7: names outside the ANSI code page: the wide tool reads them, the ANSI one through their short form'
mkdir "$names/ansi"
nfd=$(printf 'e\xcc\x81.iso')
# The decoys: what code page 1252's best fit makes of łódź, ＡＢＣ, an e with a separate accent and ł.
for decoy in 'lódz.iso' 'ABC.iso' 'e´.iso' 'ldot.iso.'; do
    printf WRONG >"$names/ansi/$decoy"
done
outside=('łódź.iso' 'ＡＢＣ.iso' "$nfd" '日本語.iso' 'x＂y.iso')
for image in "${outside[@]}" 'größe.iso' 'plain.iso'; do
    expect_read "ansi/$image" "$z\\ansi\\$image"
done
expect_read 'ansi/łdot.iso.' "\\\\?\\$z\\ansi\\łdot.iso."
cp -- "$ansi_tool" "$work/program/velmor13f.exe" || fail "cannot put the ANSI tool in place"
last_argument() { awk '/^argv\[1\]=/ { argument = substr($0, 9) } END { print argument }' "$record"; }
expect_ansi_read() { # expect_ansi_read NAME FORM|short: the ANSI tool got FORM (or an ASCII short form), read NAME
    local image=$names/$1 n got
    printf 'DATA %s' "$1" >"$image"
    n=$(($(wc -l <"$reads") + 1))
    launch "$image" || fail "$1: the start failed: $(cat "$work/launch.out")"
    poll 60 reads_lines "$n" || fail "$1: the tool did not start within 60 s"
    got=$(last_argument)
    block "$got" T S g >>"$work/expected"
    check_record "$1"
    [[ $(sed -n "${n}p" "$reads") == "DATA $1" ]] ||
        fail "$1: the ANSI tool got $got and read \"$(sed -n "${n}p" "$reads")\", not the file"
    if [[ $2 != short ]]; then
        [[ $got == "$2" ]] || fail "$1: the ANSI tool got $got, not $2"
    else
        [[ $got == *~* && -z $(LC_ALL=C tr -d ' -~' <<<"$got") ]] ||
            fail "$1: the ANSI tool got $got, not an ASCII short form"
    fi
    say "$1: the ANSI tool got $got and read the file"
}
for image in "${outside[@]}" 'łdot.iso.'; do
    expect_ansi_read "ansi/$image" short
done
# Names that code page 1252 holds keep their form, \\?\ included: an ANSI fopen opens that as well.
expect_ansi_read 'ansi/größe.iso' "$z\\ansi\\größe.iso"
expect_ansi_read 'ansi/plain.iso' "$z\\ansi\\plain.iso"
expect_ansi_read 'nul.iso' "\\\\?\\$z\\nul.iso"
expect_ansi_read 'dot.iso.' "\\\\?\\$z\\dot.iso."
# On none of wine's drives a name has no short form; without the helper, none can be asked for.
mv -- "$dosdevices/z:" "$work/z-drive" || fail "cannot move drive Z: aside"
expect_refusal 'ansi/łódź.iso' 'lacks these letters of the path: ł (U+0142), ź (U+017A). It lies on none of wine'
restore_z || fail "cannot put drive Z: back"
mv -- "$work/program/velmor-shortname.exe" "$work/shortname.exe" || fail "cannot move the helper aside"
expect_refusal 'ansi/日本語.iso' "could not be asked for: $work/program/velmor-shortname.exe: No such file"
mv -- "$work/shortname.exe" "$work/program/velmor-shortname.exe" || fail "cannot put the helper back"
check_record 'refused names'
cp -- "$windows_tool" "$work/program/velmor13f.exe" || fail "cannot put the wide tool back"
say "step $step ok"

step='8: the choice as the system takes it, checked again at the click, through the real program'
# The program runs the tool in an xterm; the tool reads its image back into $reads.
start_gui_on() { # start_gui_on IMAGE [COMMAND...]: the program on IMAGE, run by COMMAND when given
    gui_args=("$1")
    shift
    start_gui env VELMOR_STANDIN_RECORD="$(unix_form "$record")" VELMOR_STANDIN_READS="$(unix_form "$reads")" "$@"
}
stop_gui() { kill "$gui_pid"; wait "$gui_pid" 2>/dev/null; }
new_console() { console=$(comm -13 <(echo "$1") <(terminals) | sed -n 1p); [[ -n $console ]]; }
click_and_read() { # click_and_read WHAT: "3 GB Image" starts the tool, which reads its image into $got_read
    local n=$(($(wc -l <"$reads") + 1)) before
    before=$(terminals)
    click_on "$main" $((cx + 72)) $((cy + 164)) '"3 GB Image"'
    poll 60 reads_lines "$n" || fail "$1: the tool did not read its image within 60 s"
    got_read=$(sed -n "${n}p" "$reads")
    poll 10 new_console "$before" || fail "$1: no console was shown"
    poll 20 tool_ended || fail "$1: the tool did not end"
    press_enter_in "$console"
    poll 10 window_gone "$console" || fail "$1: the console is still open after one Enter"
}
expect_refused_click() { # expect_refused_click WHAT WORDS: the click shows a box that says WORDS, nothing starts
    local n box_before
    n=$(wc -l <"$reads")
    box_before=$(gui_windows)
    click_on "$main" $((cx + 72)) $((cy + 164)) '"3 GB Image"'
    expect_message_box "$box_before"
    # The program writes what the box says to its error output too.
    grep -qF "$2" "$work/gui.log" || fail "$1: the box does not say \"$2\": $(cat "$work/gui.log")"
    dismiss_message_box
    (($(wc -l <"$reads") == n)) || fail "$1: the tool was started all the same"
    say "$1: refused: $2"
}
# ".." after a link leads where the link leads, as the system opens the path; the textual path leads to a decoy.
mkdir -p "$work/c7" "$work/elsewhere-deep/deep"
ln -s -- "$work/elsewhere-deep/deep" "$work/c7/deeplink"
printf 'DATA up' >"$work/elsewhere-deep/up.iso"
printf WRONG >"$work/c7/up.iso"
start_gui_on "$work/c7/deeplink/../up.iso"
click_and_read '.. through a link'
[[ $got_read == 'DATA up' ]] || fail ".. through a link: the tool read \"$got_read\", not the file the system opens"
stop_gui
say '.. through a link: the tool read the file the system opens'
# Removed after the choice, with a name beside it that wine's case-blind lookup would take.
printf 'DATA Game' >"$work/Game.iso"
printf WRONG >"$work/game.iso"
start_gui_on "$work/Game.iso"
rm -- "$work/Game.iso"
expect_refused_click 'removed before the click' 'The image is gone'
stop_gui
# A locale whose name says UTF-8 but that is not installed: wine would read the name as ASCII.
printf 'DATA é' >"$work/é.iso"
printf WRONG >"$work/C).iso"
start_gui_on "$work/é.iso" env -u LC_ALL -u LC_CTYPE LANG=xx_YY.UTF-8
click_and_read 'a UTF-8 locale that is not installed'
[[ $got_read == 'DATA é' ]] || fail "a UTF-8 locale that is not installed: the tool read \"$got_read\""
stop_gui
say 'a UTF-8 locale that is not installed: the tool read the file'
# An ANSI tool on a name its code page cannot hold reads the very file through its short form, not the
# decoy that the code page's best fit would make of the name.
cp -- "$ansi_tool" "$work/program/velmor13f.exe" || fail "cannot put the ANSI tool in place"
start_gui_on "$names/ansi/łódź.iso"
click_and_read 'an ANSI tool on łódź.iso'
[[ $got_read == 'DATA ansi/łódź.iso' ]] || fail "an ANSI tool on łódź.iso: the tool read \"$got_read\", not the file"
stop_gui
cp -- "$windows_tool" "$work/program/velmor13f.exe" || fail "cannot put the wide tool back"
say 'an ANSI tool on łódź.iso: the tool read the file'
# A program folder whose name ends in a dot: wine would run dot/app/velmor13f.exe, another tool.
mkdir -p "$work/dot./app" "$work/dot/app"
cp -- "$work/program/"* "$work/dot./app/" || fail "cannot copy the program"
cp -- "$windows_tool" "$work/dot/app/velmor13f.exe" || fail "cannot put the decoy tool in place"
printf 'DATA plain' >"$work/plain.iso"
gui=$work/dot./app/velmor-gui
start_gui_on "$work/plain.iso"
expect_refused_click 'a program folder ending in a dot' 'which wine would read as another name'
stop_gui
gui=$work/program/velmor-gui
say "step $step ok"

step='9: with wine hidden, a message box, and the program runs on'

mkdir "$work/empty"
starts_before=$(grep -c '^$' "$record")
hide='mount --bind "$0" /usr/lib/wine || exit 1
      for w in $(command -v wine); do mount --bind /dev/null "$w"; done
      shift; exec "$@"'
# As root a mount namespace is enough; any other user needs a user namespace of its own too.
namespace=()
for flags in -m -rm; do
    unshare "$flags" --propagation private true 2>/dev/null && { namespace=(unshare "$flags" --propagation private); break; }
done
((${#namespace[@]})) || fail "cannot make a mount namespace to hide wine in"
: >"$work/no-wine.iso"
gui_args=("$work/no-wine.iso")
start_gui "${namespace[@]}" sh -c "$hide" "$work/empty" --
box_before=$(gui_windows)
click_on "$main" $((cx + 72)) $((cy + 164)) '"3 GB Image"'
expect_message_box "$box_before"
# The program writes what the box says to its error output too.
grep -qF 'is not installed' "$work/gui.log" || fail "the box does not say that wine is missing: $(cat "$work/gui.log")"
screenshot "${shot%.png}-no-wine.png"
dismiss_message_box
xdotool search --onlyvisible --pid "$gui_pid" --name "^${title//./\\.}\$" >/dev/null || fail "the main window is gone"
record_blocks $((starts_before + 1)) && fail "something was started without wine"
say "step $step ok: screenshot ${shot%.png}-no-wine.png"
say "all steps passed"

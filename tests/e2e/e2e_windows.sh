#!/usr/bin/env bash
# The Windows program as a user gets it, under wine on a private X display: unpacks the zip into a fresh
# wine prefix with nothing else in it, puts the stand-in for the tool beside the program, and drives it
# with the mouse and the keyboard: choose an image in wine's own file dialog, whose disc header UI
# Automation then says in the window's description, start the tool with both buttons (each console is
# titled with the tool and the image, the tool gets today's command line to the letter, and the console
# stays with velmor-hold's last words until Enter), open the credits
# window, quit.
#
# Usage: e2e_windows.sh <velmor-gui-...-windows-x86_64.zip> <stand-in velmor13f.exe> <uia-read.exe> [screenshot.png]
# Needs wine, Xvfb, xdotool and ImageMagick (scripts/install-deps windows).
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail
name=e2e_windows
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/windows_lib.sh
source "$(dirname "$0")/windows_lib.sh"

usage='usage: e2e_windows.sh <zip> <velmor13f.exe> <uia-read.exe> [screenshot.png]'
zip=$(realpath -- "${1:?$usage}")
standin=$(realpath -- "${2:?$usage}")
uia_read=$(realpath -- "${3:?$usage}")
shot=$(realpath -m -- "${4:-$PWD/e2e_windows.png}")
step=setup
rm -f -- "${shot%.png}-failed.png"

begin_windows_check velmor-e2e-windows Xvfb xdotool xclip xprop import compare
record=$work/record
say "display $DISPLAY, wine prefix ready"

step='unpack the zip'
unpack_zip
[[ -f $program_dir/Credits.txt ]] || fail "the zip has no Credits.txt beside velmor-gui.exe"
[[ ! -e $program_dir/velmor13f.exe ]] || fail "the zip holds the stand-in for the tool"
[[ -f $program_dir/velmor-hold.exe ]] || fail "the zip has no velmor-hold.exe beside the program"
cp -- "$standin" "$program_dir/velmor13f.exe" || fail "cannot put the stand-in beside the program"
say "step $step ok: $program_dir"


# wine_processes NAME: the processes of this check's wine prefix that run the Windows program NAME.
wine_processes() {
    local dir
    for dir in /proc/[0-9]*; do
        [[ $(cat "$dir/comm" 2>/dev/null) == "$1" ]] || continue
        grep -qxF "WINEPREFIX=$WINEPREFIX" <<<"$(tr '\0' '\n' 2>/dev/null <"$dir/environ")" && echo "${dir#/proc/}"
    done
    return 0
}
standin_ended() { [[ -z $(wine_processes velmor13f.exe) ]]; }

# close_console LIST SHOT: the tool's new console window, not in LIST, is titled with the tool and the
# image; the stand-in ends by itself, and velmor-hold keeps the console open (screenshot SHOT) until
# one Enter.
close_console() {
    local console shown
    poll 15 new_window_since "$1" || fail "the tool's console window did not show"
    console=$popup
    local want="velmor13f.exe – ${image##*/}"
    titled() { shown=$(window_title "$console") && [[ $shown == "$want" ]]; }
    poll 10 titled || fail "the console's title is \"$shown\", not \"$want\""
    say "the console's title is \"$shown\""
    poll 15 standin_ended || fail "the tool did not end by itself"
    [[ -n $(wine_processes velmor-hold.exe) ]] || fail "velmor-hold.exe ended with the tool"
    grep -qx "$console" <<<"$(all_windows)" || fail "the console closed when the tool ended"
    geometry_of "$console"
    crop console "$X" "$Y" "$WIDTH" "$HEIGHT"
    cp -- "$work/console.png" "$2" || fail "cannot write the screenshot $2"
    press_enter_in "$console"
    poll 15 window_gone "$console" || fail "the tool's console did not close on one Enter"
    [[ -z $(wine_processes velmor-hold.exe) ]] || fail "velmor-hold.exe still runs after Enter"
}

step='1: start the program'
(cd "$work" && VELMOR_STANDIN_RECORD=$(windows_path "$record") exec "$wine" "$program_dir/velmor-gui.exe") >"$work/gui.log" 2>&1 &
gui_pid=$!
wait_for_main_window 60 "$title"
say "step $step ok: window $main, menu bar $menu_h px, client area at $cx,$cy"

step='2: make the image'
make_sparse_image "Grüße ölfaß & \$(echo x) 'q'.iso"
# A GCiSO image's disc header: the ID at 0, the magic word at 0x1C, the title from 0x20.
{ printf 'GSGE8P\0\0'; head -c 20 /dev/zero; printf '\302\063\237\075Super Game'; } |
    dd of="$image" conv=notrunc status=none || fail "cannot write the disc header into $image"
say "step $step ok: $image"

step='3: choose the image in the file dialog'
crop frame_before $((cx + 8)) $((cy + 8)) 273 81 # Frame1: 120, 120, 4095 x 1215 twips
choose_open_in_menu
dialog_shown() { dialog=$(largest_window_named "$dialog_pattern"); [[ -n $dialog ]]; }
poll 30 dialog_shown || fail "no dialog \"Datei öffnen\" was shown within 30 s"
shown=$(xdotool getwindowname "$dialog")
[[ $shown == 'Datei öffnen' ]] || fail "the dialog's title is \"$shown\", not \"Datei öffnen\""
sleep 2 # wine's dialog fills its list, and takes keys, a moment after it shows
paste_text "$(windows_path "$image")"
xdotool key alt+o || fail "cannot press the dialog's Open button"
dialog_closed() { [[ -z $(largest_window_named "$dialog_pattern") ]]; }
poll 15 dialog_closed || fail "the dialog did not accept the pasted path"
poll 5 differs_from frame_before $((cx + 8)) $((cy + 8)) 273 81 || fail "the name and size labels did not change"
crop chosen $((cx + 8)) $((cy + 8)) 273 81
# UI Automation as a screen reader asks it; wine 8 reaches the window's own properties, not the panel.
uia_says() { timeout 30 "$wine" "$uia_read" "$title" >"$work/uia" 2>"$work/uia.log"; }
uia_says || fail "uia-read.exe could not read the window (exit status $?)"
expected_uia=$(printf 'name: %s\ndescription: Name : %s, Grösse : 3221225472 bytes. %s' "$title" "${image##*/}" \
               'Super Game · GSGE8P · Disc 1')
[[ $(cat "$work/uia") == "$expected_uia" ]] ||
    fail "UI Automation says$(printf '\n'; cat "$work/uia"), not$(printf '\n%s' "$expected_uia")"
say "step $step ok: UI Automation says $(tail -n 1 "$work/uia")"

step='4: tick option T and press "3 GB Image"'
click_on "$main" $((cx + 16)) $((cy + 112)) 'Check1' # 120, 1560, 255 x 255 twips
before=$(all_windows)
click_on "$main" $((cx + 72)) $((cy + 164)) '"3 GB Image"' # 120, 2280, 1935 x 375 twips
# Today's command line: the paths, quoted for their blanks, and the option tail.
tool_line="\"$(windows_path "$program_dir/velmor13f.exe")\" \"$(windows_path "$image")\""
block --command-line "$tool_line T g " "$(windows_path "$image")" T g >"$work/expected"
poll 30 record_blocks 1 || fail "the tool was not started within 30 s"
check_record '"3 GB Image"'
close_console "$before" "${shot%.png}-console.png"
say "step $step ok"

step='5: press "1,4 GB Image"'
before=$(all_windows)
click_on "$main" $((cx + 208)) $((cy + 164)) '"1,4 GB Image"' # 2160, 2280, 1935 x 375 twips
block --command-line "$tool_line T f " "$(windows_path "$image")" T f >>"$work/expected"
poll 30 record_blocks 2 || fail "the tool was not started a second time within 30 s"
check_record '"1,4 GB Image"'
close_console "$before" "${shot%.png}-console2.png"
say "step $step ok"

step='6: velmor-hold.exe under a German system language'
# Wine takes its UI language from LC_ALL, in a locale that the C library has.
german_locale
cmd='C:\windows\system32\cmd.exe'
echo | LOCPATH=$work/locale LC_ALL=de_DE.UTF-8 "$wine" "$program_dir/velmor-hold.exe" velmor13f.exe "$cmd" \
    --command-line 'cmd /c exit 3' >"$work/hold-de.out" 2>"$work/hold-de.log"
said=$(tr -d '\r' <"$work/hold-de.out")
german='velmor13f.exe wurde mit dem Exit-Status 3 beendet. Zum Schließen die Eingabetaste drücken.'
[[ $said == *"$german"* ]] || fail "velmor-hold.exe said \"$said\", not \"$german\""
say "step $step ok: $german"

step='7: open "Info" > "Credits"'
# "Info" is the last of the three menus, about 145 to 170 px from the left.
open_menu "$main" $((cx + 155)) $((wy + menu_h / 2)) 'the menu "Info"'
geometry_of "$popup"
click_on "$popup" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) 'the item "Credits"'
greets_shown() { greets=$(largest_window_named '^Greetings$'); [[ -n $greets ]]; }
poll 15 greets_shown || fail "no window \"Greetings\" was shown within 15 s"
geometry_of "$greets"
((WIDTH == 472 && HEIGHT == 648)) || fail "the credits window is ${WIDTH}x$HEIGHT; expected 472x648" # 7080 x 9720 twips
xdotool windowmove "$greets" 800 0 || fail "cannot move the credits window"
crop settled 0 0 1280 1024
cp -- "$work/settled.png" "$shot" || fail "cannot write the screenshot $shot"
say "step $step ok: screenshot $shot"

step='8: quit with "Datei" > "Beenden": both windows at once'
open_menu "$main" $((cx + 20)) $((wy + menu_h / 2)) 'the menu "Datei"'
geometry_of "$popup"
click_on "$popup" $((X + WIDTH / 2)) $((Y + HEIGHT * 3 / 4)) 'the item "Beenden"'
expect_clean_end 15 '"Beenden"'
gui_pid=
check_record 'after the end'
say "step $step ok"
say "all steps passed"

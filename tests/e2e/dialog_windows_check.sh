#!/usr/bin/env bash
# The Windows program's open dialog opened three times in a row, as a user gets it: the zip unpacked into
# a fresh wine prefix, wine's own file dialog driven with the keyboard on a private X display. The image
# lies in a folder whose name holds blanks and non-ASCII letters. The first time its full path is pasted
# into the name box; each next opening offers the image's name in the name box, and Open takes it, which
# only the image's own folder allows. Before each opening the image gets another disc header, so that
# what UI Automation says of the window shows that the window took the image anew.
#
# Usage: dialog_windows_check.sh <velmor-gui-...-windows-x86_64.zip> <uia-read.exe> [screenshot.png]
# Needs wine, Xvfb, xdotool, xclip and ImageMagick (scripts/install-deps windows).
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail
name=e2e_windows_dialog
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/windows_lib.sh
source "$(dirname "$0")/windows_lib.sh"

usage='usage: dialog_windows_check.sh <zip> <uia-read.exe> [screenshot.png]'
zip=$(realpath -- "${1:?$usage}")
uia_read=$(realpath -- "${2:?$usage}")
shot=$(realpath -m -- "${3:-$PWD/dialog_windows_check.png}")
step=setup
rm -f -- "${shot%.png}-failed.png"

begin_windows_check velmor-dialog-windows Xvfb xdotool xclip import compare
rm -f "$work/wineboot.log"

step='unpack the zip'
unpack_zip

dialog_shown() { dialog=$(largest_window_named "$dialog_pattern"); [[ -n $dialog ]]; }
dialog_closed() { [[ -z $(largest_window_named "$dialog_pattern") ]]; }

# name_box_holds TEXT: the dialog's name box, where the keyboard is, holds TEXT; as a user reads it, by
# copying all of it.
name_box_holds() {
    printf '' | xclip -selection clipboard -in
    xdotool key ctrl+a ctrl+c
    boxed=$(xclip -selection clipboard -out 2>/dev/null)
    [[ $boxed == "$1" ]]
}
paste_into_name_box() { paste_text "$1" && name_box_holds "$1"; }

# The disc header: the ID at 0, the magic word at 0x1C, the title from 0x20, ended by a NUL.
write_header() {
    { printf 'GSGE8P\0\0'; head -c 20 /dev/zero; printf '\302\063\237\075%s\0' "$1"; } |
        dd of="$image" conv=notrunc status=none || fail "cannot write the disc header into $image"
}

# UI Automation as a screen reader asks it: the window's description ends with the chosen image's disc header.
uia_says() {
    timeout 30 "$wine" "$uia_read" "$title" >"$work/uia" 2>"$work/uia.log" &&
        [[ $(tail -n 1 "$work/uia") == "description: "*"$1 · GSGE8P · Disc 1" ]]
}

step='start the program'
(cd "$work" && exec "$wine" "$program_dir/velmor-gui.exe") >"$work/gui.log" 2>&1 &
gui_pid=$!
wait_for_main_window 60 "$title"

folder="$work/Spiele für Jürgen/Disc Images"
mkdir -p "$folder" || fail "cannot make $folder"
image="$folder/Äpfel und Öl.iso"
truncate -s 3G "$image" || fail "cannot make the sparse image $image"
say "display $DISPLAY, program in $program_dir, image $image"

for opening in 1 2 3; do
    step="opening $opening"
    write_header "Opening $opening"
    choose_open_in_menu
    poll 30 dialog_shown || fail "no dialog \"Datei öffnen\" was shown within 30 s"
    if ((opening == 1)); then
        # The path as a user pastes it into the name box; wine's dialog takes keys a moment after it shows.
        poll 30 paste_into_name_box "$(windows_path "$image")" ||
            fail "the name box holds \"$boxed\", not the pasted path"
    else
        poll 15 name_box_holds "${image##*/}" || fail "the name box offers \"$boxed\", not \"${image##*/}\""
        ((opening == 2)) && crop second_opening 0 0 1280 1024 && cp -- "$work/second_opening.png" "$shot"
    fi
    xdotool key alt+o || fail "cannot press the dialog's Open button"
    poll 15 dialog_closed || fail "the dialog did not take \"$boxed\""
    poll 30 uia_says "Opening $opening" ||
        fail "UI Automation says$(printf '\n'; cat "$work/uia"), not the disc header \"Opening $opening\""
    say "step $step ok: the name box held \"$boxed\", and the window shows the image"
done

step='quit with "Datei" > "Beenden"'
open_menu "$main" $((cx + 20)) $((wy + menu_h / 2)) 'the menu "Datei"'
geometry_of "$popup"
click_on "$popup" $((X + WIDTH / 2)) $((Y + HEIGHT * 3 / 4)) 'the item "Beenden"'
expect_clean_end 15 '"Beenden"'
gui_pid=
say "all steps passed; the second opening: $shot"

#!/usr/bin/env bash
# What the screen shows under a real window manager (openbox) on a 1280 x 1024 screen, at scale 1, 2 and
# 4 (where both windows are larger than the screen): the main window and the credits window lie on the
# screen, their frames and title bars included; the main window's icon holds every size of the icon
# files; and the status bar's line, read off the screen by tesseract at scale 2, is the disc header's whole
# line, and the warning of a file without one as far as a line of the bar holds it, in German and English.
# Usage: screen_check.sh PROGRAM SCREENSHOT (the screenshots go beside SCREENSHOT)
set -uo pipefail
gui=$1 shot=$2
name=screen_check
work=$(mktemp -d)
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
wm_pid=''
trap '[[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null; cleanup' EXIT

for tool in openbox tesseract xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done
start_display

step='start openbox'
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_up() { [[ $(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *'window id'* ]]; }
poll 10 wm_up || fail "openbox did not come up"

header="$work/super.iso"
no_header="$work/none.iso"
# A disc header of 0x440 bytes: ID GSGE8P, disc number 0, the magic word, the title "Super Game".
{
    printf 'GSGE8P'
    head -c 22 /dev/zero
    printf '\xC2\x33\x9F\x3DSuper Game'
    head -c $((0x440 - 0x2A)) /dev/zero
} >"$header" || fail "cannot make $header"
printf 'not a disc image\n' >"$no_header" || fail "cannot make $no_header"

# start_gui LANGUAGE SCALE IMAGE: sets gui_pid, and main to its main window once it is shown.
start_gui() {
    LANGUAGE=$1 QT_SCALE_FACTOR=$2 "$gui" "$3" >"$work/gui.log" 2>&1 &
    gui_pid=$!
    main=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$gui_pid" --name "^${title//./\\.}\$" | sed -n 1p)
    [[ -n $main ]] || fail "no window \"$title\" was shown within 20 s"
}

stop_gui() {
    kill "$gui_pid" 2>/dev/null
    wait "$gui_pid" 2>/dev/null
}

# client_of WINDOW: sets X, Y, WIDTH and HEIGHT to its client area on the screen, in the screen's pixels.
client_of() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    X=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    Y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    WIDTH=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    HEIGHT=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

# frame_of WINDOW: sets frame to "left top right bottom" of its frame on the screen, title bar included,
# once the window manager has told its extents.
frame_of() {
    local extents left right top bottom
    extents=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null)
    [[ $extents == '_NET_FRAME_EXTENTS = '* ]] || return 1
    IFS=', ' read -r left right top bottom <<<"${extents#_NET_FRAME_EXTENTS = }"
    client_of "$1" || return 1
    frame="$((X - left)) $((Y - top)) $((X + WIDTH + right)) $((Y + HEIGHT + bottom))"
}

frame_on_screen() {
    frame_of "$1" || return 1
    local left top right bottom
    read -r left top right bottom <<<"$frame"
    ((left >= 0 && top >= 0 && right <= 1280 && bottom <= 1024))
}

# expect_on_screen WINDOW WHAT: its frame lies on the screen, once the program has placed it in it.
expect_on_screen() {
    poll 10 frame_on_screen "$1" || fail "$2's frame (left top right bottom: ${frame:-not told}) is not on the 1280x1024 screen"
    say "$2's frame at ${frame// /,} on the screen"
}

# read_line WHAT LANGUAGE X Y W H: sets line to the text tesseract reads there, in letters and digits only.
read_line() {
    local picture=$work/line.png text
    crop line "$3" "$4" "$5" "$6"
    cp -- "$picture" "${shot%.png}-$1.png"
    text=$(tesseract "$picture" - -l "$2" --psm 7 2>"$work/tesseract.log") || fail "tesseract failed on $1"
    say "$1 reads: $text"
    line=$(tr -cd 'A-Za-z0-9' <<<"$text")
}

letters() { tr -cd 'A-Za-z0-9' <<<"$1"; }

# The status bar is the client area's last 270 twips (18 px at scale 1), across its 368 px.
status_bar() { client_of "$main"; bar=("$X" $((Y + HEIGHT - 18 * scale)) $((368 * scale)) $((18 * scale))); }

# expect_header LANGUAGE WHAT: the panel shows the header's whole line.
expect_header() {
    status_bar
    read_line "$2" "$1" "${bar[@]}"
    [[ $line == "$(letters 'Super Game · GSGE8P · Disc 1')" ]] ||
        fail "$2: the status bar does not show the whole line \"Super Game · GSGE8P · Disc 1\""
}

# expect_warning LANGUAGE WHAT WARNING: the panel shows the whole warning.
expect_warning() {
    status_bar
    read_line "$2" "$1" "${bar[@]}"
    [[ $line == "$(letters "$3")" ]] || fail "$2: the status bar does not show the whole warning \"$3\""
}

# open_credits WHAT: "Info" > "Credits" with the mouse; sets greets to the credits window.
open_credits() {
    local popup_window
    client_of "$main"
    # "Info" follows "Datei" and "Einstellungen", about 150 to 175 px into the menu bar.
    xdotool mousemove $((X + 163 * scale)) $((Y + 10 * scale)) click 1 || fail "cannot click \"Info\""
    find_popup() { popup_window=$(gui_windows | grep -vx "$main" | sed -n 1p); [[ -n $popup_window ]]; }
    poll 5 find_popup || fail "no menu opened on a click on \"Info\""
    geometry_of "$popup_window"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1 || fail "cannot click \"Credits\""
    greets=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$gui_pid" --name '^Greetings$' | sed -n 1p)
    [[ -n $greets ]] || fail "no window \"Greetings\" was shown within 10 s on $1"
}

for scale in 1 2 4; do
    step="scale $scale: the windows on the screen"
    start_gui de "$scale" "$header"
    expect_on_screen "$main" 'the main window'
    if ((scale == 1)); then
        icons=$(xprop -id "$main" -len 100000000 _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
        [[ $icons == 'Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) Icon (256 x 256) ' ]] ||
            fail "the main window's _NET_WM_ICON holds ${icons:-no icon}; expected 16, 32, 48, 64, 128 and 256 px"
        say "the main window's icon: $icons"
    fi
    if ((scale == 2)); then
        step='scale 2, German: the disc header'
        expect_header deu de-header
    fi
    open_credits "scale $scale"
    expect_on_screen "$greets" 'the credits window'
    screenshot "${shot%.png}-scale$scale.png"
    say "step $step ok: ${shot%.png}-scale$scale.png"
    stop_gui
done

scale=2
step='scale 2, German: a file without a disc header'
start_gui de "$scale" "$no_header"
expect_on_screen "$main" 'the main window'
expect_warning deu de-warning 'Kein GCM-/GCiSO-Disc-Header: Das Tool lehnt sie evtl. ab.'
stop_gui
say "step $step ok"

# english: Einstellungen > Sprache > English, as in e2e_check.sh, at twice the size.
english() {
    local before popup_window
    client_of "$main"
    before=$(gui_windows)
    xdotool mousemove $((X + 95 * scale)) $((Y + 10 * scale)) click 1 || fail "cannot click \"Einstellungen\""
    new_menu() { popup_window=$(comm -13 <(echo "$before") <(gui_windows) | sed -n 1p); [[ -n $popup_window ]]; }
    poll 5 new_menu || fail "no menu opened on a click on \"Einstellungen\""
    geometry_of "$popup_window"
    before=$(gui_windows)
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1 || fail "cannot click \"Sprache\""
    poll 5 new_menu || fail "no menu opened on a click on \"Sprache\""
    geometry_of "$popup_window"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 4)) click 1 || fail "cannot click \"English\""
    client_of "$main"
    menu_english() {
        read_line en-menu eng "$X" "$Y" $((200 * scale)) $((20 * scale))
        [[ $line == FilePerferencesInfo* ]]
    }
    poll 5 menu_english || fail "the menu bar does not read \"File\", \"Perferences\", \"Info\" after \"English\""
}

for image in header no_header; do
    step="scale 2, English: $image"
    start_gui en "$scale" "${!image}"
    expect_on_screen "$main" 'the main window'
    english
    if [[ $image == header ]]; then
        expect_header eng en-header
    else
        expect_warning eng en-warning 'No GCM or GCiSO disc header: the tool may refuse it.'
    fi
    [[ $image == header ]] && screenshot "$shot"
    stop_gui
    say "step $step ok"
done
say "all steps passed"

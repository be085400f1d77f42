#!/usr/bin/env bash
# Drops on the Windows program as a user makes them, under wine on a private X display: the zip unpacked
# into a fresh wine prefix, and a Windows program of the check's own (drop-source.exe) dragging data of
# its making onto the main window through OLE, as Explorer or a browser does, driven with the mouse. Each
# drop holds one of the forms a Windows program hands over: CF_HDROP (file names, which Qt for Windows
# makes file URLs of), "UniformResourceLocatorW" (a URL, which Qt reads with QUrl) or a format registered
# as "text/uri-list" (its bytes as they came). Then drops from the X side (xdnd-source), as a Linux file
# manager makes them: wine takes their text/uri-list itself and hands the program CF_HDROP, of the file
# URLs of this machine only. A good local file is taken: the drop ends in a copy, and UI Automation gives
# its name and size in the window's description. The network forms (a UNC path, in each form) and the
# invalid ones are refused: the drop ends with no effect, no message box shows, and the window looks as
# before. Most of them name a file that exists, so that taking one would show.
#
# Usage: drop_windows_check.sh <velmor-gui-...-windows-x86_64.zip> <drop-source.exe> <xdnd-source> <uia-read.exe>
#                              [screenshot.png]
# Needs wine, Xvfb, xdotool and ImageMagick (scripts/install-deps windows).
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail
name=e2e_windows_drop
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/windows_lib.sh
source "$(dirname "$0")/windows_lib.sh"

usage='usage: drop_windows_check.sh <zip> <drop-source.exe> <xdnd-source> <uia-read.exe> [screenshot.png]'
zip=$(realpath -- "${1:?$usage}")
drop_source=$(realpath -- "${2:?$usage}")
xdnd_source=$(realpath -- "${3:?$usage}")
uia_read=$(realpath -- "${4:?$usage}")
shot=$(realpath -m -- "${5:-$PWD/drop_windows_check.png}")
step=setup
rm -f -- "${shot%.png}-failed.png"

begin_windows_check velmor-drop-windows Xvfb xdotool import compare
rm -f "$work/wineboot.log"

step='unpack the zip'
unpack_zip

step='make the images'
folder="$work/Disc Images"
mkdir -p "$folder" || fail "cannot make $folder"
for sized in good.iso:3G other.iso:1G commented.iso:2G; do
    truncate -s "${sized#*:}" "$folder/${sized%:*}" || fail "cannot make the sparse image $folder/${sized%:*}"
done

# encoded PATH: the path as a URL writes it, each byte but a URL's own letters encoded.
encoded() {
    local url='' c i
    local LC_ALL=C # byte by byte
    for ((i = 0; i < ${#1}; i++)); do
        c=${1:i:1}
        if [[ $c == [A-Za-z0-9/._~:-] ]]; then url+=$c; else url+=$(printf '%%%02X' "'$c"); fi
    done
    printf %s "$url"
}
# file_url FILE: the file's URL as Qt for Windows writes it, "file:///Z:/…".
file_url() { printf 'file:///%s' "$(encoded "Z:$1")"; }
# unix_url FILE: as a Linux file manager writes it, "file:///tmp/…".
unix_url() { printf 'file://%s' "$(encoded "$1")"; }
other_url=$(file_url "$folder/other.iso")
other_path=${other_url#file:///} # Z:/…/other.iso, as a URL writes it

step='start the program'
# From the check's folder, where "Disc Images/other.iso" is a relative path that names a file.
(cd "$work" && exec "$wine" "$program_dir/velmor-gui.exe") >"$work/gui.log" 2>&1 &
gui_pid=$!
wait_for_main_window 60 "$title"
say "display $DISPLAY, program in $program_dir, images in $folder"

# The point the drops are let go at: the name label in the frame "Image nfo".
drop_x=$((cx + 180)) drop_y=$((cy + 40))
# The source's window, away from the main window.
source_x=20 source_y=20

# drop FORMAT TEXT [FORMAT TEXT]...: drags those formats from drop-source.exe onto the main window and
# lets go; sets dropped to what the drag ended with and the effect the window chose ("drop copy", ...).
drop() {
    local source_pid source_window
    rm -f "$work/result"
    "$wine" "$drop_source" "$(windows_path "$work/result")" "$source_x" "$source_y" "$@" >"$work/source.log" 2>&1 &
    source_pid=$!
    source_shown() { source_window=$(xdotool search --onlyvisible --name '^drop source$' 2>/dev/null | sed -n 1p); [[ -n $source_window ]]; }
    poll 30 source_shown || fail "the window of drop-source.exe did not show"
    sleep 0.3
    xdotool mousemove $((source_x + 32)) $((source_y + 32)) || fail "cannot move the pointer"
    [[ $(window_at_pointer) == "$source_window" ]] || fail "the source's window is covered"
    xdotool mousedown 1 || fail "cannot press the mouse button"
    sleep 0.5
    # Through the screen to the main window, as a hand moves: OLE's drag follows each move.
    local s
    for s in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((source_x + 32 + (drop_x - source_x - 32) * s / 8)) \
                          $((source_y + 32 + (drop_y - source_y - 32) * s / 8))
        sleep 0.1
    done
    sleep 0.7 # the window's answer to the drag's last move over it
    xdotool mouseup 1 || fail "cannot let go of the mouse button"
    result_written() { [[ -s $work/result ]]; }
    poll 15 result_written || fail "the drag did not end within 15 s"
    wait "$source_pid" || fail "drop-source.exe ended with status $?"
    dropped=$(<"$work/result")
    rm -f "$work/source.log"
}

# UI Automation as a screen reader asks it, into $work/uia.
uia_reads() { timeout 30 "$wine" "$uia_read" "$title" >"$work/uia" 2>"$work/uia.log" || fail "uia-read.exe could not read the window"; }

# no_message_box: none of the program's message boxes shows.
no_message_box() { [[ -z $(largest_window_named '^VELMOR GUI$') ]]; }

# xdrop URI-LIST: drops it on the main window through XDND; sets dropped to how it ended ("finished
# accepted XdndActionCopy", "left" where the window refused it).
xdrop() {
    "$xdnd_source" "$main" "$drop_x" "$drop_y" "$1" >"$work/xdnd" 2>"$work/xdnd.log" ||
        fail "xdnd-source failed (exit status $?)"
    dropped=$(tail -n 1 "$work/xdnd")
    rm -f "$work/xdnd.log"
}

# taken WHAT FILE SIZE: the drop was taken, and the window shows FILE with SIZE bytes.
taken() {
    [[ $dropped == 'drop copy' || $dropped == 'finished accepted XdndActionCopy' ]] ||
        fail "$1: the drag ended in \"$dropped\", not in a copy"
    poll 5 differs_from window "$cx" "$cy" 368 204 || fail "$1: the window did not change"
    sleep 1
    no_message_box || fail "$1: a message box was shown"
    uia_reads
    [[ $(tail -n 1 "$work/uia") == "description: Name : $2, Grösse : $3 bytes."* ]] ||
        fail "$1: UI Automation says$(printf '\n'; cat "$work/uia")"
    crop window "$cx" "$cy" 368 204
    cp -- "$work/uia" "$work/uia.before"
    say "step $step ok: $dropped; UI Automation says $(tail -n 1 "$work/uia")"
}

# refused WHAT: the drop was refused, and the window is as it was.
refused() {
    [[ $dropped == *' none' || $dropped == left ]] || fail "$1: the drag ended in \"$dropped\", not with no effect"
    sleep 1.5 # an image taken is opened right after the drop
    no_message_box || fail "$1: a message box was shown"
    crop now "$cx" "$cy" 368 204
    same "$work/window.png" "$work/now.png" || fail "$1: the window changed"
    say "step $step ok: $dropped"
}

step='a local file from Explorer (CF_HDROP)'
crop window "$cx" "$cy" 368 204
drop hdrop "$(windows_path "$folder/good.iso")"
taken "$step" good.iso 3221225472

# The network forms, each way a Windows program hands them over.
step='a UNC path from Explorer: \\evil\share (CF_HDROP)'
drop hdrop '\\evil\share\disc.iso'
refused "$step"
step='file:////evil/share (UniformResourceLocatorW)'
drop url 'file:////evil/share/disc.iso'
refused "$step"
step='file:////evil/share (text/uri-list)'
drop urilist 'file:////evil/share/disc.iso\r\n'
refused "$step"
step='file:\\evil\share (UniformResourceLocatorW)'
drop url 'file:\\evil\share\disc.iso'
refused "$step"
step='file:\\evil\share (text/uri-list)'
drop urilist 'file:\\evil\share\disc.iso\r\n'
refused "$step"

# Invalid, or no full local path, though each names other.iso.
step='an invalid host SERVER$ (text/uri-list)'
drop urilist "file://SERVER\$/$other_path\\r\\n"
refused "$step"
step='an invalid host server! (UniformResourceLocatorW)'
drop url "file://server!/$other_path"
refused "$step"
step='an invalid host a..b (text/uri-list)'
drop urilist "file://a..b/$other_path\\r\\n"
refused "$step"
step='an encoded slash, %2F (text/uri-list)'
drop urilist "${other_url%/other.iso}%2Fother.iso\\r\\n"
refused "$step"
step='an encoded backslash, %5C (text/uri-list)'
drop urilist "${other_url%/other.iso}%5Cother.iso\\r\\n"
refused "$step"
step='a relative path, file:Disc%20Images/other.iso (text/uri-list)'
drop urilist 'file:Disc%20Images/other.iso\r\n'
refused "$step"
step='a port, localhost:80 (text/uri-list)'
drop urilist "file://localhost:80/$other_path\\r\\n"
refused "$step"
step='a user, root@localhost (UniformResourceLocatorW)'
drop url "file://root@localhost/$other_path"
refused "$step"
uia_reads
cmp -s "$work/uia" "$work/uia.before" ||
    fail "after the refused drops UI Automation says$(printf '\n'; cat "$work/uia")$(printf '\n')not$(printf '\n'; cat "$work/uia.before")"
say "after the refused drops UI Automation still says $(tail -n 1 "$work/uia")"

step='a comment line first (text/uri-list)'
drop urilist "# from a file manager\\r\\n$(file_url "$folder/commented.iso")\\r\\n"
taken "$step" commented.iso 2147483648
step='a URL of localhost (UniformResourceLocatorW)'
drop url "file://localhost/$other_path"
taken "$step" other.iso 1073741824

# From the X side: wine hands over the files of this machine's file URLs (of no host, "localhost" or its
# own name), and drops the rest.
step='a local file from a Linux file manager (XDND)'
xdrop "$(unix_url "$folder/good.iso")\r\n"
taken "$step" good.iso 3221225472
step='another machine'"'"'s file, file://evil/share (XDND)'
xdrop 'file://evil/share/disc.iso\r\n'
refused "$step"
step='an invalid host SERVER$ (XDND)'
xdrop "file://SERVER\$$(encoded "$folder/other.iso")\r\n"
refused "$step"

screenshot "$work/settled.png"
cp -- "$work/settled.png" "$shot" || fail "cannot write the screenshot $shot"
say "screenshot $shot"
say "all steps passed"

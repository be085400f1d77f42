#!/usr/bin/env bash
# The main window as a screen reader and a keyboard user meet it, on a private X display with a session
# bus and an accessibility bus of its own: what the accessibility bus says of the option boxes, the logo,
# the image's name and size and the status bar, in German and in English; the Tab order; a tap of Alt,
# F10 and Esc, pressed as real keys.
#
# Usage: accessibility_check.sh <velmor-gui> [screenshot.png]
# The screenshot shows the window with its menu bar as a tap of Alt leaves it.
# Needs Xvfb, xdotool, ImageMagick, dbus-daemon, at-spi2-core and python3-pyatspi (scripts/install-deps).
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail
name=accessibility_check
gui=$(realpath -- "${1:?usage: accessibility_check.sh <velmor-gui> [screenshot.png]}")
shot=$(realpath -m -- "${2:-$PWD/accessibility_check.png}")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
rm -f -- "${shot%.png}-failed.png"

readonly t_de='[ T ] Verbesserste Neuplazierung der Dateien' s_de='[ S ] Auto Erkennung und Stream Fix'
readonly t_en='[ T ] Tweak align method (Force all files on 32k.)' s_en='[ S ] Auto Detection and Fix Streaming Files'
readonly logo='VELMOR GUI logo'
readonly status_bar='Image details'
readonly no_header='No GCM or GCiSO disc header: the tool may refuse it.'

for tool in Xvfb xdotool import compare dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps"; exit 1; }
done
[[ -x $gui ]] || { say "no program at $gui"; exit 1; }
need_accessibility_bus
# The Python that has pyatspi: Debian's, whatever python3 comes first on PATH.
python=
for candidate in /usr/bin/python3 python3; do
    timeout 20 "$candidate" -c 'import pyatspi' 2>/dev/null && { python=$candidate; break; }
done
[[ -n $python ]] || { say "python3 cannot import pyatspi: run scripts/install-deps (python3-pyatspi)"; exit 1; }

work=$(realpath -- "$(mktemp -d "${TMPDIR:-/tmp}/velmor-a11y.XXXXXX")") || exit 1
# Every process the check starts carries the record's path, so that cleanup ends them all.
record=$work/record
export VELMOR_STANDIN_RECORD=$record
trap cleanup EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

# What the accessibility bus says of the program. "names": the logo and the boxes, and who labels whom;
# "values": each label that a label names, with the text it says, and the status bar with its panels;
# "focus": each object that has the focus; "header": the text of each label in the status bar, and the
# description of the main window. One line each, as ROLE "NAME" (or "TEXT", "DESCRIPTION").
cat >"$work/atspi.py" <<'PYTHON'
import sys
import pyatspi


def said(node):
    return f'{node.getRoleName()} "{node.name}"'


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


command, pid = sys.argv[1], int(sys.argv[2])
app = next((a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.get_process_id() == pid), None)
if app is None:
    sys.exit(f"no application of process {pid} on the accessibility bus")
wanted = (pyatspi.RELATION_LABELLED_BY, pyatspi.RELATION_LABEL_FOR)


def labelling_labels(node):
    labels = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            targets = (relation.getTarget(i) for i in range(relation.getNTargets()))
            labels += [target.name for target in targets if target.getRole() == pyatspi.ROLE_LABEL]
    return labels


for node in nodes(app):
    if command == "header":
        parent = node.parent
        if node.getRole() == pyatspi.ROLE_LABEL and parent is not None and parent.getRole() == pyatspi.ROLE_STATUS_BAR:
            print(f'{said(parent)} {said(node)} says "{node.queryText().getText(0, -1)}"')
        elif node.getRole() == pyatspi.ROLE_FRAME:
            print(f'frame "{node.description}"')
    elif command == "focus":
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            print(said(node))
    elif command == "values":
        if node.getRole() == pyatspi.ROLE_STATUS_BAR:
            print(said(node))
            for panel in node:
                if panel is not None:
                    print(f"  {said(panel)}")
        elif node.getRole() == pyatspi.ROLE_LABEL and labelling_labels(node):
            captions = " ".join(f'"{name}"' for name in labelling_labels(node))
            print(f'{said(node)} labelled-by {captions} says "{node.queryText().getText(0, -1)}"')
    elif command == "names":
        if node.getRole() == pyatspi.ROLE_IMAGE:
            print(said(node))
        for relation in node.getRelationSet():
            if relation.getRelationType() not in wanted:
                continue
            for i in range(relation.getNTargets()):
                target = relation.getTarget(i)
                if pyatspi.ROLE_CHECK_BOX in (node.getRole(), target.getRole()):
                    print(f"{said(node)} {relation.getRelationType().value_nick} {said(target)}")
PYTHON

# Its log holds what the last look said on its error output.
atspi() { PYTHONIOENCODING=utf-8 timeout 20 "$python" "$work/atspi.py" "$1" "$gui_pid" 2>"$work/atspi.log"; }

focused() { [[ $(atspi focus) == "$1" ]]; }
focus_holds() { grep -qxF -- "$1" <<<"$(atspi focus)"; }

# expect_focus WHAT LINE: the focus comes to the object that says LINE, and to it alone.
expect_focus() {
    poll 5 focused "$2" || fail "$1: the focus is on $(atspi focus | paste -sd '|'), not on $2"
}

# expect_names WHAT T S: the boxes are named T and S and labelled by the labels beside them.
expect_names() {
    printf '%s\n' "image \"$logo\"" \
        "check box \"$2\" labelled-by label \"$2\"" "label \"$2\" label-for check box \"$2\"" \
        "check box \"$3\" labelled-by label \"$3\"" "label \"$3\" label-for check box \"$3\"" >"$work/names.expected"
    names_are() { atspi names >"$work/names" && cmp -s "$work/names.expected" "$work/names"; }
    poll 5 names_are ||
        fail "$1: the accessibility bus says otherwise:$(printf '\n'; diff -u --label expected --label said "$work/names.expected" "$work/names")"
}

# expect_values WHAT NAME SIZE: the name and the size are read as themselves, labelled by their captions
# NAME and SIZE, and the status bar has a name and its panel says the line it shows.
expect_values() {
    printf '%s\n' "label \"disc.gcm\" labelled-by \"$2\" says \"disc.gcm\"" \
        "label \"1234 bytes\" labelled-by \"$3\" says \"1234 bytes\"" \
        "status bar \"$status_bar\"" "  label \"$no_header\"" >"$work/values.expected"
    values_are() { atspi values >"$work/values" && cmp -s "$work/values.expected" "$work/values"; }
    poll 5 values_are ||
        fail "$1: the accessibility bus says otherwise:$(printf '\n'; diff -u --label expected --label said "$work/values.expected" "$work/values")"
}

key() { xdotool key "$1" || fail "cannot press $1"; }

only_main() { [[ $(gui_windows) == "$main" ]]; }

start_display
start_session_bus
step='1: the accessibility bus'
start_accessibility_bus
say "step $step ok: display $DISPLAY"

step='2: start the program on an image'
head -c 1234 /dev/zero >"$work/disc.gcm" || fail "cannot make the image $work/disc.gcm"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$gui" "$work/disc.gcm" >"$work/gui.log" 2>&1 &
gui_pid=$!
main=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$gui_pid" --name "^${title//./\\.}\$" | sed -n 1p)
[[ -n $main ]] || fail "no window \"$title\" was shown within 20 s"
check_main_window "$main"
registered() { atspi names >/dev/null; }
poll 15 registered || fail "the program is not on the accessibility bus"
say "step $step ok: window $main"

step='3: the names of the logo, the boxes, the name and size of the image and the status bar, in German'
expect_names 'German' "$t_de" "$s_de"
expect_values 'German' 'Name :' 'Grösse :'
say "step $step ok"

step='4: the focus starts on the logo, and Tab goes round'
# Without a window manager a click is what gives a window the keyboard: one on the status bar, which
# takes no focus.
click_on "$main" $((cx + 200)) $((cy + 196)) 'the status bar'
expect_focus 'at the start' "image \"$logo\""
for next in 'push button "3 GB Image"' 'push button "1,4 GB Image"' "check box \"$t_de\"" "check box \"$s_de\"" \
            "image \"$logo\""; do
    key Tab
    expect_focus 'after Tab' "$next"
done
say "step $step ok"

step='5: a tap of Alt selects "Datei", and shows it'
crop menubar_plain "$cx" "$wy" 368 "$menu_h"
key alt
bar_selected() { focus_holds 'menu bar ""' && focus_holds 'menu item "Datei"'; }
poll 5 bar_selected || fail "the menu bar did not take the keyboard: the focus is on $(atspi focus | paste -sd '|')"
poll 5 differs_from menubar_plain "$cx" "$wy" 368 "$menu_h" || fail "nothing shows the selected title"
crop menubar_selected "$cx" "$wy" 368 "$menu_h"
only_main || fail "a menu opened on a tap of Alt"
crop window "$cx" "$wy" 368 $((menu_h + 204))
cp -- "$work/window.png" "$shot" || fail "cannot write the screenshot $shot"
say "step $step ok: screenshot $shot"

step='6: Esc gives the keyboard back to the logo'
key Escape
expect_focus 'after Esc' "image \"$logo\""
shown_plain() { ! differs_from menubar_plain "$cx" "$wy" 368 "$menu_h"; }
poll 5 shown_plain || fail "the menu bar still shows a selected title"
say "step $step ok"

step='7: F10 opens "Datei" at "Öffnen"; Esc closes it, a second Esc leaves the menu bar'
before=$(gui_windows)
key F10
poll 5 new_window_since "$before" || fail "no menu opened on F10"
menu_at_first() { focus_holds 'menu item "Datei"' && focus_holds 'menu item "Öffnen"'; }
poll 5 menu_at_first || fail "the menu that opened is not \"Datei\" at \"Öffnen\": the focus is on $(atspi focus | paste -sd '|')"
key Escape
poll 5 only_main || fail "the menu did not close on Esc"
poll 5 bar_selected || fail "after Esc \"Datei\" is no longer selected"
shown_selected() { ! differs_from menubar_selected "$cx" "$wy" 368 "$menu_h"; }
poll 5 shown_selected || fail "after Esc the menu bar does not show \"Datei\" selected"
key Escape
expect_focus 'after the second Esc' "image \"$logo\""
say "step $step ok"

step='8: English through the keyboard alone; the boxes and the values take the English names'
# F10 opens "Datei"; Right opens "Einstellungen" at "Sprache"; Right opens "Sprache" at "English".
key F10
poll 5 menu_at_first || fail "no menu \"Datei\" on F10"
key Right
at_language() { focus_holds 'menu item "Sprache"'; }
poll 5 at_language || fail "Right did not open \"Einstellungen\" at \"Sprache\""
key Right
at_english() { focus_holds 'menu item "English"'; }
poll 5 at_english || fail "Right did not open \"Sprache\" at \"English\""
key Return
poll 5 only_main || fail "the menus did not close on Enter"
expect_names 'English' "$t_en" "$s_en"
expect_values 'English' 'Title :' 'Size :'
say "step $step ok"

step='9: an image chosen in the dialog from the keyboard; the panel and the description say its disc header'
# A GCiSO image's header: the ID at 0, the magic word at 0x1C, the title from 0x20.
fixture="$work/Super Game.iso"
{ printf 'GSGE8P\001\000'; head -c 20 /dev/zero; printf '\302\063\237\075Super Game'; } >"$fixture" &&
    truncate -s 4M "$fixture" || fail "cannot write the image $fixture"
key F10
at_open() { focus_holds 'menu item "Open"'; }
poll 5 at_open || fail "no menu \"File\" at \"Open\" on F10"
before=$(gui_windows)
key Return
poll 10 new_window_since "$before" || fail "no open dialog on Enter at \"Open\""
dialog=$popup
dialog_has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$dialog" ]]; }
poll 5 dialog_has_focus || fail "the open dialog did not take the keyboard"
xdotool type --delay 15 "$fixture" || fail "cannot type into the dialog"
key Return
poll 10 only_main || fail "the dialog did not take the typed path"
said_header='Super Game · GSGE8P · Disc 2'
header_said() {
    atspi header >"$work/header" &&
        grep -qxF "frame \"Title : Super Game.iso, Size : 4194304 bytes. $said_header\"" "$work/header" &&
        grep -qxF "status bar \"$status_bar\" label \"$said_header\" says \"$said_header\"" "$work/header"
}
poll 5 header_said ||
    fail "the panel and the window's description do not say \"$said_header\": the bus says$(printf '\n'; cat "$work/header")"
say "step $step ok: $(grep ' label ' "$work/header")"
# Without a window manager the keyboard stays where the dialog was: a click on the status bar gives it back.
click_on "$main" $((cx + 200)) $((cy + 196)) 'the status bar'

step='10: "File" > "Close" from the keyboard ends the program'
key F10
poll 5 at_open || fail "no menu \"File\" at \"Open\" on F10"
key Down
key Return
expect_clean_end 10 '"Close"'
say "step $step ok"
say "all steps passed"

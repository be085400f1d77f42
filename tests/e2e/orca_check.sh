#!/usr/bin/env bash
# What a screen reader really says of the program: Orca runs on a private X display with a session bus,
# an accessibility bus and a speech server of its own (speech-dispatcher, whose only voice writes what it
# gets to a file instead of a sound card), and is driven with its own keys. Every utterance that Orca
# sends to speech is written down through Orca's speech log, one a line, and the check waits for the
# ones a user must hear: the image's name and size with their captions, the status bar's line, the
# menus reached by F10, the language items and the switch, and the credits window.
#
# Usage: orca_check.sh <velmor-gui>
# Needs Xvfb, openbox, xdotool, xclip, dbus-daemon, at-spi2-core, orca and speech-dispatcher
# (scripts/install-deps). A real window manager gives each new window the keyboard and gives it back to
# the main window when the dialog closes, as a user's desktop does, so that Orca hears those changes.
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail
name=orca_check
gui=$(realpath -- "${1:?usage: orca_check.sh <velmor-gui> [ANSI windows velmor13f.exe]}")
ansi_tool=${2:+$(realpath -- "$2")}
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

for tool in Xvfb openbox xdotool xclip dbus-daemon dbus-send orca speech-dispatcher; do
    command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps"; exit 1; }
done
[[ -x $gui ]] || { say "no program at $gui"; exit 1; }
need_accessibility_bus
generic=
for candidate in /usr/lib/speech-dispatcher-modules/sd_generic /usr/libexec/speech-dispatcher-modules/sd_generic; do
    [[ -x $candidate ]] && { generic=$candidate; break; }
done
[[ -n $generic ]] || { say "speech-dispatcher's generic module is missing: run scripts/install-deps"; exit 1; }

work=$(realpath -- "$(mktemp -d "${TMPDIR:-/tmp}/velmor-orca.XXXXXX")") || exit 1
# Every process the check starts carries the record's path, so that cleanup ends them all: Orca and the
# speech server it starts too.
record=$work/record
export VELMOR_STANDIN_RECORD=$record
trap cleanup EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

# What the user must hear. The captions are the program's own (German at the start).
readonly header_line='Super Game · GSGE8P · Disc 1'
readonly no_header='No GCM or GCiSO disc header: the tool may refuse it.'
readonly no_header_german='Kein GCM-/GCiSO-Disc-Header: Das Tool lehnt sie evtl. ab.'

# --- speech ------------------------------------------------------------------------------------------
# Orca's speech log, written to a file as it goes: each utterance on a line of its own (a line break in
# it as \n), with no key echo marks, so that a test reads what Orca asked the speech server to say.
speech=$work/speech.log
speech_setup() {
    mkdir -m 700 "$work/orca" "$work/home" &&
        cat >"$work/orca/orca-customizations.py" <<'PYTHON'
import logging
import os
import re

_said = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?(?: \{.*\})?$", re.S)


class _Utterances(logging.Handler):
    def __init__(self, path):
        super().__init__()
        self._file = open(path, "a", encoding="utf-8")

    def emit(self, record):
        match = _said.match(record.getMessage())
        if match:
            self._file.write(match.group(1).replace("\n", "\\n") + "\n")
            self._file.flush()


logging.getLogger("speech").addHandler(_Utterances(os.environ["VELMOR_ORCA_SPEECH"]))
PYTHON
    [[ -f $work/orca/orca-customizations.py ]] || return 1
    : >"$speech"
    # The speech server's own voice: a generic module whose synthesizer appends each text to a file, and a
    # null audio sink for the server itself; one text a line, never cut at punctuation.
    mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$work/speechd-logs" || return 1
    printf 'default_driver=null\n' >"$work/home/.libao"
    cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "libao"
LogLevel 3
LogDir "$work/speechd-logs"
AddModule "record" "sd_generic" "record.conf"
DefaultModule "record"
CONF
    {
        printf '%s\n' "GenericExecuteSynth \"printf '%s\\\\n' \\'\$DATA\\' >>\\\"\$VELMOR_SPEECH_RECORD\\\"\""
        printf 'GenericMaxChunkLength 100000\n'
        printf 'GenericDelimiters "\037"\n'
        printf 'AddVoice "en" "MALE1" "en"\nAddVoice "de" "MALE1" "de"\n'
        printf 'GenericLanguage "en" "en" "utf-8"\nGenericLanguage "de" "de" "utf-8"\n'
    } >"$XDG_CONFIG_HOME/speech-dispatcher/modules/record.conf"
}

# mark: the number of utterances so far; what comes after a mark is what the next keys made Orca say.
mark() { wc -l <"$speech"; }
said_since() { tail -n +"$(($1 + 1))" "$speech"; }

# heard MARK TEXT: an utterance after MARK holds TEXT; heard_line MARK TEXT: one is TEXT, whole.
heard() { local said; said=$(said_since "$1"); grep -qF -- "$2" <<<"$said"; }
heard_line() { local said; said=$(said_since "$1"); grep -qxF -- "$2" <<<"$said"; }

said_report() { said_since "$1" | sed 's/^/  | /'; }

# expect_heard WHAT MARK TEXT...: Orca says each TEXT (within an utterance) after MARK.
expect_heard() {
    local what=$1 from=$2 text
    shift 2
    for text; do
        poll 30 heard "$from" "$text" ||
            fail "$what: Orca did not say \"$text\"; it said:$(printf '\n'; said_report "$from")"
    done
}

# expect_heard_line WHAT MARK TEXT...: Orca says each TEXT as an utterance of its own after MARK.
expect_heard_line() {
    local what=$1 from=$2 text
    shift 2
    for text; do
        poll 30 heard_line "$from" "$text" ||
            fail "$what: Orca did not say \"$text\" as a line of its own; it said:$(printf '\n'; said_report "$from")"
    done
}

# expect_unheard WHAT MARK TEXT...: no utterance after MARK holds TEXT; call it once a later utterance
# has come, so that everything before that one is in.
expect_unheard() {
    local what=$1 from=$2 text
    shift 2
    for text; do
        heard "$from" "$text" && fail "$what: Orca said \"$text\":$(printf '\n'; said_report "$from")"
    done
    return 0
}

# miss WHAT: a point that failed where the steps after it can still run; the check fails at its end.
missed=()
miss() {
    say "step $step FAILED: $*"
    missed+=("$step: $*")
}

key() { xdotool key "$@" || fail "cannot press $*"; }

# Orca's desktop keys: Insert is the Orca key; on the keypad, Minus toggles flat review, Orca+7 goes to
# its top line and 9 to the next one; Orca+Enter pressed twice reads the status bar.
orca_key() { key "KP_Insert+$1"; }

# read_status_bar WHAT TEXT: the double press, again where Orca took it as two single ones (it then says
# the title), until Orca says TEXT.
read_status_bar() {
    local from _
    for _ in 1 2 3; do
        from=$(mark)
        key KP_Insert+KP_Enter KP_Insert+KP_Enter
        poll 30 heard "$from" "$2" && { status_said=$(said_since "$from"); return 0; }
    done
    fail "$1: Orca's status bar command did not say \"$2\"; it said:$(printf '\n'; said_report "$from")"
}

start_display
start_session_bus
step='0: openbox'
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_up() { [[ $(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *'window id'* ]]; }
poll 10 wm_up || fail "openbox did not come up"

step='1: the accessibility bus, and Orca with its speech server'
start_accessibility_bus
speech_setup || fail "cannot set up Orca's and the speech server's files in $work"
export VELMOR_ORCA_SPEECH=$speech VELMOR_SPEECH_RECORD=$work/speech-server.record
# Orca will not start beside any other Orca of the same user on the machine, even one on another display
# and bus (another check's): it asks pgrep, which finds none here.
if ! { mkdir -p "$work/orca-bin" && printf '#!/bin/sh\nexit 1\n' >"$work/orca-bin/pgrep" && chmod +x "$work/orca-bin/pgrep"; }; then
    fail "cannot write $work/orca-bin/pgrep"
fi
PATH=$work/orca-bin:$PATH HOME=$work/home GSETTINGS_BACKEND=memory orca --user-prefs "$work/orca" >"$work/orca.log" 2>&1 &
orca_pid=$!
poll 60 heard 0 'Screen reader on' || fail "Orca did not say \"Screen reader on\" within 60 s"
running "$orca_pid" || fail "Orca ended at its start"
# What reaches the speech server is what Orca logged.
server_said() { grep -qF 'Screen reader on' "$VELMOR_SPEECH_RECORD" 2>/dev/null; }
poll 30 server_said || fail "the speech server got no speech from Orca$(printf '\n'; cat "$VELMOR_SPEECH_RECORD" 2>/dev/null)"
say "step $step ok: display $DISPLAY"

step='2: the program on an image named on the command line; its window says the name and size'
# A GCiSO image's header: the ID at 0, the disc at 6, the magic word at 0x1C, the title from 0x20.
fixture="$work/Super Game.iso"
if ! { { printf 'GSGE8P\000\000'; head -c 20 /dev/zero; printf '\302\063\237\075Super Game'; } >"$fixture" &&
        truncate -s 2M "$fixture"; }; then
    fail "cannot write the image $fixture"
fi
from=$(mark)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$gui" "$fixture" >"$work/gui.log" 2>&1 &
gui_pid=$!
main=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$gui_pid" --name "^${title//./\\.}\$" | sed -n 1p)
[[ -n $main ]] || fail "no window \"$title\" was shown within 20 s"
expect_heard 'the window' "$from" "$title" 'Name : Super Game.iso' 'Grösse : 2097152 bytes' 'VELMOR GUI logo'
say "step $step ok: $(said_since "$from" | paste -sd '|')"

step='3: flat review reads the name and the size with their captions, line by line'
from=$(mark)
key KP_Subtract
expect_heard 'flat review' "$from" 'Entering flat review'
orca_key KP_Home
lines=0
until heard "$from" 'Grösse :' || ((++lines > 8)); do
    before=$(mark)
    key KP_Page_Up
    new_line() { (($(mark) > before)); }
    poll 30 new_line || fail "flat review: Orca said nothing of the next line:$(printf '\n'; said_report "$from")"
done
expect_heard_line 'flat review' "$from" 'Name : Super Game.iso' 'Grösse : 2097152 bytes'
key KP_Subtract
expect_heard 'leaving flat review' "$from" 'Leaving flat review'
say "step $step ok"

step="4: Orca's status bar command reads the disc header's line"
read_status_bar 'the status bar' "$header_line"
say "step $step ok: $(paste -sd '|' <<<"$status_said")"

# Each key waits for what Orca says of the one before: Qt holds a key back until Orca has seen it and
# then gives it to the widget that had the keyboard when it came, so a key pressed before the last one
# took effect would land in a menu that has closed.
step='5: F10, then Right and Left: Orca says the highlighted menus, not the focused control of the window'
from=$(mark)
key F10
expect_heard_line 'F10' "$from" 'Öffnen.'
right=$(mark)
key Right
expect_heard_line 'F10, Right' "$right" 'Sprache.'
left=$(mark)
key Left
expect_heard_line 'F10, Right, Left' "$left" 'Öffnen.'
expect_unheard 'F10, Right, Left' "$right" 'VELMOR GUI logo' 'check box' 'push button'
say "step $step ok: $(said_since "$from" | paste -sd '|')"

step='6: Einstellungen > Sprache: the items with their check marks, and English confirmed'
# On a menu item Orca says "checked" where the item has its check mark and nothing where it has none.
from=$(mark)
key Right
expect_heard_line 'Right to "Einstellungen"' "$from" 'Sprache.'
at=$(mark)
key Right
expect_heard 'Right into "Sprache"' "$at" 'English'
at=$(mark)
key Down
expect_heard 'Down to "Deutsch", the language shown' "$at" 'Deutsch checked'
expect_unheard 'the item "English" while German is shown' "$from" 'English checked'
at=$(mark)
key Up
expect_heard 'Up to "English"' "$at" 'English'
switched=$(mark)
key Return
only_main() { [[ $(gui_windows) == "$main" ]]; }
poll 20 only_main || fail "the menus did not close on Enter at \"English\""
# The focus comes back to where it was, which says nothing of the switch: a notification names the
# language now shown.
confirmed() { heard "$switched" 'notification English'; }
poll 30 confirmed || miss "after choosing \"English\" nothing says the switch; Orca said:$(printf '\n'; said_report "$switched")"
say "step $step ok: $(said_since "$from" | paste -sd '|')"
# The check mark has moved to "English".
from=$(mark)
key F10
expect_heard_line 'F10 in English' "$from" 'Open.'
key Right
expect_heard_line 'Right to "Perferences"' "$from" 'Language.'
key Right
expect_heard 'Right into "Language", English shown' "$from" 'English checked'
at=$(mark)
key Down
expect_heard_line 'Down to "German"' "$at" 'German.'
at=$(mark)
key Up
expect_heard 'Up to "English"' "$at" 'English checked'
# Chosen again, it closes the menus and leaves the captions as they are.
at=$(mark)
key Return
poll 20 only_main || fail "the menus did not close on Enter at \"English\""
expect_heard 'the focus back in the window' "$at" 'VELMOR GUI logo'
say "step $step ok: English shown: $(said_since "$from" | paste -sd '|')"

step='7: an image chosen in the open dialog: its name and size are said, and the status bar says it has no disc header'
other="$work/Other.gcm"
head -c 1234 /dev/zero >"$other" || fail "cannot write the image $other"
from=$(mark)
key F10
expect_heard_line 'F10' "$from" 'Open.'
before=$(gui_windows)
at=$(mark)
key Return
poll 20 new_window_since "$before" || fail "no open dialog on Enter at \"Open\""
dialog=$popup
dialog_has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$dialog" ]]; }
poll 10 dialog_has_focus || fail "the open dialog did not take the keyboard"
# As a user does, the path goes in once Orca has said the dialog: before that Orca would take the main
# window as never left, and have no reason to say it again.
expect_heard 'the open dialog' "$at" ' dialog'
paste_text "$other"
chosen=$(mark)
key Return
poll 20 only_main || fail "the dialog did not take the pasted path"
expect_heard 'after the dialog' "$chosen" 'Title : Other.gcm' 'Size : 1234 bytes'
read_status_bar 'the status bar of an image without a disc header' "$no_header"
say "step $step ok: $(said_since "$chosen" | paste -sd '|')"

step='8: Info > Credits: a window titled "Greetings" with a named, read-only text'
from=$(mark)
key F10
expect_heard_line 'F10' "$from" 'Open.'
before=$(gui_windows)
key Left
expect_heard_line 'Left to "Info"' "$from" 'Credits.'
key Return
poll 20 new_window_since "$before" || fail "no credits window on Enter at \"Credits\""
expect_heard 'the credits window' "$from" 'Greetings frame'
# The text has a name of its own before its role: "NAME read only text".
named_text() { local said; said=$(said_since "$from"); grep -qE '^[^ ].* read only text\.?$' <<<"$said"; }
poll 30 named_text || fail "the credits window: Orca said no named, read-only text:$(printf '\n'; said_report "$from")"
expect_unheard 'the credits window' "$from" 'filler'
say "step $step ok: $(said_since "$from" | paste -sd '|')"

step='9: in a German system language the status bar says in German that the image has no disc header'
from=$(mark)
LANGUAGE=de LC_ALL=de_DE.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$gui" "$other" >"$work/gui-german.log" 2>&1 &
gui_pid=$!
main=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$gui_pid" --name "^${title//./\\.}\$" | sed -n 1p)
[[ -n $main ]] || fail "no window \"$title\" was shown within 20 s"
expect_heard 'the window' "$from" "$title" 'Name : Other.gcm' 'Grösse : 1234 bytes'
read_status_bar 'the status bar in German' "$no_header_german"
say "step $step ok: $(paste -sd '|' <<<"$status_said")"

step='10: no image chosen: Enter on "3 GB Image" gives a message that Orca reads, and Enter closes it'
# Ctrl+Q ends the German program, which has the keyboard, so that the new one's window takes it.
key ctrl+q
german_ended() { ! running "$gui_pid"; }
poll 20 german_ended || fail "Ctrl+Q did not end the program"
from=$(mark)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$gui" >"$work/gui-empty.log" 2>&1 &
gui_pid=$!
main=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$gui_pid" --name "^${title//./\\.}\$" | sed -n 1p)
[[ -n $main ]] || fail "no window \"$title\" was shown within 20 s"
expect_heard 'the window without an image' "$from" "$title" 'VELMOR GUI logo'
from=$(mark)
key Tab
expect_heard 'Tab' "$from" '3 GB Image'
from=$(mark)
before=$(gui_windows)
key Return
poll 20 new_window_since "$before" || fail "no message box on Enter at \"3 GB Image\""
expect_heard 'the message box' "$from" 'No image is chosen.' 'Choose an image first'
key Return
poll 20 only_main || fail "the message box did not close on Enter"
say "step $step ok: $(said_since "$from" | paste -sd '|')"

step='11: Enter on "3 GB Image" while the tool still works on the image: the question is read, Enter starts nothing'
key ctrl+q
empty_ended() { ! running "$gui_pid"; }
poll 20 empty_ended || fail "Ctrl+Q did not end the program"
# The stand-in works on while this file is there; without a terminal on PATH it is the program's own child.
: >"$work/working"
mkdir -p "$work/no-terminals"
from=$(mark)
PATH=$work/no-terminals VELMOR_STANDIN_HOLD=$work/working VELMOR_STANDIN_RECORD=$record \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$gui" "$other" >"$work/gui-working.log" 2>&1 &
gui_pid=$!
main=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$gui_pid" --name "^${title//./\.}\$" | sed -n 1p)
[[ -n $main ]] || fail "no window \"$title\" was shown within 20 s"
expect_heard 'the window' "$from" "$title"
from=$(mark)
key Tab
expect_heard 'Tab' "$from" '3 GB Image'
key Return
poll 20 record_blocks 1 || fail "Enter on \"3 GB Image\" started no tool"
from=$(mark)
before=$(gui_windows)
key Return
poll 20 new_window_since "$before" || fail "no question on the second Enter at \"3 GB Image\""
expect_heard 'the question' "$from" 'velmor13f.exe is still working on this image, started at' \
    'Start it once more?' 'Do not start'
key Return
poll 20 only_main || fail "the question did not close on Enter"
rm -f -- "$work/working"
poll 20 tool_ended || fail "the stand-in did not end once let go"
record_blocks 2 && fail "Enter on the question started the tool once more"
say "step $step ok: $(said_since "$from" | paste -sd '|')"
step="12: Enter on \"3 GB Image\" while wine's answer is awaited: Orca says that it waits, a second Enter says it again and starts nothing"
if [[ -n $ansi_tool ]]; then
    key ctrl+q
    working_ended() { ! running "$gui_pid"; }
    poll 20 working_ended || fail "Ctrl+Q did not end the program"
    # The program beside an ANSI Windows tool, under a wine that is a script whose helper answers only once
    # the hold file is gone: the name needs a short form.
    mkdir -p "$work/ansi" "$work/ansi-bin" "$work/prefix/dosdevices" || fail "cannot make the folders"
    cp -- "$gui" "$(dirname "$gui")/velmor-hold" "$work/ansi/" || fail "cannot copy the program"
    cp -- "$ansi_tool" "$work/ansi/velmor13f.exe" || fail "cannot put the tool in place"
    cp -- "$ansi_tool" "$work/ansi/velmor-shortname.exe" || fail "cannot put the helper in place"
    ln -sfn / "$work/prefix/dosdevices/z:" || fail "cannot make the drive"
    cat >"$work/ansi-bin/wine" <<SCRIPT
#!/bin/sh
case "\$1" in
*velmor-shortname.exe)
  while [ -e "$work/hold" ]; do sleep 0.05; done
  printf '%s\\r\\nsame\\r\\n%s\\r\\nchanged\\r\\n%s\\r\\n' 'Z:\\IMAGE~1.ISO' "\$VELMOR_CHECK_IMAGE" "\$2" ;;
*) printf '%s\\n' "\$*" >>"$work/wine-starts" ;;
esac
SCRIPT
    chmod +x "$work/ansi-bin/wine" || fail "cannot make the script wine"
    waiting="$work/łódź日本.iso"
    : >"$waiting"
    : >"$work/hold"
    from=$(mark)
    PATH=$work/ansi-bin:$PATH WINEPREFIX=$work/prefix VELMOR_CHECK_IMAGE=$waiting \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/ansi/velmor-gui" "$waiting" >"$work/gui-wine.log" 2>&1 &
    gui_pid=$!
    main=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$gui_pid" --name "^${title//./\\.}\$" | sed -n 1p)
    [[ -n $main ]] || fail "no window \"$title\" was shown within 20 s"
    expect_heard 'the window' "$from" "$title"
    from=$(mark)
    key Tab
    expect_heard 'Tab' "$from" '3 GB Image'
    from=$(mark)
    key Return
    expect_heard 'Enter while wine is asked' "$from" "Waiting for wine's answer: the tool starts once it is there."
    from=$(mark)
    key Return
    expect_heard 'the second Enter' "$from" "Waiting for wine's answer: the tool starts once it is there."
    answered=$(mark)
    rm -f -- "$work/hold"
    started_once() { [[ -f $work/wine-starts ]] && (($(wc -l <"$work/wine-starts") == 1)); }
    poll 20 started_once || fail "the answer started no tool"
    # The tool's console has the keyboard now; once Orca has said it, a second start would be there too.
    expect_heard "the tool's console" "$answered" 'velmor13f.exe – łódź日本.iso'
    (($(wc -l <"$work/wine-starts") == 1)) || fail "the second Enter started the tool once more"
    say "step $step ok: $(said_since "$from" | paste -sd '|')"
else
    say "step $step skipped: no ANSI Windows stand-in was built (mingw-w64)"
fi
say "what Orca said:"
sed 's/^/  | /' "$speech"
if ((${#missed[@]})); then
    say "${#missed[@]} point(s) FAILED:"
    printf '  %s\n' "${missed[@]}"
    exit 1
fi
say "all steps passed"

#!/usr/bin/env bash
# A real run of the tool's start in one terminal emulator: the terminal is x-terminal-emulator, the
# image name is hostile, and the stand-in's record must show every argument whole. A second start
# follows while the first console still waits for Enter, as a second click does: a single-instance
# terminal hands it to its first instance, which may read it anew as a shell line or run it in its own
# environment. Both windows must stay open after their tools have ended (the stand-in asks for nothing),
# until one Enter in each, and each window's title names the tool and its image, never velmor-hold.
#
# Usage: terminal_check.sh <launch_driver> <terminal> [screenshot.png]
# No -e: every step checks what it runs and says, through fail, which step went wrong and why.
set -uo pipefail
name=terminal_check
driver=$(realpath -- "${1:?usage: terminal_check.sh <launch_driver> <terminal> [screenshot.png]}")
terminal=${2:?usage: terminal_check.sh <launch_driver> <terminal> [screenshot.png]}
shot=$(realpath -m -- "${3:-$PWD/terminal_check-$terminal.png}")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
name="terminal_check $terminal"
rm -f -- "${shot%.png}-failed.png"

for tool in Xvfb xdotool xprop import compare; do
    command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps"; exit 1; }
done
work=$(realpath -- "$(mktemp -d "${TMPDIR:-/tmp}/velmor-terminal.XXXXXX")") || exit 1
record=$work/record
image1='' image2='' image3=''
# A start that lost its environment is out of reach of ours(); it is found by the image it was given.
end_all() {
    local -a pids=()
    local image
    for image in "$image1" "$image2" "$image3"; do
        [[ -n $image ]] && mapfile -t -O "${#pids[@]}" pids < <(with_argument "$image")
    done
    ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
    cleanup
}
trap end_all EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

# A copy of the tool of our own: a stand-in without its record variable writes beside itself, here.
mkdir "$work/tool" "$work/second"
cp -- "$(dirname "$driver")/velmor13f.exe" "$(dirname "$driver")/velmor-hold" "$work/tool/" ||
    fail "no stand-in or velmor-hold beside $driver"
stray_record=$work/tool/velmor13f.record

start_display
# Before the bus: gnome-terminal's server, which the bus starts, refuses a locale that is not UTF-8.
export LANG=C.UTF-8 VELMOR_STANDIN_RECORD=$record
start_session_bus
use_terminal "$terminal"
say "display $DISPLAY, x-terminal-emulator is $(command -v "$terminal")"
# The class its windows carry: a wrapper's is its terminal's, and lxterm starts uxterm or xterm.
own=${terminal%.wrapper}
[[ $own == lxterm ]] && own='u?xterm'
terminals=()

# A shell that read an image name as a line made "pwned" where it ran: the check's folders, the
# home folder, or the folder of one of the processes started. pwned_made prints it.
pwned_made() {
    local -a dirs=("$work" "$work/second" "$HOME")
    local pid dir
    for pid in $(ours) "${terminals[@]}"; do
        dir=$(readlink "/proc/$pid/cwd" 2>/dev/null) && dirs+=("$dir")
    done
    shell_ran_in "$work/started" "${dirs[@]}"
}
no_shell_ran() {
    local found
    found=$(pwned_made) && fail "a shell ran a part of an image name: it made $found"
    return 0
}

# started_by IMAGE: sets hold to velmor-hold of the start on IMAGE, and term to the terminal. The tool
# has ended by then: velmor-hold's environment is the one it got.
started_by() {
    local -a pids
    mapfile -t pids < <(with_argument "$1")
    hold=$(named velmor-hold "${pids[@]}") && [[ -n $hold ]] && term=$(parent_of "$hold")
}

# terminal_window BEFORE: sets window to a window of this terminal's own that is not in BEFORE.
terminal_window() {
    local found
    for found in $(comm -13 <(echo "$1") <(all_windows)); do
        grep -qx "$found" <<<"$(xdotool search --class "^$own\$" 2>/dev/null)" && { window=$found; return 0; }
    done
    return 1
}

# check_title WINDOW IMAGE WHICH: the title comes once velmor-hold runs, where the terminal has no
# option for it.
check_title() {
    local window=$1 want shown=''
    want=$(printf '%s' "velmor13f.exe – ${2##*/}" | tr -s ' ') # a run of blanks is one there
    titled() { shown=$(window_title "$window") && [[ $shown == *"$want"* ]]; }
    poll 10 titled || fail "the $3 window's title is \"$shown\", which does not name the tool and its image: \"$want\""
    [[ $shown != *velmor-hold* ]] || fail "the $3 window's title \"$shown\" names velmor-hold"
    say "the $3 window's title is \"$shown\""
}

ended() { ! running "$1"; }
raise_and_enter() { xdotool windowraise "$1" 2>/dev/null; press_enter_in "$1"; }

# given_whole TERMINAL HOLD: velmor-hold's words are the last ones the terminal was started with. Answers
# 2 when the terminal's own command line does not show them (a server, or a start it took over).
given_whole() {
    local -a given got
    local i
    mapfile -d '' -t given 2>/dev/null <"/proc/$1/cmdline" || return 2
    mapfile -d '' -t got 2>/dev/null <"/proc/$2/cmdline" || return 2
    for ((i = 1; i < ${#given[@]}; i++)); do
        [[ ${given[i]} == "${got[0]}" ]] || continue
        cmp -s <(printf '%s\0' "${given[@]:i}") <(printf '%s\0' "${got[@]}") && return 0
        say "the terminal was given:$(printf '\n  [%s]' "${given[@]:i}")"
        say "velmor-hold got:$(printf '\n  [%s]' "${got[@]}")"
        return 1
    done
    return 2
}
check_given_whole() { # check_given_whole TERMINAL HOLD WHICH
    given_whole "$1" "$2"
    case $? in
        1) fail "velmor-hold of the $3 start did not get the words the terminal was given" ;;
        2) say "the $3 start's words are not on the terminal's command line; the record shows them" ;;
    esac
}

step='1: start the tool on a hostile image name'
image1="$work/My \"Disc\" & \$(touch pwned) 'q' \`id\` Größe 日本.iso"
: >"$image1"
: >"$work/started"
before=$(all_windows)
(cd "$work" && env VELMOR_START=first "$driver" "$image1" "$work/tool") >"$work/driver.log" 2>&1 || fail "the start failed"
if ! poll 30 record_blocks 1; then
    no_shell_ran
    [[ -z $(with_argument "$image1") ]] &&
        fail "the tool was not started within 30 s, and nothing runs on the image: the terminal refused the start?"
    fail "the tool was not started within 30 s"
fi
block "$image1" T S g >"$work/expected"
check_record "$terminal"
no_shell_ran
say "step $step ok"

step='2: the terminal shows the tool, and velmor-hold waits for Enter after it'
poll 10 started_by "$image1" || fail "velmor-hold is not among the processes"
hold1=$hold term1=$term
has_variable "$hold1" VELMOR_START=first || say "the first tool does not run in its caller's environment"
terminals+=("$term1")
check_given_whole "$term1" "$hold1" first
if ! poll 15 terminal_window "$before"; then
    [[ -n $(new_window "$before") ]] && fail "the window shown is not one of $own's"
    fail "no terminal window was shown"
fi
window1=$window
say "terminal window $window1, terminal process $term1"
check_title "$window1" "$image1" first
say "step $step ok"

step='3: a second start while the first console is open'
image2="$work/second  \"start\" & \$(touch pwned); \`touch pwned\` | 'ü' * a\\b ñ 中.iso"
: >"$image2"
before=$(all_windows)
(cd "$work/second" && env VELMOR_START=second "$driver" "$image2" "$work/tool") >"$work/driver2.log" 2>&1 ||
    fail "the second start failed"
if ! poll 30 record_blocks 2; then
    no_shell_ran
    [[ -s $stray_record ]] && fail "the second tool ran in neither caller's environment: it recorded into $stray_record"
    fail "the second tool was not started within 30 s"
fi
block "$image2" T S g >>"$work/expected"
# A shell that split the second command may still be at its later parts when the record is read.
cmp -s "$work/expected" "$record" || { poll 5 pwned_made >/dev/null; no_shell_ran; check_record "$terminal, second start"; }
[[ ! -e $stray_record ]] || fail "a tool recorded into $stray_record: its environment was lost"
poll 10 started_by "$image2" || fail "the second velmor-hold is not among the processes"
hold2=$hold term2=$term
terminals+=("$term2")
no_shell_ran
[[ $hold2 != "$hold1" ]] || fail "the second start did not get processes of its own"
if [[ $term2 == "$term1" ]]; then
    handed=yes
else
    handed=no
    check_given_whole "$term2" "$hold2" second
fi
environment=neither
has_variable "$hold2" VELMOR_START=first && environment="the first instance's"
has_variable "$hold2" VELMOR_START=second && environment="the caller's"
# Every terminal seen so far opens a window for it; one that opens a tab needs its own steps here.
if ! poll 15 terminal_window "$before"; then
    [[ -n $(new_window "$before") ]] && fail "the second window shown is not one of $own's"
    fail "the second start showed no window of its own (a tab in the first one?)"
fi
window2=$window
check_title "$window2" "$image2" second
say "second start: handed to the first instance: $handed (terminal process $term2); opens a window; its tool runs in $environment environment"
say "step $step ok"

step='4: each console stays with its exit status once its tool has ended'
# Side by side, for the screenshot and for clicks that reach the window meant.
geometry_of "$window1"
xdotool windowmove "$window2" $((X + WIDTH + 20)) "$Y" 2>/dev/null
poll 10 tool_ended || fail "a tool still runs: the stand-in waits for something"
screenshot "$shot"
for hold in "$hold1" "$hold2"; do
    running "$hold" || fail "velmor-hold $hold ended with its tool"
done
for window in "$window1" "$window2"; do
    grep -qx "$window" <<<"$(all_windows)" || fail "window $window closed when its tool ended"
done
say "step $step ok: screenshot $shot"

step='5: one Enter closes each'
raise_and_enter "$window2"
poll 10 ended "$hold2" || fail "the second console is still open after one Enter"
poll 10 window_gone "$window2" || fail "the second window is still open after one Enter"
running "$hold1" || fail "the first console closed with the second"
raise_and_enter "$window1"
poll 10 ended "$hold1" || fail "the first console is still open after one Enter"
poll 10 window_gone "$window1" || fail "the first window is still open after one Enter"
say "step $step ok"

# konsole reads %w, %# and the like in the title that velmor-hold sets; the word joiner (U+2060) after
# each % keeps them as they are.
if [[ $terminal == konsole ]]; then
    step='6: konsole shows a name of %#, %w, %n and %% as it is'
    image3="$work/100%# %w %n %%.iso"
    : >"$image3"
    before=$(all_windows)
    (cd "$work" && "$driver" "$image3" "$work/tool") >"$work/driver3.log" 2>&1 || fail "the third start failed"
    poll 30 record_blocks 3 || fail "the tool was not started on $image3 within 30 s"
    block "$image3" T S g >>"$work/expected"
    check_record "$terminal, a name of % signs"
    poll 15 terminal_window "$before" || fail "no terminal window was shown for $image3"
    window3=$window
    want="velmor13f.exe – ${image3##*/} — Konsole"
    shown_as_it_is() {
        shown=$(xdotool getwindowname "$window3" 2>/dev/null) && [[ ${shown//$'\u2060'/} == "$want" ]]
    }
    poll 10 shown_as_it_is || fail "konsole's title is \"$shown\", not \"$want\""
    say "konsole's title is \"${shown//$'\u2060'/}\" (a word joiner after each %)"
    poll 10 started_by "$image3" || fail "velmor-hold of the third start is not among the processes"
    poll 10 tool_ended || fail "the third tool still runs"
    raise_and_enter "$window3"
    poll 10 ended "$hold" || fail "the third console is still open after one Enter"
    say "step $step ok"
fi
say "all steps passed"

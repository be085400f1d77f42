# shellcheck shell=bash
# Helpers of the checks that drive real windows on a private X display: sourced, not run.
#
# Environment: VELMOR_VERSION, the project's version (CTest gives it from CMake).
# Globals the caller sets:
#   name     what the messages call the check
#   work     the check's own temporary folder, removed at the end (before start_display)
#   shot     the screenshot's path; a failure leaves ${shot%.png}-failed.png beside it
#   record   the stand-in's record (VELMOR_STANDIN_RECORD), when the check starts the tool
#   step     the step under way, for the messages
#   gui_pid  the program's process, for gui_windows and the message box steps
#   windows_by_pid  "no" where the program's windows are not its process's own (under wine)
# Globals the helpers set:
#   DISPLAY, xvfb_pid, display_up (start_display); bus_pid (start_session_bus)
#   X, Y, WIDTH, HEIGHT (geometry_of); menu_h, wy, cx, cy (check_main_window); main (wait_for_main_window)
#   popup (new_window_since, open_menu); box (expect_message_box); image (make_sparse_image)
#   title (on sourcing): the main window's title
: "${name:=e2e}"
: "${VELMOR_VERSION:?the project version: run the check through ctest, or set VELMOR_VERSION}"
# The program's own words in shell/main_window.cpp, and the version.
# shellcheck disable=SC2034 # title is for the callers
readonly title="VELMOR GUI - MULLO rev. $VELMOR_VERSION"

say() { printf '%s: %s\n' "$name" "$*"; }

fail() {
    say "step ${step:-setup} FAILED: $*"
    if [[ -n ${DISPLAY:-} && -n ${display_up:-} && -n ${shot:-} ]]; then
        import -window root "${shot%.png}-failed.png" 2>/dev/null && say "screen at the failure: ${shot%.png}-failed.png"
    fi
    local log
    for log in "$work"/*.log; do
        [[ -s $log ]] && { say "$(basename "$log"):"; sed 's/^/  | /' "$log"; }
    done
    exit 1
}

# stat_fields PID: the fields of its stat line after its name: state, parent, group, session...
stat_fields() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    echo "${stat##*) }"
}

running() {
    local fields
    fields=$(stat_fields "$1") || return 1
    [[ ${fields:0:1} != Z ]]
}

# poll SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds or time is up.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# The processes that carry this run's record path in their environment: all that the check started.
ours() {
    local dir pid
    for dir in /proc/[0-9]*; do
        pid=${dir#/proc/}
        [[ $pid != "$$" ]] || continue
        grep -qxF "VELMOR_STANDIN_RECORD=$record" <<<"$(tr '\0' '\n' 2>/dev/null <"$dir/environ")" && echo "$pid"
    done
}

# No process of ours runs under the tool's name any more.
tool_ended() {
    local pid
    for pid in $(ours); do
        [[ $(cat "/proc/$pid/comm" 2>/dev/null) == velmor13f.exe ]] && running "$pid" && return 1
    done
    return 0
}

stop_ours() {
    local -a pids=()
    local pid
    mapfile -t pids < <(ours)
    ((${#pids[@]})) || return 0
    kill "${pids[@]}" 2>/dev/null
    for _ in {1..20}; do
        mapfile -t pids < <(for pid in "${pids[@]}"; do running "$pid" && echo "$pid"; done)
        ((${#pids[@]})) || break
        sleep 0.1
    done
    ((${#pids[@]})) && kill -KILL "${pids[@]}" 2>/dev/null
    return 0
}

cleanup() {
    [[ -n ${record:-} ]] && stop_ours
    [[ -n ${bus_pid:-} ]] && kill "$bus_pid" 2>/dev/null
    if [[ -n ${xvfb_pid:-} ]]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    [[ -n ${work:-} ]] && rm -rf -- "$work"
}

# ctest_display: the display number that CTest gave this check from VELMOR_E2E_DISPLAYS, if any.
ctest_display() {
    [[ ${CTEST_RESOURCE_GROUP_0_DISPLAYS:-} =~ ^id:([0-9]+), ]] && echo "${BASH_REMATCH[1]}"
}

# A display of our own, whatever the caller has, and a desktop-less session on it: the number CTest gave,
# else the first free one.
start_display() {
    step='start Xvfb'
    local given
    local -a number=()
    given=$(ctest_display) && number=(":$given")
    # -noreset: when its last client leaves, a server resets and refuses new ones for a moment, and a
    # terminal started by a program that has just ended would find no display.
    Xvfb "${number[@]}" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    # It writes its number once it takes clients; however long a loaded machine makes that, only its end
    # before then is a failure.
    until [[ $(<"$work/display") == [0-9]* ]] 2>/dev/null; do
        running "$xvfb_pid" || {
            cat "$work/xvfb.log"
            fail "Xvfb ended before it was up${given:+ on display :$given of VELMOR_E2E_DISPLAYS, which another server may hold}"
        }
        sleep 0.1
    done
    DISPLAY=:$(<"$work/display")
    export DISPLAY
    display_up=1
    unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
    # The checks read the program's English messages, whatever the caller's language; a check that
    # needs another locale sets it after this.
    unset LANGUAGE
    export LC_ALL=C.UTF-8
    # A user's data folder of our own too, so that a tool kept in the caller's is never started.
    mkdir -m 700 "$work/runtime" "$work/config" "$work/data"
    export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
}

# german_locale: de_DE.UTF-8 made from Debian's sources in $work/locale, whatever the system has installed;
# LOCPATH=$work/locale leads a program there (and only there: give it to the programs that need it).
german_locale() {
    mkdir -p "$work/locale" && localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" >"$work/localedef.log" 2>&1 ||
        fail "cannot make the locale de_DE.UTF-8 (localedef): run scripts/install-deps"
}

# A D-Bus session bus of our own, for the terminals that open their windows through one.
start_session_bus() {
    command -v dbus-daemon >/dev/null || fail "dbus-daemon is missing: run scripts/install-deps"
    dbus-daemon --session --fork --address="unix:path=$work/bus" --print-pid=3 3>"$work/bus.pid" ||
        fail "cannot start a D-Bus session bus"
    bus_pid=$(<"$work/bus.pid")
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
}

# need_accessibility_bus: at-spi's bus launcher and its registry are there, else the check ends; sets
# atspi_launcher. Called before start_display.
need_accessibility_bus() {
    local candidate
    atspi_launcher=
    for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
        [[ -x $candidate ]] && { atspi_launcher=$candidate; break; }
    done
    [[ -n $atspi_launcher && -x $(dirname "$atspi_launcher")/at-spi2-registryd ]] ||
        { say "at-spi-bus-launcher or at-spi2-registryd is missing: run scripts/install-deps (at-spi2-core)"; exit 1; }
}

# start_accessibility_bus: an accessibility bus of the check's own on its session bus (start_session_bus).
start_accessibility_bus() {
    unset AT_SPI_BUS_ADDRESS
    "$atspi_launcher" --launch-immediately >"$work/atspi-bus.log" 2>&1 &
    local launcher_pid=$!
    a11y_bus_up() {
        [[ $(timeout 5 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
                 2>/dev/null) == *unix:* ]]
    }
    # Only the launcher's end before the bus is up is a failure, however long a loaded machine takes.
    until a11y_bus_up; do
        running "$launcher_pid" || fail "the accessibility bus launcher ended before its bus was up"
        sleep 0.1
    done
}

# x-terminal-emulator is this terminal for the programs the check starts.
use_terminal() {
    local terminal
    terminal=$(command -v "$1") || fail "$1 is missing: run scripts/install-deps"
    mkdir -p "$work/bin"
    ln -sf -- "$terminal" "$work/bin/x-terminal-emulator"
    export PATH=$work/bin:$PATH
}

window_at_pointer() {
    eval "$(xdotool getmouselocation --shell)"
    echo "$WINDOW"
}

click_on() { # click_on WINDOW X Y WHAT
    xdotool mousemove "$2" "$3" || fail "cannot move the pointer"
    local under
    under=$(window_at_pointer)
    [[ $under == "$1" ]] || fail "$4 at $2,$3 is covered by window $under \"$(xdotool getwindowname "$under" 2>/dev/null)\""
    xdotool click 1 || fail "cannot click $4"
}

geometry_of() { # sets X, Y, WIDTH and HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1")" || fail "cannot read the geometry of window $1"
}

# check_main_window WINDOW: the main window's client area is 368 x 204 at 430,353 (5520 x 3060 twips at
# 6450, 5295) below its menu bar; sets menu_h, wy (the window's top), cx and cy (the client area's corner).
check_main_window() {
    geometry_of "$1"
    # shellcheck disable=SC2034 # wy is for the callers
    menu_h=$((HEIGHT - 204)) wy=$Y cx=$X cy=$((Y + HEIGHT - 204))
    ((WIDTH == 368 && menu_h > 0)) || fail "window is ${WIDTH}x$HEIGHT; expected a client area of 368x204 below the menu bar"
    ((cx == 430 && cy == 353)) || fail "client area is at $cx,$cy; expected 430,353"
}

all_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# new_window LIST: prints a visible window that is not in LIST; fails when there is none.
new_window() {
    local found
    found=$(comm -13 <(echo "$1") <(all_windows) | sed -n 1p)
    [[ -n $found ]] && echo "$found"
}

window_gone() { ! xdotool getwindowname "$1" >/dev/null 2>&1 || ! grep -qx "$1" <<<"$(all_windows)"; }

# window_title WINDOW: its title as a desktop reads it, _NET_WM_NAME (UTF-8) or else WM_NAME, which
# xprop decodes (xterm's -T gives it as compound text) and writes with a backslash before " and \.
window_title() {
    local line property
    for property in _NET_WM_NAME WM_NAME; do
        line=$(xprop -id "$1" -notype "$property" 2>/dev/null)
        [[ $line == "$property = \""*\" ]] || continue
        line=${line#"$property = \""}
        printf '%s' "${line%\"}" | sed 's/\\\(.\)/\1/g'
        return 0
    done
    return 1
}

# press_enter_in WINDOW: the key goes to it as a user's would.
# Without a window manager a click is what gives a window the keyboard.
press_enter_in() {
    geometry_of "$1"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1 || fail "cannot click window $1"
    xdotool windowfocus "$1" 2>/dev/null
    sleep 0.2
    xdotool key Return || fail "cannot press Enter"
}

# paste_text TEXT: pastes TEXT where the keyboard focus is, as a user pastes a copied path. Typed, a
# letter that the keyboard has no key for gets a borrowed key from xdotool for a moment only, and a busy
# program that reads the key after that moment finds it gone: the letter is lost.
paste_text() {
    printf %s "$1" | xclip -selection clipboard -target UTF8_STRING -in || fail "cannot put the text on the clipboard"
    xdotool key ctrl+v || fail "cannot press Ctrl+V"
}

record_blocks() { [[ -f $record ]] && (($(grep -c '^$' "$record") >= $1)); }

# block [--command-line TEXT] ARG...: what the stand-in records for one start with these arguments, and
# as a Windows program, this command line.
block() {
    local i=0 arg line=''
    [[ ${1:-} == --command-line ]] && { line=$2; shift 2; }
    printf 'argc=%d\n' $(($# + 1))
    for arg; do
        printf 'argv[%d]=%s\n' $((++i)) "$arg"
    done
    [[ -n $line ]] && printf 'commandline=%s\n' "$line"
    printf '\n'
}

# check_record WHAT: the record holds exactly the expected blocks; a Windows stand-in's command lines
# count only where the expected blocks name them.
check_record() {
    local recorded=$record
    if ! grep -q '^commandline=' "$work/expected"; then
        recorded=$work/record.arguments
        grep -v '^commandline=' "$record" >"$recorded"
    fi
    diff -u --label expected --label recorded "$work/expected" "$recorded" >"$work/record.diff" ||
        fail "$1: the tool did not get the expected arguments:$(printf '\n'; cat "$work/record.diff")"
}

same() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }

# crop NAME X Y W H: a picture of that part of the screen in $work/NAME.png, once it has stopped changing.
crop() {
    local file=$work/$1.png new=$work/$1.new.png
    import -window root -crop "$4x$5+$2+$3" +repage "$new" || fail "cannot take a screenshot"
    for _ in {1..20}; do
        mv -f "$new" "$file"
        sleep 0.1
        import -window root -crop "$4x$5+$2+$3" +repage "$new" || fail "cannot take a screenshot"
        same "$file" "$new" && break
    done
    rm -f "$new"
}

differs_from() { # differs_from NAME X Y W H: the screen there no longer looks as in NAME
    import -window root -crop "$4x$5+$2+$3" +repage "$work/now.png" && ! same "$work/$1.png" "$work/now.png"
}

screenshot() { # screenshot FILE: the whole screen once it has stopped changing
    local new=$work/settle.png old=$work/settle-old.png
    import -window root "$new" || fail "cannot take a screenshot"
    for _ in {1..20}; do
        sleep 0.2
        mv -f "$new" "$old"
        import -window root "$new" || fail "cannot take a screenshot"
        [[ $(compare -metric AE "$old" "$new" null: 2>&1) == 0 ]] && break
    done
    mv -f "$new" "$1"
    rm -f "$old"
}

# The visible windows of the program started as $gui_pid.
gui_windows() { xdotool search --onlyvisible --pid "${gui_pid:?}" 2>/dev/null | sort; }

# The program's visible windows: those of its process, or all of them where they are not its own.
program_windows() { if [[ ${windows_by_pid:-yes} == no ]]; then all_windows; else gui_windows; fi; }

new_window_since() { # new_window_since LIST: sets popup to a visible window of the program not in LIST
    popup=$(comm -13 <(echo "$1") <(program_windows) | sed -n 1p)
    [[ -n $popup ]]
}

open_menu() { # open_menu WINDOW X Y WHAT: clicks, and sets popup to the menu that opens
    local before
    before=$(program_windows)
    click_on "$1" "$2" "$3" "$4"
    poll 5 new_window_since "$before" || fail "no menu opened on a click on $4"
}

# wait_for_main_window SECONDS TITLE: sets main to the program's main window, checked in its place.
wait_for_main_window() {
    local deadline=$((SECONDS + $1)) left
    main=
    # xdotool ends with an X error where a window goes while it looks at it (wine makes and drops
    # windows as it starts): it looks again until the time is up.
    while [[ -z $main ]] && ((left = deadline - SECONDS, left > 0)); do
        main=$(timeout "$left" xdotool search --sync --onlyvisible --name "^${2//./\\.}\$" 2>/dev/null | sed -n 1p)
        [[ -n $main ]] || sleep 0.2
    done
    [[ -n $main ]] || fail "no window \"$2\" was shown within $1 s"
    check_main_window "$main"
}

# choose_open_in_menu: "Datei" (or "File"), then its first item "Öffnen" (or "Open").
choose_open_in_menu() {
    open_menu "$main" $((cx + 20)) $((wy + menu_h / 2)) 'the menu "Datei"'
    geometry_of "$popup"
    click_on "$popup" $((X + WIDTH / 2)) $((Y + HEIGHT / 4)) 'the item "Öffnen"'
}

# make_sparse_image NAME: sets image to a 3 GB image of that name, in a folder with a blank in its name.
make_sparse_image() {
    mkdir -p "$work/Disc Images"
    image="$work/Disc Images/$1"
    truncate -s 3G "$image" || fail "cannot make the sparse image $image"
}

# expect_message_box BEFORE: sets box to the program's message box, a window not in the list BEFORE.
expect_message_box() {
    local before=$1
    find_box() { box=$(comm -13 <(echo "$before") <(gui_windows) | sed -n 1p); [[ -n $box ]]; }
    poll 15 find_box || fail "no message box was shown"
    [[ $(xdotool getwindowname "$box") == 'VELMOR GUI' ]] ||
        fail "window \"$(xdotool getwindowname "$box")\" was shown, not the message box"
}

# expect_clean_end SECONDS WHAT: the program ends within SECONDS of WHAT, with exit status 0.
expect_clean_end() {
    local status
    gui_ended() { ! running "$gui_pid"; }
    poll "$1" gui_ended || fail "the program still runs $1 s after $2"
    wait "$gui_pid"
    status=$?
    ((status == 0)) || fail "the program ended with status $status"
}

# dismiss_message_box: Enter closes the box, and the program runs on.
# press_asking X Y WHAT KEY: a press at X,Y in the main window for an image whose tool still runs, and the
# question it asks first answered with KEY (Escape starts nothing, alt+s starts once more).
press_asking() {
    local before
    before=$(gui_windows)
    click_on "$main" "$1" "$2" "$3"
    expect_message_box "$before"
    # Without a window manager the box gets the keyboard once it is clicked.
    geometry_of "$box"
    click_on "$box" $((X + WIDTH / 2)) $((Y + 20)) 'the question'
    xdotool key "$4" || fail "cannot press $4"
    no_box() { ! grep -qx "$box" <<<"$(gui_windows)"; }
    poll 5 no_box || fail "the question did not close on $4"
}
dismiss_message_box() {
    # Without a window manager the box gets the keyboard once it is clicked.
    geometry_of "$box"
    click_on "$box" $((X + WIDTH / 2)) $((Y + 20)) 'the message box'
    xdotool key Return
    no_box() { ! grep -qx "$box" <<<"$(gui_windows)"; }
    poll 5 no_box || fail "the message box did not close on Enter"
    running "$gui_pid" || fail "the program ended after the message box"
}

# with_argument ARG: the processes that were started with ARG as one of their arguments, found by what
# they were started with, whatever their environment.
with_argument() {
    local dir pid word
    local -a words
    for dir in /proc/[0-9]*; do
        pid=${dir#/proc/}
        mapfile -d '' -t words 2>/dev/null <"$dir/cmdline" || continue
        for word in "${words[@]:1}"; do
            [[ $word == "$1" ]] && { echo "$pid"; break; }
        done
    done
    return 0
}

# named NAME PID...: those of the PIDs that run under NAME.
named() {
    local want=$1 pid
    shift
    for pid; do
        [[ $(cat "/proc/$pid/comm" 2>/dev/null) == "$want" ]] && running "$pid" && echo "$pid"
    done
    return 0
}

parent_of() {
    local fields
    fields=$(stat_fields "$1") || return 1
    fields=${fields#* }
    echo "${fields%% *}"
}

# has_variable PID NAME=VALUE: the process got that variable in its environment.
has_variable() { grep -qxF "$2" <<<"$(tr '\0' '\n' 2>/dev/null <"/proc/$1/environ")"; }

# shell_ran_in MARKER DIR...: prints a file "pwned" made after MARKER in one of the DIRs, or fails.
shell_ran_in() {
    local marker=$1 found
    shift
    found=$(find "$@" -maxdepth 1 -name pwned -newer "$marker" -print -quit 2>/dev/null)
    [[ -n $found ]] && echo "$found"
}

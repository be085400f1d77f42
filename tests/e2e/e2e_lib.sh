# Helpers of the end-to-end checks, which drive the real program on a private X display with the mouse
# and the keyboard as a user would. Sourced; the caller sets `step`, `work` and `record`, and may set
# `gui_pid` and `display_up`.

say() { printf '%s: %s\n' "${0##*/}" "$*"; }

fail() {
    say "step $step FAILED: $*"
    if [[ -n ${gui_pid:-} ]] && ! running "$gui_pid"; then
        say "the program is no longer running"
    fi
    if [[ -n ${display_up:-} ]]; then
        import -window root "${shot%.png}-failed.png" 2>/dev/null && say "screen at the failure: ${shot%.png}-failed.png"
    fi
    [[ -s ${work:-}/gui.log ]] && { say "the program's output:"; sed 's/^/  | /' "$work/gui.log"; }
    exit 1
}

running() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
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

# start_display: our own display, whatever the caller has; Xvfb picks a free number and writes it once
# it listens.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    display_ready() { [[ $(<"$work/display") == [0-9]* ]] 2>/dev/null; }
    poll 10 display_ready || { sed 's/^/  | /' "$work/xvfb.log"; fail "Xvfb did not come up"; }
    DISPLAY=:$(<"$work/display")
    export DISPLAY
    display_up=1
}

stop_display() {
    if [[ -n ${xvfb_pid:-} ]]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}

# Click helpers. Every click first checks that the pointer really is over the window it is meant for.
window_at_pointer() { # runs in a subshell, so the variables it sets go no further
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

geometry_of() { # geometry_of WINDOW: sets X, Y, WIDTH and HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1")" || fail "cannot read the geometry of window $1"
}

# crop NAME X Y W H: a picture of that part of the screen, once it has stopped changing.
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

same() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }

differs_from() { # differs_from NAME X Y W H: the screen there no longer looks as in NAME
    import -window root -crop "$4x$5+$2+$3" +repage "$work/now.png" && ! same "$work/$1.png" "$work/now.png"
}

record_blocks() { [[ -f $record ]] && (($(grep -c '^$' "$record") >= $1)); }

block() { # block ARG...: what the stand-in records for one start with these arguments
    local i=0 arg
    printf 'argc=%d\n' $(($# + 1))
    for arg; do
        printf 'argv[%d]=%s\n' $((++i)) "$arg"
    done
    printf '\n'
}

check_record() { # check_record WHAT: the record holds exactly the expected blocks
    diff -u --label expected --label recorded "$work/expected" "$record" >"$work/record.diff" ||
        fail "$1: the tool did not get the expected arguments:$(printf '\n'; cat "$work/record.diff")"
}

# shellcheck shell=bash
# The parts of the Windows checks that run the zip's program under wine: sourced after lib.sh, by a
# check that sets zip before need_wine and unpack_zip, and work before fresh_wine_prefix and unpack_zip.
# Each function fails through lib.sh's fail.

# shellcheck disable=SC2034 # for the callers, which wait for wine's open dialog
readonly dialog_pattern='^Datei .+ffnen$'

# need_wine TOOL...: wine, wineserver and the X tools named are there, and the zip; sets wine and
# wineserver. Ends the check where one is missing.
need_wine() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps windows"; exit 1; }
    done
    : "${zip:?the zip to check}"
    wine=$(command -v wine || echo /usr/lib/wine/wine64) # Debian's wine64 comes without the wine command
    wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
    [[ -x $wine && -x $wineserver ]] || { say "wine is missing: run scripts/install-deps windows"; exit 1; }
    [[ -f $zip ]] || { say "no zip at $zip: run cpack in the Windows build first"; exit 1; }
}

# Ends the program and every console of the tool that is still open, then what lib.sh started.
cleanup_wine() {
    [[ -d ${WINEPREFIX:-} ]] && "$wineserver" -k 2>/dev/null
    [[ -n ${gui_pid:-} ]] && wait "$gui_pid" 2>/dev/null
    cleanup
}

windows_path() { printf 'Z:%s' "${1//\//\\}"; } # how a Windows program sees a path of this machine

# fresh_wine_prefix: a wine prefix of the check's own with nothing else in it, made once, in a desktop's
# locale (wine reads file names, and the text typed or pasted, in its character set).
fresh_wine_prefix() {
    : "${work:?the folder of the check}"
    export LC_ALL=C.UTF-8
    local qt_variables
    mapfile -t qt_variables < <(compgen -e | grep '^QT_')
    unset WINEPATH "${qt_variables[@]}"
    export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' # no Mono or Gecko prompts
    # A wineboot that loses a race of wine's own on a loaded machine (kernel32.dll not loaded, status
    # c0000135) leaves no prefix to use: it is made again from nothing, at most three times.
    local attempt
    for attempt in 1 2 3; do
        if "$wine" wineboot --init >>"$work/wineboot.log" 2>&1; then
            "$wineserver" -w
            return 0
        fi
        "$wineserver" -k 2>/dev/null
        rm -rf -- "$WINEPREFIX"
        echo "(attempt $attempt failed)" >>"$work/wineboot.log"
    done
    sed 's/^/  | /' "$work/wineboot.log"
    fail "wineboot failed three times"
}

# begin_windows_check FOLDER_NAME TOOL...: wine and these tools there, the cleanup on any end, a work folder
# $work of that name, a display of its own and a fresh wine prefix.
begin_windows_check() {
    local folder_name=$1
    shift
    need_wine "$@"
    trap cleanup_wine EXIT
    trap 'say "interrupted in step $step"; exit 2' INT TERM HUP
    work=$(realpath -- "$(mktemp -d "${TMPDIR:-/tmp}/$folder_name.XXXXXX")") || exit 1
    start_display
    step='a fresh wine prefix'
    fresh_wine_prefix
}

# unpack_zip: the zip unpacked into a folder with a blank in its name; sets program_dir to its top.
unpack_zip() {
    : "${work:?the folder of the check}"
    program_dir="$work/Program Files"
    mkdir -p "$program_dir"
    (cd "$program_dir" && cmake -E tar xf "$zip") || fail "cannot unpack $zip"
    program_dir=$(echo "$program_dir"/velmor-gui-*-windows-x86_64)
    [[ -f $program_dir/velmor-gui.exe ]] || fail "the zip has no velmor-gui.exe at its top"
}

# Wine's windows are not those of the process started.
# shellcheck disable=SC2034 # read by lib.sh
windows_by_pid=no
largest_window_named() { # the visible window of that name with the largest area
    local w best='' area max=0
    for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        geometry_of "$w"
        area=$((WIDTH * HEIGHT))
        ((area > max)) && { max=$area; best=$w; }
    done
    echo "$best"
}

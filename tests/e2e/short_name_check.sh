#!/usr/bin/env bash
# The real start, without a display, of real Windows programs under wine on images whose names an ANSI
# tool needs the short (8.3) form of: the ANSI stand-in (a main() program that opens its argument with
# fopen) and the wide one, each beside a decoy. A short name is handed only in folders that no other
# account can make files in (another account's decoy under the image's short name in a folder of mode
# 1777 is refused), and only when the Unix file it opens is the image (a link to a file of another tmpfs
# mount with the same inode number is refused); the helper that asks wine is not run from a program
# folder that wine reads as another; and what wine's code page keeps of a Vietnamese or Hebrew name is
# wine's to say, not iconv's.
#
# Usage: short_name_check.sh <folder of launch_driver> <windows velmor13f.exe> <ANSI windows velmor13f.exe>
#                            <fake velmor-shortname.exe> <a folder of one's own>
# Runs as root (a second account makes the decoy, and tmpfs is mounted); where mounting is not permitted
# that step says so and is skipped. No -e: every step checks what it runs and says which step went wrong.
set -uo pipefail
name=short_name_check
usage='usage: short_name_check.sh <bin folder> <windows tool> <ANSI windows tool> <fake helper> <own folder>'
bin=$(realpath -- "${1:?$usage}")
windows_tool=$(realpath -- "${2:?$usage}")
ansi_tool=$(realpath -- "${3:?$usage}")
fake_helper=$(realpath -- "${4:?$usage}")
base=$(realpath -- "${5:?$usage}")
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

for tool in runuser mount umount localedef iconv stat; do
    command -v "$tool" >/dev/null || { say "$tool is missing: run scripts/install-deps"; exit 1; }
done
wine=$(command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[[ -x $wine && -x $wineserver ]] || { say "wine is missing: run scripts/install-deps"; exit 1; }
((EUID == 0)) || { say "runs as root: another account makes the decoy, and tmpfs is mounted"; exit 1; }
id nobody >/dev/null 2>&1 || { say "the account nobody is missing"; exit 1; }

work=$(mktemp -d "$base/short-name.XXXXXX") || exit 1
mounts=()
finish() {
    local mount
    [[ -d ${WINEPREFIX:-} ]] && "$wineserver" -k 2>/dev/null
    for mount in "${mounts[@]}"; do umount -- "$mount" 2>/dev/null; done
    cleanup
}
trap finish EXIT
trap 'say "interrupted in step $step"; exit 2' INT TERM HUP

# A folder whose path only this account and root can change, up to the root: above it a folder open to
# all may be sticky (as /tmp), which keeps the folder in it from being removed or renamed by others.
own_path() {
    local path=$1 owner mode first=1
    while :; do
        read -r owner mode < <(stat -L -c '%u %a' -- "$path") || return 1
        ((owner == 0 || owner == EUID)) || return 1
        (((8#$mode & 8#022) == 0 || (!first && (8#$mode & 8#1000) != 0))) || return 1
        [[ $path == / ]] && return 0
        path=$(dirname -- "$path")
        first=0
    done
}
# The second account reaches the sticky folder through it.
chmod 0755 "$work" || fail "cannot open $work to the second account"
own_path "$work" || fail "$work lies in a folder that another account can change: give a folder of your own"

export WINEPREFIX=$work/prefix WINEDLLOVERRIDES=mscoree,mshtml=
unset WINEDEBUG LANG LC_CTYPE
export LC_ALL=C.UTF-8
record=$work/record
reads=$work/reads
: >"$record"
: >"$reads"

step='1: the program with the tool beside it, and a wine prefix made'
mkdir "$work/program" "$work/own" || fail "cannot make the folders"
cp -- "$bin"/{launch_driver,velmor-hold,velmor-shortname.exe} "$work/program/" || fail "cannot copy the program"
put_tool() { # put_tool FILE: the tool beside the program, without the execute bit
    cp -- "$1" "$work/program/velmor13f.exe" || fail "cannot put $1 in place"
    chmod 644 "$work/program/velmor13f.exe" || fail "cannot take the execute bit from $1"
}
"$wine" wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot failed"
"$wineserver" -w
say "step $step ok"

unix_form() { local p=${1//\//\\}; printf '\\\\?\\unix%s' "$p"; }
windows_form() { printf 'Z:%s' "${1//\//\\}"; }
launch() { # launch IMAGE PROGRAM_FOLDER [VAR=VALUE...]: exit status of the start, its message in $work/launch.out
    local image=$1 folder=$2
    shift 2
    (cd "$work" && env QT_QPA_PLATFORM=offscreen VELMOR_STANDIN_RECORD="$(unix_form "$record")" \
        VELMOR_STANDIN_READS="$(unix_form "$reads")" "$@" "$work/program/launch_driver" "$image" "$folder") \
        >"$work/launch.out" 2>&1
}
reads_lines() { (($(wc -l <"$reads") >= $1)); }
is_ascii() { LC_ALL=C grep -qv '[^ -~]' <<<"$1"; }
# expect_read WHAT IMAGE long|short [PROGRAM_FOLDER [VAR=VALUE...]]: the tool got the image's long form,
# or a short one in ASCII, and read the very file.
expect_read() {
    local what=$1 image=$2 form=$3 folder=${4:-$work/program} n got read
    shift $(($# < 4 ? $# : 4))
    n=$(($(wc -l <"$reads") + 1))
    launch "$image" "$folder" "$@" || fail "$what: the start failed: $(cat "$work/launch.out")"
    poll 60 reads_lines "$n" || fail "$what: the tool did not read its image within 60 s"
    poll 20 tool_ended || fail "$what: the tool did not end"
    got=$(sed -n 's/^argv\[1\]=//p' "$record" | tail -n1)
    read=$(sed -n "${n}p" "$reads")
    if [[ $form == long ]]; then
        [[ $got == "$(windows_form "$image")" ]] || fail "$what: the tool got \"$got\", not the long form"
    else
        if ! is_ascii "$got" || [[ $got == "$(windows_form "$image")" ]]; then
            fail "$what: the tool got \"$got\", no short form"
        fi
    fi
    [[ $read == "$(head -c 200 "$image")" ]] || fail "$what: the tool read \"$read\", not the image"
    say "$what: the tool got $got and read the image"
}
expect_refusal() { # expect_refusal WHAT IMAGE SAID [PROGRAM_FOLDER [VAR=VALUE...]]: nothing starts, the message says SAID
    local what=$1 image=$2 said=$3 folder=${4:-$work/program} n
    shift $(($# < 4 ? $# : 4))
    n=$(wc -l <"$reads")
    launch "$image" "$folder" "$@" && fail "$what: the start was made: $(cat "$work/launch.out")"
    grep -F -- "$said" "$work/launch.out" >/dev/null || fail "$what: the message does not say \"$said\": $(cat "$work/launch.out")"
    (($(wc -l <"$reads") == n)) || fail "$what: the tool was started all the same"
    say "$what: refused: $said"
}
# shellcheck disable=SC2016 # the second account's shell expands it
make_as_nobody() { runuser -u nobody -- sh -c 'printf WRONG >"$1"' sh "$1"; } # make_as_nobody FILE: a decoy of another account
short_name_of() { # short_name_of FILE: its short form, as the real helper gets it from wine
    "$wine" "$work/program/velmor-shortname.exe" "$(windows_form "$1")" 2>/dev/null | sed -n 1p | tr -d '\r'
}

step='2: a folder that another account can make files in is no place for a short name'
sticky=$work/sticky
mkdir "$sticky" || fail "cannot make $sticky"
chmod 1777 "$sticky" || fail "cannot give $sticky mode 1777"
image=$sticky/łódź.iso
printf 'DATA sticky' >"$image"
decoy=$sticky/$(short_name_of "$image" | sed 's/.*\\//')
[[ $decoy != "$sticky/" ]] || fail "wine gave no short name for $image"
put_tool "$ansi_tool"
expect_refusal 'ANSI tool, łódź.iso in a folder of mode 1777' "$image" \
    "another account can make a file of its own under that name: the folder $sticky (owned by root, mode 01777)"
grep -F 'Move the image into a folder of your own' "$work/launch.out" >/dev/null || fail "the message does not say what to do"
# The other account's file under the image's short name, as it could make it between the helper's answer
# and the tool's start; once there, the short name opens it, and the start is refused all the same.
make_as_nobody "$decoy" || fail "nobody cannot make a file in $sticky"
[[ $(stat -c %U -- "$decoy") == nobody ]] || fail "the decoy $decoy is not nobody's"
expect_refusal 'ANSI tool, łódź.iso beside the other account'"'"'s decoy' "$image" "opens another file"
put_tool "$windows_tool"
expect_read 'wide tool, łódź.iso in a folder of mode 1777' "$image" long
own=$work/own
printf 'DATA own' >"$own/łódź.iso"
make_as_nobody "$own/$(basename -- "$decoy")" 2>/dev/null &&
    fail "nobody can make a file in $own"
put_tool "$ansi_tool"
expect_read 'ANSI tool, łódź.iso in a folder of its own' "$own/łódź.iso" short
say "step $step ok"

step='3: a short name that wine takes for the image but that leads to another mount'
if mkdir "$work/m1" "$work/m2" && mount -t tmpfs -o mode=0755 velmor-m1 "$work/m1" 2>"$work/mount.out" &&
    mounts+=("$work/m1") && mount -t tmpfs -o mode=0755 velmor-m2 "$work/m2" 2>>"$work/mount.out"; then
    mounts+=("$work/m2")
    # The first file of each fresh mount: the same inode number on two devices.
    printf 'DATA mount' >"$work/m1/łódź.iso"
    printf WRONG >"$work/m2/decoy.iso"
    [[ $(stat -c %i -- "$work/m1/łódź.iso") == $(stat -c %i -- "$work/m2/decoy.iso") ]] ||
        fail "the two mounts' first files have other inode numbers"
    put_tool "$ansi_tool"
    expect_read 'ANSI tool, łódź.iso on a tmpfs mount' "$work/m1/łódź.iso" short
    short=$(short_name_of "$work/m1/łódź.iso" | sed 's/.*\\//')
    ln -s -- "$work/m2/decoy.iso" "$work/m1/$short" || fail "cannot make the link $short"
    expect_refusal 'ANSI tool, its short name a link to the other mount' "$work/m1/łódź.iso" 'opens another file'
    put_tool "$windows_tool"
    expect_read 'wide tool beside the link' "$work/m1/łódź.iso" long
    say "step $step ok"
else
    say "step $step skipped: mounting tmpfs is not permitted here: $(cat "$work/mount.out")"
fi

step='4: the helper from a program folder that wine reads as another'
# prog. holds the program without the tool, which lies in the user's data folder; prog/ a fake helper.
mkdir -p "$work/prog." "$work/prog" "$work/data/velmor-gui" || fail "cannot make the folders"
cp -- "$work/program"/{launch_driver,velmor-hold,velmor-shortname.exe} "$work/prog./" || fail "cannot copy the program"
cp -- "$fake_helper" "$work/prog/velmor-shortname.exe" || fail "cannot put the fake helper in place"
cp -- "$ansi_tool" "$work/data/velmor-gui/velmor13f.exe" || fail "cannot put the tool in the data folder"
printf 'WRONG fake' >"$own/decoy.iso"
# A helper that lies: the decoy as the short form, and the image as what it opens.
fake="$(windows_form "$own/decoy.iso")|same|$own/łódź.iso|changed"
# What wine runs for prog./velmor-shortname.exe is the fake in prog/.
VELMOR_FAKE_ANSWER=$fake "$wine" "$(windows_form "$work/prog./velmor-shortname.exe")" x 2>/dev/null | tr -d '\r' >"$work/fake.out"
[[ $(head -n1 "$work/fake.out") == "$(windows_form "$own/decoy.iso")" ]] || fail "wine did not run the fake helper: $(cat "$work/fake.out")"
expect_refusal 'ANSI tool, the helper in prog.' "$own/łódź.iso" \
    "could not be asked for: $work/prog./velmor-shortname.exe: Its path holds the name \"prog.\", which wine would read as another name" \
    "$work/prog." XDG_DATA_HOME="$work/data" VELMOR_FAKE_ANSWER="$fake"
printf 'DATA plain' >"$own/plain.iso"
expect_read 'ANSI tool from prog., an ASCII name that needs no helper' "$own/plain.iso" long "$work/prog." \
    XDG_DATA_HOME="$work/data" VELMOR_FAKE_ANSWER="$fake"
say "step $step ok"

step='5: what wine'"'"'s code page keeps of a Vietnamese and a Hebrew name is wine'"'"'s to say'
mkdir -p "$work/locale" || fail "cannot make $work/locale"
for locale in vi_VN he_IL; do
    localedef -i "$locale" -f UTF-8 "$work/locale/$locale.UTF-8" >>"$work/localedef.log" 2>&1 ||
        fail "cannot make the locale $locale.UTF-8 (localedef): run scripts/install-deps"
done
for case in 'vi_VN.UTF-8 CP1258 Việt.iso' "he_IL.UTF-8 CP1255 $(printf '\uFB2A').iso"; do
    read -r locale code_page file <<<"$case"
    printf 'DATA %s' "$file" >"$own/$file"
    # iconv takes the name for one that the code page holds; wine's own conversion gives ? for a letter.
    iconv -f UTF-8 -t "$code_page" <<<"$file" >/dev/null 2>&1 || fail "iconv does not pass $file in $code_page"
    put_tool "$ansi_tool"
    expect_read "ANSI tool, $file in $locale" "$own/$file" short "$work/program" LOCPATH="$work/locale" LC_ALL="$locale"
    put_tool "$windows_tool"
    expect_read "wide tool, $file in $locale" "$own/$file" long "$work/program" LOCPATH="$work/locale" LC_ALL="$locale"
done
say "step $step ok"

step='6: the ANSI tool in a folder whose name the code page changes'
# Wine writes the tool's path quoted: Ł becoming L inside the quotes splits no word, a full-width
# quotation mark becoming " would; what a letter becomes is wine's to say.
for folder in "$work/Łukasz" "$work/x$(printf '\uFF02')y"; do
    mkdir -p "$folder" || fail "cannot make $folder"
    cp -- "$work/program"/{launch_driver,velmor-hold,velmor-shortname.exe} "$folder/" || fail "cannot copy the program"
    cp -- "$ansi_tool" "$folder/velmor13f.exe" || fail "cannot put the tool in $folder"
done
expect_read 'ANSI tool in Łukasz, whose Ł code page 1252 makes L' "$own/plain.iso" long "$work/Łukasz"
expect_refusal 'ANSI tool in a folder whose ＂ code page 1252 makes a quotation mark' "$own/plain.iso" \
    "(its command line passes through the ANSI code page 1252): $(printf '\uFF02')." "$work/x$(printf '\uFF02')y"
say "step $step ok"
say "all steps passed"

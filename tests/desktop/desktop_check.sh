#!/usr/bin/env bash
# Installs the build into a scratch folder and checks what the desktop gets: a valid desktop entry that
# takes a file and has its names in English and German, the icon in every size of the hicolor theme (the
# logo's motif, on a transparent background from 32 px up), a MIME type of .gcm and one of GCiSO images
# by their disc header, which xdg-mime tells from a plain ISO 9660 image, the program on PATH and its
# manual page, AppStream's metainfo, valid and saying what the entry says, and no stand-in for the tool.
#
# Usage: desktop_check.sh <build folder>
# Needs desktop-file-utils, shared-mime-info, ImageMagick, xdg-utils, libfile-mimeinfo-perl, xorriso and
# appstream (scripts/install-deps).
set -uo pipefail

build=${1:?usage: desktop_check.sh <build folder>}
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-desktop.XXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
failed=0
fail() { printf 'desktop_check: FAILED: %s\n' "$*"; failed=1; }

DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed"; exit 1; }
share=$work/root/usr/share

entry=$share/applications/velmor-gui.desktop
[[ -f $entry ]] || { fail "no desktop entry at $entry"; exit 1; }
desktop-file-validate "$entry" >"$work/validate.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate.log")"
[[ -s $work/validate.log ]] && fail "desktop-file-validate has hints: $(cat "$work/validate.log")"
grep -qx 'Exec=velmor-gui %f' "$entry" || fail "Exec does not take one file (%f): $(grep ^Exec= "$entry")"
# The names a menu shows, and in German; a description copied from the English is no German one.
value() { awk -v key="$1" 'index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$entry"; }
for key in Name 'Name[de]' GenericName 'GenericName[de]' Comment 'Comment[de]'; do
    [[ -n $(value "$key") ]] || fail "the entry has no $key"
done
for key in GenericName Comment; do
    [[ $(value "${key}[de]") != "$(value "$key")" ]] || fail "${key}[de] is the English text: $(value "$key")"
done

for size in 16 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x$size/apps/velmor-gui.png
    [[ -f $icon ]] || { fail "no icon of $size px at $icon"; continue; }
    # The width and the height are the big-endian words at bytes 16 and 20 of a PNG.
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
    [[ $width == "$size" && $height == "$size" ]] || fail "the $size px icon is ${width}x$height"
    # The logo's motif: some of its bolt's yellow. From 32 px up the disc stands on a transparent
    # background; 16 px is the opaque window icon.
    yellow=$(convert "$icon" -alpha off -fuzz 15% -fill black +opaque '#ffc81e' -fill white -opaque '#ffc81e' \
        -format '%[fx:mean>0]' info: 2>&1)
    [[ $yellow == 1 ]] || fail "the $size px icon has none of the bolt's yellow: $yellow"
    alpha=$(identify -format '%[fx:p{0,0}.a] %[fx:p{w-1,0}.a] %[fx:p{0,h-1}.a] %[fx:p{w-1,h-1}.a] %[fx:p{w/2,h/2}.a]' "$icon" 2>&1)
    if ((size == 16)); then
        [[ $(identify -format '%[opaque]' "$icon" 2>&1) == [Tt]rue ]] || fail "the 16 px icon is not opaque"
    else
        [[ $alpha == '0 0 0 0 1' ]] ||
            fail "the $size px icon is not the motif on a transparent background: alpha at the corners and the middle $alpha"
    fi
done

# The system's types beside ours, as a desktop has them.
mime=$work/data/mime
mkdir -p "$mime/packages"
cp -- /usr/share/mime/packages/*.xml "$mime/packages/" || { fail "no system MIME packages to check against"; exit 1; }
cp -- "$share/mime/packages/velmor-gui.xml" "$mime/packages/" || { fail "no MIME package installed"; exit 1; }
update-mime-database "$mime" >"$work/mime.log" 2>&1 || fail "update-mime-database: $(cat "$work/mime.log")"
grep -q '^[0-9]*:application/x-velmor-gcm:\*\.gcm$' "$mime/globs2" 2>/dev/null || fail "the .gcm type is not in the database's globs"

# What xdg-mime says of a file, as GNOME asks it (gio) and as any other desktop does (mimetype, from
# File::MimeInfo): both read the shared MIME database, the first through the glib's rules.
files=$work/files
mkdir -p "$files/tree"
header() { # header FILE: a disc header as an image starts with, and a sparse rest
    { printf 'GSGE8P\0\0'; head -c 20 /dev/zero; printf '\302\063\237\075Super Game'; } >"$1" && truncate -s 1M "$1"
}
header "$files/Super Game.iso" && header "$files/SuperGameiSO" || fail "cannot write the image fixtures"
truncate -s 1M "$files/Other Game.gcm"
echo 'a file' >"$files/tree/readme.txt"
xorriso -as mkisofs -quiet -o "$files/installer.iso" "$files/tree" >"$work/xorriso.log" 2>&1 ||
    fail "xorriso cannot make an ISO 9660 image: $(cat "$work/xorriso.log")"
for desktop in GNOME generic; do
    while IFS='|' read -r file expected; do
        said=$(XDG_CURRENT_DESKTOP=${desktop/generic/} XDG_DATA_DIRS=$work/data XDG_DATA_HOME=$work/nowhere \
               xdg-mime query filetype "$files/$file" 2>&1)
        [[ $said == "$expected" ]] || fail "xdg-mime ($desktop) takes $file for \"$said\", not $expected"
    done <<'TABLE'
Super Game.iso|application/x-velmor-gciso
SuperGameiSO|application/x-velmor-gciso
Other Game.gcm|application/x-velmor-gcm
installer.iso|application/x-cd-image
TABLE
done
# Every type the entry names is either ours or one the system declares.
mimetypes=$(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' ')
[[ -n $mimetypes ]] || fail "the entry has no MimeType"
for type in $mimetypes; do
    grep -q "type=\"$type\"" "$mime/packages/velmor-gui.xml" /usr/share/mime/packages/*.xml ||
        fail "MimeType $type is declared nowhere"
done
for type in application/x-velmor-gciso application/x-velmor-gcm; do
    [[ " $mimetypes " == *" $type "* ]] || fail "MimeType lacks $type"
done
# Not every CD image: an installer's ISO is no image of ours.
[[ " $mimetypes " != *" application/x-cd-image "* ]] || fail "MimeType claims every CD image (application/x-cd-image)"

# What software centres list the program by: AppStream's metainfo, checked with the entry beside it as
# strictly as appstreamcli can, pedantic hints included, but for its id: that is the entry's own, as the
# project has no domain to make a reverse-DNS one of.
metainfo=$share/metainfo/velmor-gui.metainfo.xml
if [[ -f $metainfo ]]; then
    if ! appstreamcli validate-tree --no-net --strict --pedantic \
           --override=cid-desktopapp-is-not-rdns=pedantic,cid-contains-hyphen=pedantic "$work/root" >"$work/appstream.log" 2>&1; then
        fail "appstreamcli validate-tree: $(cat "$work/appstream.log")"
    elif hints=$(grep -E '^ *[EWIP]: ' "$work/appstream.log" | grep -vE ' (cid-desktopapp-is-not-rdns|cid-contains-hyphen) velmor-gui$')
         [[ -n $hints ]]; then
        fail "appstreamcli has hints: $(cat "$work/appstream.log")"
    fi
    # The metainfo says what the entry says: its element of one line, as the file has them.
    element() { sed -n "s|^ *<$1>\(.*\)</${1%% *}>\$|\1|p" "$metainfo"; }
    [[ $(element id).desktop == "$(basename "$entry")" ]] || fail "the component id '$(element id)' is not the entry's"
    [[ $(element 'launchable type="desktop-id"') == "$(basename "$entry")" ]] || fail "the metainfo launches no $(basename "$entry")"
    while IFS='|' read -r tag key; do
        [[ $(element "$tag") == "$(value "$key")" ]] || fail "the metainfo's <$tag> is '$(element "$tag")', the entry's $key '$(value "$key")'"
    done <<'PAIRS'
name|Name
name xml:lang="de"|Name[de]
summary|Comment
summary xml:lang="de"|Comment[de]
PAIRS
    [[ $(element mediatype | sort) == "$(tr ';' '\n' <<<"$(value MimeType)" | sed '/^$/d' | sort)" ]] ||
        fail "the metainfo's types ($(element mediatype | xargs)) are not the entry's ($(value MimeType))"
    [[ $(element binary) == "$(value Exec | cut -d' ' -f1)" ]] || fail "the metainfo provides no binary '$(value Exec)'"
else
    fail "no AppStream metainfo at $metainfo"
fi

usr=$work/root/usr
for file in velmor-gui velmor-hold velmor-relay; do
    [[ -f $usr/lib/velmor-gui/$file && -x $usr/lib/velmor-gui/$file ]] || fail "no program lib/velmor-gui/$file"
done
[[ -f $usr/lib/velmor-gui/Credits.txt ]] || fail "no lib/velmor-gui/Credits.txt"
[[ $(readlink "$usr/bin/velmor-gui") == ../lib/velmor-gui/velmor-gui ]] ||
    fail "bin/velmor-gui is not the link ../lib/velmor-gui/velmor-gui: $(ls -l "$usr/bin/velmor-gui" 2>&1)"
[[ $(gzip -dc "$share/man/man1/velmor-gui.1.gz" 2>/dev/null | sed -n 1p) == '.TH VELMOR-GUI 1 '* ]] ||
    fail "no manual page share/man/man1/velmor-gui.1.gz"
stand_in=$(find "$work/root" -iname '*velmor13f*')
[[ -z $stand_in ]] || fail "the stand-in for the tool is installed: $stand_in"

((failed == 0)) && echo 'desktop_check: all checks passed'
exit $failed

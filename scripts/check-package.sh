#!/usr/bin/env bash
# Builds the Debian package and checks it without installing it: unpacked into a temporary root,
# its desktop entry, metainfo and MIME type must pass their validators, every file of resources/
# must be in /usr/share/korva, and both programs must run from the unpacked tree.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/package.sh >/dev/null
debs=(build/korva_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "${debs[0]}" "$root"

fail() {
    echo "package: $*" >&2
    exit 1
}

for f in usr/bin/korva usr/bin/korva-cli usr/share/man/man1/korva-cli.1.gz usr/share/doc/korva/copyright \
    usr/share/icons/hicolor/scalable/apps/korva.svg usr/share/icons/hicolor/48x48/apps/korva.png \
    usr/share/mime/packages/korva.xml; do
    [ -s "$root/$f" ] || fail "/$f is missing"
done
file "$root/usr/share/icons/hicolor/48x48/apps/korva.png" | grep -q "48 x 48" || fail "the PNG icon is not 48 x 48 pixels"

desktop=("$root"/usr/share/applications/*.desktop)
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "${desktop[0]}" ] || fail "no desktop entry"
[ -f "${metainfo[0]}" ] || fail "no metainfo"
desktop-file-validate "${desktop[0]}" || fail "desktop entry: see above"
appstreamcli validate --no-net "${metainfo[0]}" >"$root/appstream.log" 2>&1 || {
    cat "$root/appstream.log" >&2
    fail "metainfo: see above"
}
xmllint --noout "$root/usr/share/mime/packages/korva.xml" || fail "MIME type: not well formed"

# The names must meet: the metainfo launches the desktop entry, which opens the MIME type.
id=$(basename "${desktop[0]}" .desktop)
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}" || fail "metainfo does not launch $id.desktop"
mime=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$root/usr/share/mime/packages/korva.xml")
grep -q "^MimeType=$mime;" "${desktop[0]}" || fail "the desktop entry does not open $mime"
grep -q "^Exec=korva %f" "${desktop[0]}" || fail "the desktop entry does not pass the file"
# The MIME database takes the type with the globs of both years.
mkdir -p "$root/mime/packages"
cp "$root/usr/share/mime/packages/korva.xml" "$root/mime/packages/"
update-mime-database "$root/mime" >/dev/null 2>&1 || fail "update-mime-database refuses the MIME type"
for g in '*.D18' '*.D17'; do
    grep -qiF "$mime:$g" "$root/mime/globs2" || fail "MIME type without the glob $g" # globs match in any case
done

# Every file of resources/, whatever it is, in /usr/share/korva.
if [ -d resources ]; then
    while IFS= read -r -d '' f; do
        cmp -s "$f" "$root/usr/share/korva/${f#resources/}" || fail "/usr/share/korva/${f#resources/} is missing or differs"
    done < <(find resources -type f -print0)
fi

# Both programs run from the unpacked tree.
"$root/usr/bin/korva-cli" --help 2>/dev/null | grep -q "^Usage: korva-cli" || fail "korva-cli --help fails"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/korva" --help 2>/dev/null | grep -q "^Usage: .*korva" || fail "korva --help fails"
echo "package: $(basename "${debs[0]}") OK"

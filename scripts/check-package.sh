#!/usr/bin/env bash
# Builds the Debian package from build/ (run ./test.sh first, which builds the
# program there) and checks it: the control data with its computed
# dependencies, the files it carries, the AppStream metadata and the desktop
# entry as packed, and the packed program's --version.
# Usage: scripts/check-package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=$PWD/build
[ -f "$build/CPackConfig.cmake" ] || { echo "no configured build in $build: run ./test.sh first" >&2; exit 1; }

fail() {
  echo "check-package: $*" >&2
  exit 1
}

# The version CMake gave the project, as the package and the program carry it.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || fail "no package version in CPackConfig.cmake"
arch=$(dpkg --print-architecture)
deb=$build/lumivex_${version}_${arch}.deb

rm -f "$deb"
(cd "$build" && cpack -G DEB)
[ -f "$deb" ] || fail "cpack made no $deb"

echo "== dpkg-deb --info"
info=$(dpkg-deb --info "$deb")
echo "$info"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = lumivex ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), expected $version"
[ "$(field Architecture)" = "$arch" ] || fail "architecture $(field Architecture)"
# dpkg-shlibdeps ran: the libraries the program links are dependencies.
depends=$(field Depends)
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qxF "$lib" <<<"$depends_names" || fail "Depends lacks $lib: $depends"
done

echo "== dpkg-deb --contents"
contents=$(dpkg-deb --contents "$deb")
echo "$contents"
# The paths alone, without the leading "." of the archive.
paths=$(awk '{print $6}' <<<"$contents" | sed 's|^\.||')
metainfo=$(grep -E '^/usr/share/metainfo/[^/]+\.metainfo\.xml$' <<<"$paths" || true)
[ "$(wc -l <<<"$metainfo")" = 1 ] && [ -n "$metainfo" ] || fail "not one metainfo file: $metainfo"
for f in /usr/bin/lumivex \
  /usr/share/applications/lumivex.desktop \
  /usr/share/mime/packages/lumivex.xml \
  /usr/share/man/man1/lumivex.1.gz \
  /usr/share/icons/hicolor/scalable/apps/lumivex.svg \
  /usr/share/icons/hicolor/48x48/apps/lumivex.png \
  /usr/share/lumivex/help.htm \
  /usr/share/lumivex/examples/prism-dispersion.lmx; do
  grep -qxF "$f" <<<"$paths" || fail "the package lacks $f"
done
# Nothing outside /usr, nothing of the build or the tests.
if grep -Ev '^/$|^/usr(/|$)' <<<"$paths"; then fail "files outside /usr"; fi
if grep -E '/tests?/|_test|icon_tool|gtest' <<<"$paths"; then fail "build or test files in the package"; fi

# The files as packed.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"

echo "== appstreamcli validate --no-net $metainfo"
appstreamcli validate --no-net "$root$metainfo"
# The metadata with what it refers to: the desktop entry it launches, the icons.
appstreamcli validate-tree --no-net "$root"
if command -v desktop-file-validate >/dev/null; then
  echo "== desktop-file-validate"
  desktop-file-validate "$root/usr/share/applications/lumivex.desktop"
fi

echo "== the packed man page"
man_text=$(gzip -dc "$root/usr/share/man/man1/lumivex.1.gz")
grep -qF "/usr/share/lumivex/help.htm" <<<"$man_text" || fail "the man page does not name /usr/share/lumivex"
grep -qF "Lumivex $version" <<<"$man_text" || fail "the man page does not carry version $version"

echo "== the packed program"
# Run from its place in the package, so it finds nothing of the build tree.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/lumivex" --version)
[ "$out" = "lumivex $version" ] || fail "--version printed '$out', expected 'lumivex $version'"
echo "$out"
echo "check-package: $deb is good"

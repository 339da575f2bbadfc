#!/usr/bin/env bash
# What ships, installed: the build installed with prefix /usr/local into a
# temporary folder (then moved, so that nothing can point back into the build
# tree), or the build packaged as scripts/package.sh packages it (CPack,
# prefix /usr, multiarch layout) and unpacked there. Checks every file,
# validates the desktop data, looks at the binaries' hardening, runs the
# installed programs (a reading handed over to a running copy must be opened
# there) and, for the package, runs lintian where it is installed.
#   check_installed_tree.sh tree    BUILD SOURCE VERSION
#   check_installed_tree.sh package BUILD SOURCE VERSION [DEB]
# With DEB (say, one scripts/package.sh made), that package is checked.
# No pipefail: "producer | grep -q" would count the producer's broken pipe.
set -eu
mode=$1 build=$2 source=$3 version=$4 deb=${5:-}
reading=$source/tests/fixtures/saved/ann.qlr

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if [ "$mode" = tree ]; then
  cmake --install "$build" --prefix "$work/first/usr/local" >/dev/null
  cmake --install "$build" --prefix "$work/first/usr/local" --component installed_tree_probe >/dev/null
  mv "$work/first" "$work/root"
  prefix=$work/root/usr/local
else
  if [ -z "$deb" ]; then
    # This build's binaries, packaged: the same flags and installed paths as
    # scripts/package.sh's own build, without compiling everything twice.
    (cd "$build" && cpack --config CPackConfig.cmake -B "$work/deb") >"$work/package.log" 2>&1 ||
      { cat "$work/package.log" >&2; fail "cpack"; exit 1; }
    deb=$(ls "$work"/deb/quillora_*.deb)
  fi
  dpkg-deb -x "$deb" "$work/root"
  prefix=$work/root/usr
  [ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "the package's version is not $version-1"
  dpkg-deb -f "$deb" Recommends | grep -q "xdg-utils" || fail "the package does not recommend xdg-utils"
  [ ! -e "$work/root/usr/bin/installed_tree_probe" ] || fail "the package carries the test's probe"
fi
tree=$prefix
share=$tree/share
doc=$share/doc/quillora
id=$(basename "$(ls "$share"/applications/*.desktop)" .desktop)
module=$(cd "$tree" && find lib -name libquillora_browser.so)
if [ "$mode" = package ]; then
  [ "$module" = "lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/quillora/libquillora_browser.so" ] ||
    fail "the browser module is at $module, not in the multiarch library folder"
fi

expected=(
  bin/quillora bin/quillora-cli "$module"
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" "share/mime/packages/$id.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/icons/hicolor/scalable/mimetypes/application-x-quillora-reading.svg
  share/man/man1/quillora.1.gz share/man/man1/quillora-cli.1.gz
  share/doc/quillora/copyright share/doc/quillora/changelog.Debian.gz share/doc/quillora/LICENSE.places
  share/quillora/places.txt share/quillora/help/guide.html
  share/bash-completion/completions/quillora-cli
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
  [ -s "$tree/$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256; do
  file "$tree/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size}px icon is not a ${size}x${size} PNG"
done
# Every picture the installed guide shows is installed beside it.
pictures=$(grep -o 'src="[^"]*"' "$share/quillora/help/guide.html" | sed 's/^src="//; s/"$//')
[ -n "$pictures" ] || fail "the installed guide shows no pictures"
for p in $pictures; do
  file "$share/quillora/help/$p" | grep -q "PNG image data" || fail "the guide's picture $p is not installed"
done

# The paperwork: a machine-readable copyright naming the holder and every
# licence, and the changelog's newest entry this version.
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$doc/copyright" ||
  fail "the copyright file is not in the machine-readable format"
for licence in GPL-3.0-or-later CC-BY-4.0 ODbL-1.0; do
  grep -q "^License: $licence\$" "$doc/copyright" || fail "the copyright file lacks the $licence text"
done
grep -q "The Quillora developers" "$doc/copyright" || fail "the copyright file names no holder"
zcat "$doc/changelog.Debian.gz" | head -1 | grep -qF "quillora ($version-1) " ||
  fail "the changelog's newest entry is not $version-1"
# LICENSE.places speaks of the table where it is installed.
grep -q "share/quillora/places.txt" "$doc/LICENSE.places" || fail "LICENSE.places does not say where the table is"

desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
grep -q "^TryExec=quillora$" "$share/applications/$id.desktop" || fail "the desktop entry has no TryExec"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
# The metainfo's claims: the number of places in the installed table, and
# screenshot addresses that are addresses.
places=$(grep -cv $'^\t\\|^#' "$share/quillora/places.txt")
grep -qF "about $((places / 1000)),000 places" "$share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not say about $((places / 1000)),000 places"
grep -o '<image>[^<]*</image>' "$share/metainfo/$id.metainfo.xml" | grep -vqE '<image>https?://[^/]+(/[^/]+)*/screenshots/[^/]+\.png</image>' &&
  fail "a screenshot address is not the home page's /screenshots/ folder"
grep -q '<release version="'"$version"'" date="' "$share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo has no release $version"
# The file type: the MIME database built from the installed definition knows
# *.qlr and gives it its own icon.
update-mime-database "$share/mime" 2>&1 || fail "update-mime-database"
grep -q "application/x-quillora-reading:\*\.qlr" "$share/mime/globs2" || fail "*.qlr is not in the MIME globs"
grep -q "application/x-quillora-reading:application-x-quillora-reading" "$share/mime/icons" ||
  fail "the reading's file type has no icon of its own"
grep -q "^MimeType=application/x-quillora-reading;" "$share/applications/$id.desktop" ||
  fail "the desktop entry does not open readings"
bash -n "$share/bash-completion/completions/quillora-cli" || fail "bash completion"
for page in quillora quillora-cli; do
  zcat "$share/man/man1/$page.1.gz" | grep -q "^\.TH" || fail "man page $page"
done

# The place table ships once, beside the programs, never inside them; and
# nothing in the programs names the build tree.
for f in bin/quillora bin/quillora-cli "$module"; do
  if grep -qF "# Quillora place table" "$tree/$f"; then fail "$f carries the place table"; fi
  if readelf -p .rodata "$tree/$f" 2>/dev/null | grep -qF "$build"; then fail "$f names the build tree"; fi
done
# Hardened: stack protector, fortified calls (the module makes none that
# could be), full RELRO, bind now, PIE.
for f in bin/quillora bin/quillora-cli "$module"; do
  readelf --dyn-syms -W "$tree/$f" | grep -q "__stack_chk_fail" || fail "$f has no stack protector"
  [ "$f" = "$module" ] || readelf --dyn-syms -W "$tree/$f" | grep -qE "__[a-z_]+_chk@" ||
    fail "$f has no fortified calls"
  readelf -l -W "$tree/$f" | grep -q "GNU_RELRO" || fail "$f has no RELRO"
  readelf -d -W "$tree/$f" | grep -qE "BIND_NOW|FLAGS_1.*NOW" || fail "$f does not bind now"
  readelf -h -W "$tree/$f" | grep -qE "Type: +DYN" || fail "$f is not position independent"
done

[ "$("$tree/bin/quillora" --version)" = "quillora $version" ] || fail "quillora --version"
[ "$("$tree/bin/quillora-cli" --version)" = "quillora-cli $version" ] || fail "quillora-cli --version"
"$tree/bin/quillora-cli" places "Madrid, Spain" | grep -q "^Madrid" || fail "quillora-cli places from the installed table"

# The installed program, offscreen, in a home of its own.
home=$work/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
export HOME=$home XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
export QT_QPA_PLATFORM=offscreen
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
"$tree/bin/quillora" 2>"$work/first.err" &
first=$!
pids+=("$first")
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/quillora.socket" ] && break; sleep 0.1; done
handed=$work/readings/Handed\ over.qlr
mkdir -p "$work/readings"
cp "$reading" "$handed"
if kill -0 "$first" 2>/dev/null; then
  if grep -qF "$build" "/proc/$first/maps"; then fail "the running program maps files of the build tree"; fi
  # A later start hands the reading over and ends at once; the running copy
  # opens it, which puts it first among the recent readings.
  timeout 20 "$tree/bin/quillora" "$handed" || fail "a later start with the reading did not end by itself"
  opened=no
  for _ in $(seq 100); do
    grep -qF "$handed" "$XDG_CONFIG_HOME/quillora/quillora.conf" 2>/dev/null && { opened=yes; break; }
    sleep 0.1
  done
  [ $opened = yes ] || fail "the running copy did not open the handed-over reading"
  kill -0 "$first" 2>/dev/null || fail "the running copy ended after the hand-over"
else
  fail "the installed program ended at start: $(cat "$work/first.err")"
fi
kill "$first" 2>/dev/null || true

# Without the place table: a clear message that names it.
mv "$share/quillora/places.txt" "$work/places.txt"
if "$tree/bin/quillora-cli" places Madrid 2>"$work/missing.err"; then fail "places succeeded without the table"; fi
grep -qF "The place table $share/quillora/places.txt cannot be read" "$work/missing.err" ||
  fail "no clear message without the table: $(cat "$work/missing.err")"
if [ "$mode" = tree ]; then
  timeout 120 "$tree/bin/installed_tree_probe" --find-place-without-table ||
    fail "Find Place without the table"
fi
mv "$work/places.txt" "$share/quillora/places.txt"

# The reading shown and the browser module loaded, from the moved tree.
if [ "$mode" = tree ]; then
  timeout 120 "$tree/bin/installed_tree_probe" "$reading" || fail "installed tree probe"
fi

if [ "$mode" = package ] && command -v lintian >/dev/null; then
  # No error and no warning, but for names of places that read as misspelt
  # words; no hardening finding of any level.
  lintian --display-info "$deb" >"$work/lintian.txt" 2>&1 || true
  cat "$work/lintian.txt"
  grep -E "^(E|W): " "$work/lintian.txt" | grep -v "spelling-error-in-binary" && fail "lintian errors or warnings"
  grep -q "hardening" "$work/lintian.txt" && fail "lintian finds the binaries not hardened"
fi

[ "$failures" -eq 0 ] && echo "installed $mode: all checks passed"
exit "$failures"

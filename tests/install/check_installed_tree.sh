#!/usr/bin/env bash
# The installed tree: installs the build into a temporary folder, moves it so
# that nothing can point back into the build tree, checks every file,
# validates the desktop data and runs the installed programs.
#   check_installed_tree.sh BUILD BINDIR MODULEDIR DATADIR MANDIR DOCDIR APP_ID SAVED_READING VERSION
set -euo pipefail
build=$1 bindir=$2 moduledir=$3 datadir=$4 mandir=$5 docdir=$6 id=$7 reading=$8 version=$9

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$work/first" >/dev/null
cmake --install "$build" --prefix "$work/first" --component installed_tree_probe >/dev/null
# Moved after installing: only paths relative to the program can work now.
mv "$work/first" "$work/tree"
tree=$work/tree

expected=(
  "$bindir/quillora" "$bindir/quillora-cli"
  "$moduledir/libquillora_browser.so"
  "$datadir/applications/$id.desktop"
  "$datadir/metainfo/$id.metainfo.xml"
  "$datadir/mime/packages/$id.xml"
  "$datadir/icons/hicolor/scalable/apps/$id.svg"
  "$mandir/man1/quillora.1.gz" "$mandir/man1/quillora-cli.1.gz"
  "$docdir/LICENSE" "$docdir/LICENSE.places"
  "$datadir/bash-completion/completions/quillora-cli"
)
for size in 16 24 32 48 64 128 256; do
  expected+=("$datadir/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
  [ -s "$tree/$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256; do
  file "$tree/$datadir/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size}px icon is not a ${size}x${size} PNG"
done
grep -q "GNU GENERAL PUBLIC LICENSE" "$tree/$docdir/LICENSE" || fail "LICENSE is not the GPL"

desktop-file-validate "$tree/$datadir/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$tree/$datadir/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
# The file type: the MIME database built from the installed definition knows *.qlr.
update-mime-database "$tree/$datadir/mime" 2>&1 || fail "update-mime-database"
grep -q "application/x-quillora-reading:\*\.qlr" "$tree/$datadir/mime/globs2" || fail "*.qlr is not in the MIME globs"
grep -q "^MimeType=application/x-quillora-reading;" "$tree/$datadir/applications/$id.desktop" ||
  fail "the desktop entry does not open readings"
bash -n "$tree/$datadir/bash-completion/completions/quillora-cli" || fail "bash completion"
for page in quillora quillora-cli; do
  zcat "$tree/$mandir/man1/$page.1.gz" | grep -q "^\.TH" || fail "man page $page"
done

# Nothing in the programs names the build tree.
for f in "$bindir/quillora" "$bindir/quillora-cli" "$moduledir/libquillora_browser.so"; do
  if readelf -p .rodata "$tree/$f" 2>/dev/null | grep -qF "$build"; then fail "$f names the build tree"; fi
done

[ "$("$tree/$bindir/quillora" --version)" = "quillora $version" ] || fail "quillora --version"
[ "$("$tree/$bindir/quillora-cli" --version)" = "quillora-cli $version" ] || fail "quillora-cli --version"

# The installed program with a saved reading, offscreen, in a home of its own.
home=$work/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
export HOME=$home XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
export QT_QPA_PLATFORM=offscreen
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
"$tree/$bindir/quillora" "$reading" 2>"$work/first.err" &
first=$!
pids+=("$first")
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/quillora.socket" ] && break; sleep 0.1; done
sleep 1
if kill -0 "$first" 2>/dev/null; then
  if grep -qF "$build" "/proc/$first/maps"; then fail "the running program maps files of the build tree"; fi
  # A later start hands the reading over and ends at once.
  timeout 20 "$tree/$bindir/quillora" "$reading" || fail "a later start with the reading did not end by itself"
  kill -0 "$first" 2>/dev/null || fail "the running copy ended after the hand-over"
else
  fail "the installed program ended at start: $(cat "$work/first.err")"
fi
kill "$first" 2>/dev/null || true

# The reading shown and the browser module loaded, from the moved tree.
timeout 120 "$tree/$bindir/installed_tree_probe" "$reading" || fail "installed tree probe"

[ "$failures" -eq 0 ] && echo "installed tree: all checks passed"
exit "$failures"

#!/usr/bin/env bash
# Builds the Debian package quillora_<version>-<revision>_<arch>.deb: a
# release build for /usr (multiarch layout, hardened, with the update
# reminder: this is the project's own package) installed by CPack.
#   scripts/package.sh [FOLDER]   the release build goes to FOLDER/package and
#                                 the package into FOLDER (default: build)
# Where lintian is installed, its findings are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)
scripts/deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out/package" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DQUILLORA_BENCH=OFF -DQUILLORA_HARDENING=ON -DQUILLORA_UPDATE_CHECK=ON "${launcher[@]}" >/dev/null
cmake --build "$out/package" -j "$(nproc)"
rm -f "$out"/quillora_*.deb
(cd "$out/package" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/quillora_*.deb)
ls -l "$deb"
if command -v lintian >/dev/null; then
  echo "lintian:"
  lintian --display-info "$deb" || true
fi

#!/usr/bin/env bash
# Builds the Debian package build/quillora_<version>_<arch>.deb: a release
# build installed under /usr (its own folder, build/package), then CPack.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DQUILLORA_BENCH=OFF "${launcher[@]}"
cmake --build build/package -j "$(nproc)"
(cd build/package && cpack -G DEB -B "$PWD/..")
rm -rf build/_CPack_Packages
ls -l build/quillora_*.deb

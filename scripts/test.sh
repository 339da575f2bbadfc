#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
cd build
# Windows draw offscreen; the web engine cannot use its sandbox as root.
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
ctest --output-on-failure -j "$(nproc)" --timeout 600

#!/usr/bin/env bash
# Installs what is missing, builds and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if [ -f app/main.cpp ]; then
  scripts/build.sh quillora
  exec build/app/quillora
fi
# The desktop window is not built yet: show a reading from the companion.
scripts/build.sh quillora-cli
echo "The desktop program is not built yet; showing the command-line companion on an example birth record:"
exec build/cli/quillora-cli chart --name "ANN" --month 6 --day 15 --year 1980 --hour 10 --minute 30 \
  --zone "Eastern Standard Time,EST,5.0" --lon 74:0W --lat 40:43N --city "New York" --state NY --country USA

#!/usr/bin/env bash
# quillora-cli chart --svg for many births in a row, one process each, as a
# script making pictures would: the wall seconds for all of them.
#   bench/companion_pictures.sh build/cli/quillora-cli [count] [png]
set -euo pipefail
cli=${1:?path to quillora-cli}
count=${2:-1000}
kind=${3:-svg}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
start=$(date +%s.%N)
for ((i = 0; i < count; i++)); do
  "$cli" chart --name "N$i" --month $((i % 12 + 1)) --day $((i % 28 + 1)) --year $((1900 + i % 150)) \
    --hour $((i % 24)) --minute $((i * 7 % 60)) --zone 27 --lon 74:0W --lat 40:43N --"$kind" "$dir/$i.$kind"
done
end=$(date +%s.%N)
python3 -c "import sys; s=float(sys.argv[2])-float(sys.argv[1]); n=int(sys.argv[3]); print(f'{n} {sys.argv[4].upper()} files: {s:.2f} s, {1000*s/n:.1f} ms each')" "$start" "$end" "$count" "$kind"

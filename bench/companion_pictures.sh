#!/usr/bin/env bash
# quillora-cli pictures for many births: one process each (chart --svg FILE),
# as a script calling it per picture would, or all of them from one process
# on one thread (chart --jsonl --svg-dir): the wall seconds for all of them.
#   bench/companion_pictures.sh build/cli/quillora-cli [count] [svg|png] [each|batch]
set -euo pipefail
cli=${1:?path to quillora-cli}
count=${2:-1000}
kind=${3:-svg}
how=${4:-each}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
record() {
  local i=$1
  printf '{"name": "N%d", "month": %d, "day": %d, "year": %d, "hour": %d, "minute": %d, "zone": 27, ' \
    "$i" $((i % 12 + 1)) $((i % 28 + 1)) $((1900 + i % 150)) $((i % 24)) $((i * 7 % 60))
  printf '"lon_deg": 74, "lon_min": 0, "east": false, "lat_deg": 40, "lat_min": 43, "south": false, "dst": false, '
  printf '"city": "New York", "state": "NY", "country": "USA"}\n'
}
if [ "$how" = batch ]; then
  for ((i = 0; i < count; i++)); do record "$i"; done >"$dir/records.jsonl"
fi
start=$(date +%s.%N)
if [ "$how" = batch ]; then
  "$cli" chart --jsonl --"$kind"-dir "$dir/pictures" <"$dir/records.jsonl" >"$dir/answers.jsonl"
else
  for ((i = 0; i < count; i++)); do
    "$cli" chart --name "N$i" --month $((i % 12 + 1)) --day $((i % 28 + 1)) --year $((1900 + i % 150)) \
      --hour $((i % 24)) --minute $((i * 7 % 60)) --zone 27 --lon 74:0W --lat 40:43N --"$kind" "$dir/$i.$kind"
  done
fi
end=$(date +%s.%N)
made=$(find "$dir" -name "*.$kind" | wc -l)
python3 -c "import sys; s=float(sys.argv[2])-float(sys.argv[1]); n=int(sys.argv[3]); print(f'{n} {sys.argv[4].upper()} files ({sys.argv[5]}): {s:.2f} s, {1000*s/n:.1f} ms each')" "$start" "$end" "$made" "$kind" "$how"

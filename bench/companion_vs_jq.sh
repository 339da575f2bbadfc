#!/usr/bin/env bash
# quillora-cli chart --jsonl beside jq -c . over the same lines, alternating,
# with one and with two threads: wall seconds, user seconds and peak memory
# per run, then the ratios as min / median / max, and the records a second
# on one thread.
#   bench/companion_vs_jq.sh build/cli/quillora-cli [runs] [records] [sky|classic]
set -euo pipefail
cli=${1:?path to quillora-cli}
runs=${2:-5}
records=${3:-200000}
positions=${4:-sky}
for tool in jq /usr/bin/time; do
  command -v "$tool" > /dev/null || { echo "$tool is missing: apt-get install jq time" >&2; exit 2; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 "$(dirname "$0")/../tools/random_records.py" --seed 12 --count "$records" --compact > "$dir/in.jsonl"
t() { /usr/bin/time -f "%e %U %M" -o "$dir/t" "$@" < "$dir/in.jsonl" > /dev/null; cat "$dir/t"; }
for ((i = 1; i <= runs; i++)); do
  echo "jq $(t jq -c .)"
  echo "q1 $(t "$cli" chart --jsonl --threads 1 --positions "$positions")"
  echo "q2 $(t "$cli" chart --jsonl --threads 2 --positions "$positions")"
done | tee "$dir/runs"
python3 - "$dir/runs" "$records" <<'PY'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    name, wall, user, kb = line.split()
    runs.setdefault(name, []).append((float(wall), float(user), int(kb)))
def ratios(a, b, k):
    r = sorted(x[k] / y[k] for x, y in zip(runs[a], runs[b]))
    return f"min {r[0]:.2f} median {statistics.median(r):.2f} max {r[-1]:.2f}"
print("jq / threads 1, wall:", ratios("jq", "q1", 0), "| user:", ratios("jq", "q1", 1))
print("threads 1 / threads 2, wall:", ratios("q1", "q2", 0))
r = sorted(int(sys.argv[2]) / x[0] for x in runs["q1"])
print(f"records/s, threads 1, wall: min {r[0]:.0f} median {statistics.median(r):.0f} max {r[-1]:.0f}")
print("peak KiB: threads 1", max(x[2] for x in runs["q1"]), "threads 2", max(x[2] for x in runs["q2"]))
PY

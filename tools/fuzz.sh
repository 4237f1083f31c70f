#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs them side by side for a bounded
# time: $1 seconds (default 60), on half the cores, each target on its committed seeds in
# fuzz/corpus/TARGET/ (left as they are) and a scratch folder for what it adds. Further
# arguments name the targets to run (default: all); arguments after "--" go to libFuzzer. Each
# target first runs every one of its seeds once.
# Any crash, violated check, hang or memory blow-up fails the run; its input is left in
# build-fuzz/findings/ and the end of its log is printed. Each target's executions are printed
# at the end, and their total.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=()
extra=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then
    shift
    extra=("$@")
    break
  fi
  targets+=("$1")
  shift
done

# Each target: its share of the processes and its longest input (a recipe is short).
declare -A share=([load]=4 [limits]=1 [check]=2 [import]=2 [overview]=1 [edit]=1 [diff]=1 [spelling]=1)
declare -A maxlen=([load]=4096 [limits]=256 [check]=4096 [import]=262144 [overview]=512 [edit]=8192 [diff]=2048 [spelling]=130)
[ ${#targets[@]} -eq 0 ] && targets=(load limits check import overview edit diff spelling)

dir=build-fuzz
source tools/jobs.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]/#/szlg-fuzz-}"

processes=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
shares=0
for t in "${targets[@]}"; do shares=$(( shares + share[$t] )); done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$dir/findings"
export UBSAN_OPTIONS="print_stacktrace=1"

# Import's inputs at the 16 MiB that header lines may take, too large to keep among the seeds or
# to fuzz: made here and run once with the seeds. A header line of n bytes after its "#".
mib=$(( 16 * 1024 * 1024 ))
header() { printf '#'; head -c "$1" /dev/zero | tr '\0' a; }
csvHead='kind,position,DiscoPolo,BoysBand,Dance/Sexy,Country&Western,Muzyka biesiadna,audience,rhyme,verse'
declare -A largeSeeds
[[ " ${targets[*]} " == *" import "* ]] && for over in 0 1; do
  mkdir -p "$scratch/large-import"
  # With its CR LF, the line takes the whole 16 MiB, or a byte more.
  { echo "$csvHead"; printf 'header,,,,,,,,,"'; header $(( mib - 3 + over )); echo '"'; } \
    >"$scratch/large-import/one-header-$over.csv"
  { printf '{"headers": ["'; header $(( mib - 3 + over )); echo '"], "verses": []}'; } \
    >"$scratch/large-import/one-header-$over.json"
  # Two lines that reach the 16 MiB together, and a verse after them.
  { echo "$csvHead"; for n in $(( mib / 2 - 3 )) $(( mib / 2 - 3 + over )); do
      printf 'header,,,,,,,,,"'; header "$n"; echo '"'; done; echo 'verse,1,1,,,,,both,,"w"'; } \
    >"$scratch/large-import/two-headers-$over.csv"
done
[ -d "$scratch/large-import" ] && largeSeeds[import]="$scratch/large-import"

declare -A jobs pid
for t in "${targets[@]}"; do
  jobs[$t]=$(( processes * share[$t] / shares > 0 ? processes * share[$t] / shares : 1 ))
  mkdir -p "$scratch/$t"
  # Every seed is run once first, whole: fork mode's first merge drops a seed that fails a check
  # without a word, and a fault that a seed shows would then wait for the mutator to find it again.
  {
    "$dir/fuzz/szlg-fuzz-$t" -runs=0 -timeout=20 -artifact_prefix="$dir/findings/$t-" \
      "fuzz/corpus/$t" ${largeSeeds[$t]:-} &&
    "$dir/fuzz/szlg-fuzz-$t" \
      -fork="${jobs[$t]}" -ignore_timeouts=0 -ignore_ooms=0 \
      -max_total_time="$seconds" -max_len="${maxlen[$t]}" -timeout=20 -dict=fuzz/szlg.dict \
      -artifact_prefix="$dir/findings/$t-" \
      "${extra[@]}" "$scratch/$t" "fuzz/corpus/$t"
  } >"$dir/fuzz-$t.log" 2>&1 &
  pid[$t]=$!
done

failed=0
total=0
for t in "${targets[@]}"; do
  status=0
  wait "${pid[$t]}" || status=$?
  # Fork mode counts every process's executions in its "#N:" progress lines.
  runs=$(grep -oE '^#[0-9]+:' "$dir/fuzz-$t.log" | tail -n 1 | tr -d '#:' || true)
  runs=${runs:-0}
  total=$(( total + runs ))
  echo "fuzz $t: $runs executions in ${seconds} s by ${jobs[$t]} processes ($(( runs / seconds / jobs[$t] ))/s each)"
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "fuzz $t FAILED (status $status); the end of $dir/fuzz-$t.log:"
    tail -n 40 "$dir/fuzz-$t.log"
  fi
done
echo "fuzz: $total executions in all"
exit "$failed"

#!/usr/bin/env bash
# Runs every benchmark program of a build (the list CMake writes to <build>/bench/benchmarks.txt), one after
# the other, then prints one table of their figures: value, target, met / missed.
#   scripts/run-benchmarks.sh [BUILD_DIR] [benchmark flags passed to every program...]
# Exits 1 when a program failed or a target was missed, 2 when the build has no benchmark list.
set -u
build=${1:-build/release}
shift $(($# > 0 ? 1 : 0))
list="$build/bench/benchmarks.txt"
if [ ! -f "$list" ]; then
  echo "run-benchmarks: no $list (configure with -DNIGHTBAR_BENCH=ON and build)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rows="$work/rows.tsv"
: >"$rows"
while IFS= read -r program; do
  [ -n "$program" ] || continue
  name=$(basename "$program")
  summary="$work/$name.tsv"
  : >"$summary"
  printf '\n== %s\n' "$name"
  NIGHTBAR_BENCH_SUMMARY="$summary" "$program" "$@"
  rc=$?
  while IFS=$'\t' read -r figure value target verdict; do
    printf '%s\t%s\t%s\t%s\t%s\n' "$name" "$figure" "$value" "$target" "$verdict" >>"$rows"
  done <"$summary"
  if [ "$rc" -ne 0 ]; then
    printf '%s\t%s\t-\t-\tfailed\n' "$name" "(exit status $rc)" >>"$rows"
  elif [ ! -s "$summary" ]; then
    printf '%s\t%s\t-\t-\t-\n' "$name" "(no figure)" >>"$rows"
  fi
done <"$list"

printf '\n'
awk -F'\t' '
  { for (i = 1; i <= 5; ++i) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } }
  $5 == "met" { ++met } $5 == "missed" { ++missed } $5 == "failed" { ++failed }
  END {
    split("program figure value target result", head, " ")
    for (i = 1; i <= 5; ++i) if (length(head[i]) > w[i]) w[i] = length(head[i])
    line = sprintf("%-" w[1] "s  %-" w[2] "s  %" w[3] "s  %-" w[4] "s  %s", head[1], head[2], head[3], head[4], head[5])
    print line
    rule = ""; for (i = 0; i < length(line); ++i) rule = rule "-"
    print rule
    for (r = 1; r <= NR; ++r)
      printf "%-" w[1] "s  %-" w[2] "s  %" w[3] "s  %-" w[4] "s  %s\n", cell[r, 1], cell[r, 2], cell[r, 3], cell[r, 4], cell[r, 5]
    printf "\n%d met, %d missed, %d programs failed\n", met, missed, failed
    exit (missed > 0 || failed > 0) ? 1 : 0
  }' "$rows"

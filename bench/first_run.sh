#!/usr/bin/env bash
# The first-run benchmarks of bench_vouchers, each alone in a fresh process, several times:
# opening a year (and opening it and reading every voucher) against the plain byte parse of
# the same files. The machine is shared, so the minima and their ratio are what to read.
#
#   bench/first_run.sh [bench_vouchers (build/release/bench/bench_vouchers)] [entries (100000)]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$here/build/release/bench/bench_vouchers}"
entries="${2:-100000}"
runs="${PM3_FIRST_RUNS:-9}"
export PM3_BENCH_BOOKS="${PM3_BENCH_BOOKS:-/tmp/pm3-bench}"
[ -x "$program" ] || { echo "no $program: build bench_vouchers (PM3_BENCH=ON) first" >&2; exit 1; }

declare -A best
names=(PlainParseOfYearFirstRun OpenYearFirstRun OpenYearAndReadAllFirstRun)
for ((i = 0; i < runs; i++)); do
    for name in "${names[@]}"; do
        ms=$("$program" --benchmark_filter="^BM_$name/$entries/" --benchmark_format=csv \
                 2>/dev/null | awk -F, '/^"BM_/ {print $3}')  # ms
        if [ -z "${best[$name]:-}" ] || awk -v a="$ms" -v b="${best[$name]}" 'BEGIN {exit !(a < b)}'; then
            best[$name]=$ms
        fi
    done
done
echo "== $entries entries, minimum of $runs fresh processes each"
for name in "${names[@]}"; do
    printf '  %-28s %8.1f ms\n' "$name" "${best[$name]}"
done
awk -v o="${best[OpenYearFirstRun]}" -v f="${best[PlainParseOfYearFirstRun]}" \
    'BEGIN {printf "  opening / plain parse: %.2f\n", o / f}'

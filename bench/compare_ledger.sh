#!/usr/bin/env bash
# Whole processes against ledger and hledger on the same generated books (genbooks --seed
# 42): the journal export (CSV and PDF) against `ledger register` and `hledger register`, the
# general ledger (a sum per account) and the income statement against `ledger balance` and
# `hledger balance`, the account matrix against `hledger balance -M`, and the VAT statement of
# one month; then peak memory (max RSS) of each. One hyperfine run per size, so every command
# meets the same noise; the machine is shared, so read the minima and the ratios.
#
#   bench/compare_ledger.sh [build folder (build/release)] [entries... (10000 100000)]
#   PM3_COMPARE_RUNS (5), PM3_COMPARE_DIR (/tmp/pm3-compare); PM3_COMPARE_BASE=build folder
#   of another version runs its exports in the same hyperfine run, named "... (base)".
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
shift || true
sizes=("${@:-10000 100000}")
read -r -a sizes <<<"${sizes[*]}"
program="$build/pelmaro3"
base="${PM3_COMPARE_BASE:+$PM3_COMPARE_BASE/pelmaro3}"
gen="$build/genbooks"
work="${PM3_COMPARE_DIR:-/tmp/pm3-compare}"
runs="${PM3_COMPARE_RUNS:-5}"

for p in "$program" "$gen"; do
    [ -x "$p" ] || { echo "no $p: build the Release targets pelmaro3 and genbooks first" >&2; exit 1; }
done
source "$here/.ci/packages.sh"
pm3_install_packages hyperfine ledger hledger time
for tool in hyperfine ledger hledger python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done
has_income=0
# grep reads the whole help: one that stops early would cut the program off (pipefail).
if "$program" --help 2>/dev/null | grep '^  tuloslaskelma$' >/dev/null; then has_income=1; fi

mkdir -p "$work"
for n in "${sizes[@]}"; do
    books="$work/b$n"
    if [ ! -f "$books/done" ]; then
        rm -rf "$books"
        "$gen" --root "$books" --practitioner "Testi Oy" --year 2024 \
            --entries "$n" --seed 42 --ledger "$books/books.journal" >/dev/null
        touch "$books/done"
    fi
    export_cmd() { # code output [options]
        local code=$1 out=$2
        shift 2
        echo "$program --raportti $code --ammatinharjoittaja Testi\ Oy --tilikausi 2024 $* --data $books/pm3data $out"
    }
    journal="$books/books.journal"
    names=(paivakirja "ledger register" "hledger register" paakirja "ledger balance"
           "hledger balance" paivakirja-pdf)
    cmds=("$(export_cmd paivakirja "--csv $work/pk$n.csv")" "ledger -f $journal register"
          "hledger -f $journal register" "$(export_cmd paakirja "--csv $work/pa$n.csv")"
          "ledger -f $journal balance" "hledger -f $journal balance"
          "$(export_cmd paivakirja "--pdf $work/pk$n.pdf")")
    if [ "$has_income" = 1 ]; then
        names+=(tuloslaskelma matriisi "hledger balance -M" alv-kk)
        cmds+=("$(export_cmd tuloslaskelma "--csv $work/tl$n.csv")"
               "$(export_cmd matriisi "--csv $work/ma$n.csv")"
               "hledger -f $journal balance -M"
               "$(export_cmd alv "--csv $work/alv$n.csv" --kuukausi 202403)")
    fi
    if [ -n "$base" ]; then
        for i in "${!names[@]}"; do
            case "${cmds[$i]}" in
            "$program "*)
                names+=("${names[$i]} (base)")
                cmds+=("$base${cmds[$i]#"$program"}")
                ;;
            esac
        done
    fi
    echo "== $n entries ($(du -h "$books/pm3data" | tail -1 | cut -f1) of record files)"
    args=()
    for i in "${!cmds[@]}"; do args+=(-n "${names[$i]}" "${cmds[$i]}"); done
    hyperfine -N --warmup 1 --runs "$runs" --style none --export-json "$work/t$n.json" \
        "${args[@]}" >/dev/null
    rss=()
    for i in "${!cmds[@]}"; do
        # Shell words as hyperfine -N splits them (the practitioner's name holds a blank).
        eval "set -- ${cmds[$i]}"
        rss+=($(/usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident/ {print $NF}'))
    done
    python3 - "$work/t$n.json" "${rss[@]}" <<'EOF'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
rss = [int(x) for x in sys.argv[2:]]
best = {r["command"]: min(r["times"]) for r in results}
mem = {r["command"]: rss[i] for i, r in enumerate(results)}
for r in results:
    c = r["command"]
    print(f"  {c:20} min {best[c]*1000:8.1f} ms   max RSS {mem[c]/1024:7.1f} MiB")
def ratio(a, b):
    if a in best and b in best:
        print(f"  {a} / {b}: time {best[a]/best[b]:.2f}, memory {mem[a]/mem[b]:.2f}")
ratio("paivakirja", "ledger register")
ratio("paivakirja", "hledger register")
ratio("paakirja", "ledger balance")
ratio("paakirja", "hledger balance")
ratio("tuloslaskelma", "ledger balance")
ratio("tuloslaskelma", "hledger balance")
ratio("matriisi", "hledger balance -M")
ratio("matriisi", "tuloslaskelma")
ratio("alv-kk", "tuloslaskelma")
ratio("paivakirja-pdf", "paivakirja")
for c in list(best):
    if c.endswith(" (base)") and c[:-7] in best:
        ratio(c[:-7], c)
EOF
done

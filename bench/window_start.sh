#!/usr/bin/env bash
# Window start as a fresh process: from starting the program with the last fiscal year of
# generated books to its main window appearing on a virtual display (the map of a visible
# window named "Pelmaro3..."), several times each. Same books as compare_ledger.sh
# (genbooks --seed 42). Read the minima; the machine is shared.
#
#   bench/window_start.sh [program (build/release/pelmaro3)] [entries... (1 10000 100000)]
#   PM3_WINDOW_RUNS (9), PM3_COMPARE_DIR (/tmp/pm3-compare) as in compare_ledger.sh
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$here/build/release/pelmaro3}")"
shift || true
sizes=("${@:-1 10000 100000}")
read -r -a sizes <<<"${sizes[*]}"
gen="$(dirname "$program")/genbooks"
work="${PM3_COMPARE_DIR:-/tmp/pm3-compare}"
runs="${PM3_WINDOW_RUNS:-9}"
for p in "$program" "$gen"; do
    [ -x "$p" ] || { echo "no $p: build the Release targets pelmaro3 and genbooks first" >&2; exit 1; }
done
source "$here/.ci/packages.sh"
pm3_install_packages xvfb xdotool
for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

# Xvfb picks a free display and writes its number once it takes connections.
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
child=""
trap '[ -n "$child" ] && kill "$child" 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -f "$fifo"' EXIT
read -r number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

mkdir -p "$work"
for n in "${sizes[@]}"; do
    books="$work/b$n"
    if [ ! -f "$books/done" ]; then
        rm -rf "$books"
        "$gen" --root "$books" --practitioner "Testi Oy" --year 2024 \
            --entries "$n" --seed 42 --ledger "$books/books.journal" >/dev/null
        touch "$books/done"
    fi
    folder="$work/ikkuna$n"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp -r "$books/pm3data" "$folder/pm3data"
    cp -r "$here/data/OHJE" "$folder/ohje"
    printf '[MAIN]\r\npraktiikka=Testi Oy\r\ntilikausi=2024\r\nvakioselitteet=1\r\nmitat=0\r\n' \
        >"$folder/pelmaro3.ini"
    times=()
    for ((i = 0; i < runs; i++)); do
        cd "$folder"
        start=$(date +%s%N)
        "$program" >/dev/null 2>>"$work/ikkuna.err" &
        child=$!
        until xdotool search --onlyvisible --name "^Pelmaro3" >/dev/null 2>&1; do
            kill -0 "$child" 2>/dev/null || { echo "the program ended before its window appeared" >&2; exit 1; }
        done
        end=$(date +%s%N)
        kill "$child" 2>/dev/null || true
        wait "$child" 2>/dev/null || true
        child=""
        times+=($(((end - start) / 1000000)))
    done
    printf '== %s entries: window mapped after min %s ms (runs: %s)\n' "$n" \
        "$(printf '%s\n' "${times[@]}" | sort -n | head -1)" "${times[*]}"
done

#!/usr/bin/env bash
# The journal printed through a real CUPS scheduler of its own (a private socket, config and
# spool under a temporary folder) to a PDF queue, and the printed file's text read back.
# Where no scheduler can start here, says so and succeeds: only this step is left out.
set -euo pipefail
helper=$1
data=$2
skip() {
    echo "CUPS not available: print step not run ($1)"
    exit 0
}
for tool in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/lib/cups/backend/cups-pdf pdftotext lpstat; do
    command -v "$tool" >/dev/null || skip "$tool missing"
done
ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd 2>/dev/null || true)
[ -n "$ppd" ] || skip "no CUPS-PDF PPD"

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work"/{conf/ppd,spool/tmp,cache,state,log,out,home,program}
chmod 0755 "$work" "$work/out"
sock=$work/cups.sock
cat >"$work/conf/cupsd.conf" <<CONF
Listen $sock
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$work/conf/cups-files.conf" <<CONF
ServerRoot $work/conf
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
Printcap $work/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
Sandboxing relaxed
CONF
/usr/sbin/cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" \
    >"$work/log/cupsd.out" 2>&1 &
pid=$!
export CUPS_SERVER=$sock
for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    kill -0 "$pid" 2>/dev/null || skip "the scheduler did not start: $(cat "$work/log/cupsd.out")"
    sleep 0.2
done
lpstat -r 2>/dev/null | grep -q 'is running' || skip "the scheduler does not answer"
# Rendered to PostScript by pdftocairo: the other renderers lose the fonts' text here.
lpadmin -p Pelmaro3PDF -E -v cups-pdf:/ -P "$ppd" -o pdftops-renderer-default=pdftocairo 2>/dev/null ||
    skip "the PDF queue could not be added"
lpadmin -d Pelmaro3PDF

# The program folder as run.sh lays it out.
cp -r "$data/PM3DATA_ALV" "$work/program/pm3data"
cp "$data/PELMARO3ALV.INI" "$work/program/pelmaro3.ini"
start=$(date +%s)
HOME=$work/home QT_QPA_PLATFORM=offscreen "$helper" "$work/program"

# cups-pdf writes into the printing user's PDF folder (root's here): the newest file named
# after the report, made by this run.
home=$(getent passwd "$(id -un)" | cut -d: -f6)
pdf=""
for _ in $(seq 100); do
    if [ -z "$(lpstat -o 2>/dev/null)" ]; then
        pdf=$(find "$home/PDF" /var/spool/cups-pdf -maxdepth 2 -name '*.pdf' -newermt "@$start" \
            2>/dev/null | grep -i 'kirja' | head -1 || true)
        [ -n "$pdf" ] && break
    fi
    sleep 0.2
done
if [ -z "$pdf" ]; then
    echo "The queue printed no file. Scheduler log:" >&2
    cat "$work/log/error_log" >&2 || true
    exit 1
fi
text=$(pdftotext -layout "$pdf" -)
rm -f "$pdf"
for expected in "PÄIVÄKIRJA" "Tulostus Oy" "3.2.2026" "432,10" "Höyläystyö"; do
    if ! grep -qF "$expected" <<<"$text"; then
        echo "The printed journal lacks \"$expected\":" >&2
        echo "$text" >&2
        exit 1
    fi
done
echo "Printed through CUPS and read back: $pdf"

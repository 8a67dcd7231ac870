#!/usr/bin/env bash
# Build in Release, lay out the program folder under build/dist and start the program there.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/packages.sh
pm3_install_packages
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPM3_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
dist=build/dist
mkdir -p "$dist"
cp build/release/pelmaro3 "$dist/"
# Templates and help come from data/; the books are laid out only once, never overwritten.
if [ -d data/PM3DATA_ALV ] && [ ! -d "$dist/pm3data" ]; then
    cp -r data/PM3DATA_ALV "$dist/pm3data"
fi
if [ -d data/OHJE ]; then
    mkdir -p "$dist/ohje"
    cp -r data/OHJE/. "$dist/ohje/"
fi
cd "$dist"
exec ./pelmaro3 "$@"

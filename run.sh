#!/usr/bin/env bash
# Build in Release, lay out the program folder under build/dist and start the program there.
# With --dist: build in Release and lay out the distribution folder build/release/jakelu
# (programs, settings files, templates, help) for the installer instead.
# With --deb: build the Debian package into build/ and check it (lintian, the desktop entry,
# the AppStream metainfo).
set -euo pipefail
cd "$(dirname "$0")"
source .ci/packages.sh
pm3_install_packages
if [ "${1:-}" = "--deb" ]; then
    pm3_install_packages "${PM3_DEB_PACKAGES[@]}"
    # Built in a copy of the sources, so the package's build files stay out of the tree.
    stage=build/deb
    rm -rf "$stage"
    mkdir -p "$stage/pelmaro3"
    tar --exclude=./build --exclude='./build-*' --exclude=./.git -cf - . |
        tar -xf - -C "$stage/pelmaro3"
    (cd "$stage/pelmaro3" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
        dpkg-buildpackage -us -uc -b)
    rm -f build/pelmaro3_*.deb build/pelmaro3-dbgsym_*.deb build/pelmaro3_*.buildinfo \
        build/pelmaro3_*.changes
    cp "$stage"/pelmaro3_*.deb "$stage"/pelmaro3-dbgsym_*.deb "$stage"/pelmaro3_*.buildinfo \
        "$stage"/pelmaro3_*.changes build/
    desktop-file-validate "$stage"/pelmaro3/debian/pelmaro3/usr/share/applications/*.desktop
    appstreamcli validate --no-net "$stage"/pelmaro3/debian/pelmaro3/usr/share/metainfo/*.xml
    lintian -E --pedantic --fail-on error,warning build/pelmaro3_*.changes
    ls build/pelmaro3_*.deb
    exit 0
fi
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPM3_TESTS=OFF >/dev/null
if [ "${1:-}" = "--dist" ]; then
    exec cmake --build build/release -j "$(nproc)" --target dist
fi
cmake --build build/release -j "$(nproc)"
dist=build/dist
mkdir -p "$dist"
# Copy beside and rename: a copy still running from dist keeps its file (and then ends,
# because the new one starts from the same folder).
cp build/release/pelmaro3 "$dist/pelmaro3.new"
mv -f "$dist/pelmaro3.new" "$dist/pelmaro3"
# Templates and help come from data/; the books are laid out only once, never overwritten.
if [ -d data/PM3DATA_ALV ] && [ ! -d "$dist/pm3data" ]; then
    cp -r data/PM3DATA_ALV "$dist/pm3data"
fi
# The settings template of the VAT edition, only for a program folder that has none yet.
if [ -f data/PELMARO3ALV.INI ] && [ ! -f "$dist/pelmaro3.ini" ]; then
    cp data/PELMARO3ALV.INI "$dist/pelmaro3.ini"
fi
if [ -d data/OHJE ]; then
    mkdir -p "$dist/ohje"
    cp -r data/OHJE/. "$dist/ohje/"
fi
cd "$dist"
exec ./pelmaro3 "$@"

#!/usr/bin/env bash
# Build everything with AddressSanitizer and UndefinedBehaviorSanitizer and run the tests.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/packages.sh
pm3_install_packages clang cups printer-driver-cups-pdf
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DPM3_SANITIZE=ON -DPM3_TESTS=ON >/dev/null
cmake --build build/test -j "$(nproc)"
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"

# Fuzz targets: a clang build of their own, each run for a bounded time from its seed corpus
# (new inputs go to build/fuzz, the committed corpus stays as it is).
if command -v clang++ >/dev/null; then
    CC=clang CXX=clang++ cmake -S tests/fuzz -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build/fuzz -j "$(nproc)"
    for target in fuzz_recordfile fuzz_siirto fuzz_initiedosto fuzz_tiliote_camt fuzz_tiliote_tito; do
        mkdir -p "build/fuzz/corpus/$target"
        if ! "build/fuzz/$target" -max_total_time=15 -artifact_prefix="build/fuzz/$target-" \
            "build/fuzz/corpus/$target" "tests/fuzz/$target/corpus" >"build/fuzz/$target.log" 2>&1; then
            cat "build/fuzz/$target.log"
            exit 1
        fi
        echo "$target: $(grep -E '^#[0-9]+[[:space:]]+DONE' "build/fuzz/$target.log" | tail -1)"
    done
fi

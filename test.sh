#!/usr/bin/env bash
# Build everything with AddressSanitizer and UndefinedBehaviorSanitizer and run the tests.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/packages.sh
pm3_install_packages
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DPM3_SANITIZE=ON -DPM3_TESTS=ON >/dev/null
cmake --build build/test -j "$(nproc)"
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"

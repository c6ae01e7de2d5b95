#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test.
#   scripts/test.sh                  release build in build/
#   scripts/test.sh --sanitize       AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--sanitize" ]; then
  CMAKE_BUILD_TYPE=RelWithDebInfo "$here/scripts/setup.sh" "$here/build-asan" -DTORIM_SANITIZE=ON -DTORIM_BENCH=OFF
  build="$here/build-asan"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  "$here/scripts/setup.sh" "$here/build"
  build="$here/build"
fi
cd "$build"
ctest --output-on-failure -j"$(nproc)"

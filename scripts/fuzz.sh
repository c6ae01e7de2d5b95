#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang (installing it when missing) and runs each
# for SECONDS (default 60). Inputs once found to crash, kept in fuzz/regressions/<name>/, are run
# first; a new crash is written there too, so it stays a regression input.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$here/build-fuzz"
if ! command -v clang++ >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang
fi
"$here/scripts/setup.sh" "$here/build" >/dev/null  # the libraries' own packages
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORIM_FUZZ=ON -DTORIM_BENCH=OFF \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
targets=$(cd "$here/fuzz" && ls *Fuzz.cpp | sed 's/Fuzz\.cpp$//' | tr 'A-Z' 'a-z')
cmake --build "$build" -j8 --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done) >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for t in $targets; do
  regressions="$here/fuzz/regressions/$t"
  work="$build/corpus/$t"
  mkdir -p "$regressions" "$work"
  if compgen -G "$regressions/*" >/dev/null; then
    "$build/fuzz/fuzz_$t" "$regressions"/* >/dev/null 2>&1 || { echo "fuzz: $t fails a regression input"; failed=1; }
  fi
  echo "fuzz: $t for ${seconds}s"
  if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$regressions/" "$work" "$here/fuzz/corpus/$t" 2>"$build/$t.log"; then
    echo "fuzz: $t found a crash, kept in $regressions/ (log: $build/$t.log)"
    tail -30 "$build/$t.log"
    failed=1
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$build/$t.log" | sed "s/^/fuzz: $t /" || true
done
exit $failed

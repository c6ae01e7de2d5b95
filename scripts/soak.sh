#!/usr/bin/env bash
# Plays for MINUTES (default 30): one long two-player, top-level, invincible game in the sanitizer
# build and the same game in the release build, and beside them many shorter sanitized games with
# every pilot, both player counts and many --runs on a real store. Fails on any sanitizer report,
# any game that does not end well, or memory of the release build's long game that keeps growing
# after its first minutes. (The sanitizer's own bookkeeping grows with every allocation site and
# stack it has seen, so a sanitized game's resident size is no measure of what the game keeps.)
#   scripts/soak.sh [MINUTES]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-30}
build="$here/build-asan"
CMAKE_BUILD_TYPE=RelWithDebInfo "$here/scripts/setup.sh" "$build" -DTORIM_SANITIZE=ON -DTORIM_BENCH=OFF >/dev/null
"$here/scripts/setup.sh" "$here/build" >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work=$(mktemp -d)
long="" plain=""
trap 'kill "$long" "$plain" 2>/dev/null || true; rm -rf "$work"' EXIT
end=$((SECONDS + minutes * 60))
failed=0

reported() { grep -lE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: .*Sanitizer" "$@" 2>/dev/null || true; }
rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

# The long games never end by themselves (--runs without end): the sanitized one for reports, the
# release one so its memory can be watched.
long_args=(--headless --players 2 --invincible --level 24 --pilot dodge --runs 1000000 --seconds 600 --seed 11
           --data-dir :memory:)
ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16:thread_local_quarantine_size_kb=256" "$build/torim" "${long_args[@]}" \
  >"$work/long.out" 2>"$work/long.err" &
long=$!
"$here/build/torim" "${long_args[@]}" >"$work/plain.out" 2>"$work/plain.err" &
plain=$!
warm=$((SECONDS + (minutes * 60 < 600 ? minutes * 12 : 120)))  # the first fifth, at most two minutes
base=0 peak=0 games=0

pilots=(dodge random circle still)
while [ $SECONDS -lt $end ]; do
  if [ "$base" -eq 0 ] && [ $SECONDS -ge $warm ]; then base=$(rss_kb "$plain"); fi
  pilot=${pilots[$((games % 4))]}
  players=$((games % 2 + 1))
  case $((games % 3)) in
    0) args=(--players "$players" --invincible --level $((14 + games % 11)) --pilot "$pilot" --seconds 900 --data-dir :memory:) ;;
    1) args=(--players "$players" --pilot "$pilot" --runs 40 --seconds 45 --data-dir "$work/store") ;;
    2) args=(--players 2 --invincible --pilot "$pilot" --runs 5 --seconds 300 --data-dir :memory:) ;;
  esac
  if ! timeout 900 "$build/torim" --headless --seed "$games" "${args[@]}" >"$work/game.out" 2>"$work/game.err"; then
    echo "soak: game $games (${args[*]}) did not end well"; tail -20 "$work/game.err"; failed=1
  fi
  if [ -n "$(reported "$work/game.err")" ]; then
    echo "soak: sanitizer report in game $games (${args[*]})"; grep -A20 -m1 -E "ERROR|runtime error" "$work/game.err"; failed=1
  fi
  games=$((games + 1))
  if ! kill -0 "$long" 2>/dev/null; then echo "soak: the long game ended"; tail -30 "$work/long.err"; failed=1; break; fi
  if ! kill -0 "$plain" 2>/dev/null; then echo "soak: the release long game ended"; tail -30 "$work/plain.err"; failed=1; break; fi
  now=$(rss_kb "$plain"); [ "$now" -gt "$peak" ] && peak=$now
  [ $failed -eq 0 ] || break
done

last=$(rss_kb "$plain")
runs=$(wc -l <"$work/long.out")
kill "$long" "$plain" 2>/dev/null || true
wait "$long" "$plain" 2>/dev/null || true
if [ -n "$(reported "$work/long.err")" ]; then echo "soak: sanitizer report in the long game"; grep -A20 -m1 -E "ERROR|runtime error" "$work/long.err"; failed=1; fi
echo "soak: ${minutes} min, $games games beside the long ones ($runs sanitized runs, $(wc -l <"$work/plain.out") release runs); the release one's memory ${base} kB after warm-up, ${last} kB at the end, peak ${peak} kB"
# A quarter more than after the warm-up (and 32 MB) is growth, not noise.
if [ "$base" -gt 0 ] && [ "$last" -gt $((base + base / 4 + 32768)) ]; then
  echo "soak: the long game's memory grew"; failed=1
fi
exit $failed

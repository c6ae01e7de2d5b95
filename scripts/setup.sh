#!/usr/bin/env bash
# Installs what the project needs on a Debian 12 machine (only what is missing),
# then configures and builds. Usage: scripts/setup.sh [build-dir] [extra cmake args...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
shift || true

packages=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libbox2d-dev
          nlohmann-json3-dev libsqlite3-dev libpng-dev libgtest-dev libbenchmark-dev
          fonts-dejavu-core xvfb xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# A release build is laid out from a profile of the game's own play (CMakeLists.txt says why):
# an instrumented game, built beside it, plays a few headless runs and draws a few hundred
# frames off screen first. Sanitized, fuzzing and web builds, and a build given its own
# profile settings, skip this.
profiled=1
[ "${CMAKE_BUILD_TYPE:-Release}" = Release ] || profiled=0
for a in "$@"; do
  case $a in -DTORIM_SANITIZE=ON|-DTORIM_FUZZ=ON|-DTORIM_WEB=ON|-DTORIM_PROFILE_*) profiled=0 ;; esac
done
if [ $profiled = 1 ]; then
  profile="$build/profile"
  cmake -S "$here" -B "$profile/build" -DCMAKE_BUILD_TYPE=Release -DTORIM_BENCH=OFF \
        -DTORIM_PROFILE_GENERATE="$profile/data" >/dev/null
  cmake --build "$profile/build" -j"$(nproc)" --target torim
  rm -rf "$profile/data"
  play=("$profile/build/torim" --data-dir :memory:)
  for level in 14 24; do "${play[@]}" --headless --seconds 600 --level "$level" --invincible >/dev/null; done
  "${play[@]}" --headless --seconds 120 --level 5 --runs 3 >/dev/null
  "${play[@]}" --headless --seconds 120 --level 20 --players 2 >/dev/null
  "${play[@]}" --screenshot "$profile/frame.png" --frames 600 --level 14 >/dev/null
  set -- "$@" -DTORIM_PROFILE_USE="$profile/data"
fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Release} "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"

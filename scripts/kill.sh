#!/usr/bin/env bash
# Kills the game at random moments while it plays and while it repairs its store, and checks
# after every kill that nothing saved was lost or saved in pieces. Usage: scripts/kill.sh [KILLS]
# (default 200 kills while playing, a third as many during repairs; the normal test run does 30).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build" >/dev/null
TORIM_KILLS=${1:-200} "$here/build/tests/test_app" --gtest_filter='KillTest.*'

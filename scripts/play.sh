#!/usr/bin/env bash
# Builds the game (installing what is missing) and starts it. Extra arguments
# go to the game, e.g. scripts/play.sh --players 2
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build" >/dev/null
exec "$here/build/torim" "$@"

#!/usr/bin/env bash
# Plays the web build (build-web/, from scripts/web.sh) in headless Chromium with phone touch,
# and writes its pictures to build-web-test/. Installs Debian's chromium and the test's npm
# package (playwright-core, driving the installed browser; it downloads none) when missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$here/build-web/index.html" ] || { echo "web-test: no build-web/index.html; run scripts/web.sh first" >&2; exit 1; }
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! command -v chromium >/dev/null && [ -z "${CHROMIUM:-}" ]; then
  echo "web-test: installing chromium"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq chromium
fi
cd "$here/web/test"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --loglevel=error
exec node browser-test.mjs "$here/build-web" "$here/build-web-test"

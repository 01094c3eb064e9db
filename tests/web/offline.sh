#!/usr/bin/env bash
# The page installable and offline in a browser engine (offline.mjs), on a copy of the site.
# Usage: offline.sh <site folder> <work folder> [chromium|firefox|webkit]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
site=$(cd "$1" 2>/dev/null && pwd) || fail "no web site at $1: run make web"
work=$2
engine=${3:-chromium}
web=$(cd "$here/../../web" && pwd)

[[ -s $site/worker.js && -s $site/morbela.wasm && -s $site/morbela.webmanifest ]] ||
    fail "the web site in $site is incomplete: run make web"
case $engine in
chromium) browser=chromium ;;
firefox) browser=firefox-esr ;;
webkit) browser=WebKitWebDriver ;;
*) fail "no engine $engine: chromium, firefox or webkit" ;;
esac
command -v "$browser" >/dev/null || fail "$browser is missing: run tools/install-deps webtest"
command -v npm >/dev/null || fail "npm is missing: run tools/install-deps webtest"

source "$here/driver.sh"
driver=$work/driver
installDriver "$driver"
mkdir -p "$work/offline"
HOME=$work/offline node "$here/offline.mjs" "$site" "$web" "$driver" "$work/offline" "$engine"

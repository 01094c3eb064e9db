#!/usr/bin/env bash
# The page installable and offline in headless Chromium (offline.mjs), on a copy of the site.
# Usage: offline.sh <site folder> <work folder>
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
site=$(cd "$1" 2>/dev/null && pwd) || fail "no web site at $1: run make web"
work=$2
web=$(cd "$here/../../web" && pwd)

[[ -s $site/worker.js && -s $site/morbela.wasm && -s $site/morbela.webmanifest ]] ||
    fail "the web site in $site is incomplete: run make web"
command -v chromium >/dev/null || fail "chromium is missing: run tools/install-deps webtest"
command -v npm >/dev/null || fail "npm is missing: run tools/install-deps webtest"

# The driver, by name and pinned version, into the build folder; again only when the pin moves.
driver=$work/driver
mkdir -p "$driver"
if ! cmp -s "$here/package.json" "$driver/package.json" ||
    [[ ! -e $driver/node_modules/playwright-core/package.json ]]; then
    echo "== installing the browser driver from npm"
    cp "$here/package.json" "$driver/package.json"
    (cd "$driver" && npm install --no-package-lock --no-audit --no-fund --silent) ||
        fail "npm could not install the driver"
fi
mkdir -p "$work/offline"
HOME=$work/offline node "$here/offline.mjs" "$site" "$web" "$driver" "$work/offline"

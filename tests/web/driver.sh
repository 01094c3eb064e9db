# Sourced: the browser drivers (playwright-core and puppeteer-core, by name and the versions
# pinned in package.json beside this file) installed from npm into a folder of the build, again only when the pin moves.
# installDriver <folder>: installs there if need be; fails with one line when npm cannot.
installDriver() {
    local driver=$1 pin
    pin="$(dirname "${BASH_SOURCE[0]}")/package.json"
    mkdir -p "$driver"
    cmp -s "$pin" "$driver/package.json" &&
        [[ -e $driver/node_modules/playwright-core/package.json &&
            -e $driver/node_modules/puppeteer-core/package.json ]] && return 0
    echo "== installing the browser drivers from npm" >&2
    cp "$pin" "$driver/package.json"
    (cd "$driver" && npm install --no-package-lock --no-audit --no-fund --silent) || {
        echo "FAIL: npm could not install the browser drivers" >&2
        return 1
    }
}

#!/usr/bin/env bash
# The zip a player downloads: one folder with the exe, the read-me, the licence and the licence
# texts of everything linked in; the exe in it carries the icon and the version.
# Usage: zip.sh <morbela-<version>-windows-x64.zip> <objdump>
set -euo pipefail
zip=$1 objdump=$2
top=$(basename "$zip" .zip)
[[ $top =~ ^morbela-([0-9.]+)-windows-x64$ ]] || { echo "FAIL: unexpected name $zip" >&2; exit 1; }
version=${BASH_REMATCH[1]}

expected=(
    morbela.exe README.txt LICENSE.txt
    "licences/SDL2/LICENSE.txt" "licences/SDL2/copyright.txt"
    "licences/SDL2_ttf/LICENSE.txt" "licences/SDL2_ttf/copyright.txt"
    "licences/FreeType/LICENSE.txt" "licences/FreeType/FTL.txt" "licences/FreeType/copyright.txt"
    "licences/Liberation fonts/copyright.txt"
    "licences/MinGW-w64 runtime/copyright.txt"
    "licences/GCC runtime/copyright.txt"
)
actual=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
wanted=$(printf "$top/%s\n" "${expected[@]}" | sort)
[[ $actual == "$wanted" ]] || {
    echo "FAIL: the zip holds other files than it should:" >&2
    diff <(echo "$wanted") <(echo "$actual") >&2 || true
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unzip -q "$zip" -d "$scratch"
cd "$scratch/$top"

fail() { echo "FAIL: $*" >&2; exit 1; }
# Each licence file is the text its name says, not an empty or wrong copy.
checks=(
    # file                                   a line it must hold
    "licences/SDL2/LICENSE.txt|Sam Lantinga"
    "licences/SDL2_ttf/LICENSE.txt|Sam Lantinga"
    "licences/FreeType/FTL.txt|The FreeType Project LICENSE"
    "licences/Liberation fonts/copyright.txt|SIL OPEN FONT LICENSE"
    "licences/MinGW-w64 runtime/copyright.txt|mingw-w64"
    "licences/GCC runtime/copyright.txt|GCC RUNTIME LIBRARY EXCEPTION"
    "LICENSE.txt|MIT License"
    "README.txt|morbela.exe doppelt anklicken"
    "README.txt|double-click morbela.exe"
    "README.txt|Morbela $version"
)
for check in "${checks[@]}"; do
    IFS='|' read -r file line <<<"$check"
    grep -qiF "$line" "$file" || fail "$file does not say \"$line\""
done
# Notepad on older Windows shows a read-me with bare line feeds as one line.
[[ $(grep -c $'\r$' README.txt) == $(wc -l <README.txt) ]] || fail "README.txt has lines without CR LF"

# Resource types at the top of the exe's resource tree: 3 icon images, 14 the icon, 16 the
# version information.
types=$("$objdump" -p morbela.exe | awk '/^[0-9a-f]+   Entry: ID:/ { sub(",", "", $4); print $4 }')
for type in 0x000003 0x00000e 0x000010; do
    grep -qx "$type" <<<"$types" || fail "morbela.exe has no resource of type $type"
done
strings -el -n 3 morbela.exe | grep -qx "$version" || fail "morbela.exe carries no version $version"
strings -el morbela.exe | grep -qx Morbela || fail "morbela.exe carries no product name"
echo "the zip holds ${#expected[@]} files as it should"

#!/usr/bin/env bash
# The portable zip unpacks to exactly the two programs and the help page, the
# very files the installer installs.
#   portable_zip_test.sh ZIP SHIPPED_FOLDER
set -euo pipefail

zip=$1
shipped=$2
expected=$'quillon_desk.exe\nquillon_help.html\nquillon_herald.exe'

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"

found=$(cd "$unpacked" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort)
if [[ $found != "$expected" ]]; then
  echo "the zip holds:"$'\n'"$found"$'\n'"instead of:"$'\n'"$expected" >&2
  exit 1
fi
while read -r name; do
  cmp "$unpacked/$name" "$shipped/$name"
done <<<"$expected"
echo "the zip unpacks to the shipped files"

#!/usr/bin/env bash
# Removes exactly the files the last installation from a build folder put in place, as its
# install_manifest.txt lists them, then the folders of ours that are left empty. The manifest holds the
# paths under the prefix; an installation into a DESTDIR is removed with the same DESTDIR.
# Usage: [DESTDIR=...] scripts/uninstall.sh BUILD_DIR
set -euo pipefail

manifest="${1:?usage: scripts/uninstall.sh BUILD_DIR}/install_manifest.txt"
if [ ! -f "$manifest" ]; then
    echo "Nothing to uninstall: $manifest is missing (make install writes it)."
    exit 0
fi
folders=()
while IFS= read -r installed || [ -n "$installed" ]; do
    [ -n "$installed" ] || continue
    file="${DESTDIR:-}$installed"
    if [ -e "$file" ] || [ -L "$file" ]; then
        rm -f -- "$file"
        echo "Removed $file"
    fi
    folders+=("$(dirname -- "$file")")
done <"$manifest"
# A folder that held only our files (an icon size no other program has, lib/wolkenhainer) goes too;
# rmdir leaves every folder that still holds something.
for folder in "${folders[@]}"; do
    case "$folder" in
        */wolkenhainer | */wolkenhainer/*) rmdir --ignore-fail-on-non-empty -- "$folder" 2>/dev/null || true ;;
    esac
done
rm -f -- "$manifest"

#!/usr/bin/env bash
# Fails when a source includes a NUMO header from a layer above its own, or when one command
# folder (hostlog, register, station) includes another. The order, bottom to top:
#   platform, build  ->  common  ->  hostlog | register | station  ->  startup  ->  programs
set -euo pipefail
cd "$(dirname "$0")/../src"

allowed() {  # FOLDER: the folders its files may include from
    case "$1" in
        platform) echo "platform" ;;
        build) echo "build" ;;
        common) echo "platform build common" ;;
        hostlog | register | station) echo "platform build common $1" ;;
        startup) echo "platform build common hostlog register station startup" ;;
        *) echo "platform build common hostlog register station startup $1" ;;
    esac
}

status=0
while IFS= read -r file; do
    folder=${file%%/*}
    [ "$folder" = "$file" ] && folder=.  # src/main.cpp: a program
    ok=" $(allowed "$folder") "
    while IFS= read -r included; do
        target=${included%%/*}
        case "$ok" in
            *" $target "*) ;;
            *) echo "$file includes $included: $folder may not include from $target" >&2; status=1 ;;
        esac
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's#^\./##' | sort)
[ "$status" = 0 ] && echo "layers: every include follows the order"
exit "$status"

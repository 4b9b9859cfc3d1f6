#!/usr/bin/env bash
# Installs those of the given Debian packages that are not installed yet.
# usage: scripts/install-packages.sh PACKAGE...
set -euo pipefail

missing=()
for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" = 0 ] || sudo_cmd=(sudo)
# Packages of another architecture (wine32:i386) need that architecture enabled first.
for package in "${missing[@]}"; do
    case "$package" in
        *:*) arch=${package##*:}
             dpkg --print-foreign-architectures | grep -qx "$arch" ||
                 "${sudo_cmd[@]}" dpkg --add-architecture "$arch" ;;
    esac
done
"${sudo_cmd[@]}" apt-get update -q >&2
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}" >&2

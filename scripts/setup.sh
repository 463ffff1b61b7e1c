#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for building and testing Lumivex.
# apt-get runs only when a package is missing. Extra packages may be passed as
# arguments (the fuzz build asks for clang and its runtime this way).
set -euo pipefail

# dpkg-dev gives cpack the dependencies of the Debian package (dpkg-shlibdeps);
# appstream validates its AppStream metadata; libxml2-utils and poppler-utils
# check exported pictures in the tests; nlohmann-json3-dev reads and writes
# JSON experiments, and python3-jsonschema checks them against their schema.
packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev
  libgmock-dev libbenchmark-dev fonts-dejavu-core desktop-file-utils shared-mime-info dpkg-dev
  appstream libxml2-utils poppler-utils nlohmann-json3-dev python3 python3-jsonschema "$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

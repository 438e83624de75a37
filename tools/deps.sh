#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libstb-dev libsqlite3-dev sqlite3
  libglfw3-dev libgles-dev libgl-dev fonts-dejavu-core
  libopenal-dev libvorbis-dev libnotify-dev
  xvfb xauth
  emscripten node-acorn nodejs
  chromium python3 python3-matplotlib)
# Debian's nodejs comes without npm (the browser test's packages need it);
# a nodejs that bundles its own npm must not get Debian's as well.
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then configures and builds.
# Usage: scripts/ensure.sh BUILD_DIR [extra cmake args...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build directory}
# Relative to the project, unless absolute.
case "$build" in /*) ;; *) build="$root/$build" ;; esac
shift

packages=(cmake g++ pkg-config libgtest-dev libbenchmark-dev libsqlite3-dev nlohmann-json3-dev
  libbullet-dev librecast-dev libglm-dev libcli11-dev libsdl2-dev libsdl2-mixer-dev libgl-dev
  libimgui-dev fonts-dejavu-core xvfb xauth clang libfuzzer-14-dev passwd util-linux
  libtinygltf-dev libstb-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "$@" >/dev/null
fi
cmake --build "$build" -j "$jobs"

#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Grove need, when they are missing.
# Prints what it installs; prints nothing when everything is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libbox2d-dev nlohmann-json3-dev
  librsvg2-dev libcairo2-dev libvorbis-dev
  libgtest-dev libbenchmark-dev sox
  clang lld
  # The GL device's tests draw through EGL on Mesa's software GL, with no display.
  libegl1 libegl-mesa0 libgles2 libgl1-mesa-dri libegl-dev libgles-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# apt's own lines go to a log, shown only when it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { $sudo apt-get update -qq && $sudo apt-get install -y -qq "${missing[@]}"; } > "$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps: apt-get could not install the packages above" >&2
  exit 1
fi
echo "Installed."

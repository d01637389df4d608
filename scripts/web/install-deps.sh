#!/usr/bin/env bash
# Installs the Debian packages the web build needs when they are missing: emscripten, and apt's
# tools for unpacking source packages. With "test", also Debian's chromium and the test's npm
# packages (platform/web/test, from its package-lock.json). Prints what it installs.
set -euo pipefail
cd "$(dirname "$0")/../.."

packages=(emscripten dpkg-dev ninja-build python3 debian-archive-keyring)
[ "${1:-}" = test ] && packages+=(chromium nodejs npm)

missing=()
for p in "${packages[@]}"; do
  # Node.js and npm may come from elsewhere than Debian: a working command is enough.
  case $p in nodejs | npm) command -v "${p/nodejs/node}" > /dev/null && continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
fi

if [ "${1:-}" = test ] && [ ! -d platform/web/test/node_modules/puppeteer-core ]; then
  echo "Installing the web test's npm packages (platform/web/test)"
  # The browser is Debian's: the package's own download of one is not wanted.
  (cd platform/web/test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

#!/usr/bin/env bash
# Runs the app: in a window when a display is there, otherwise offscreen with PNGs under out/.
set -euo pipefail
bin="$1"; shift
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
mkdir -p out
echo "No display found: running offscreen; screenshots go to out/."
exec "$bin" --headless --autoplay --seconds 40 \
  --screenshot-at 2:out/intro.png --screenshot-at 8:out/menu.png --screenshot-at 16:out/home.png "$@"

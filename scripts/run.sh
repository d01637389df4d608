#!/usr/bin/env bash
# Runs the app: in a window when a display is there, otherwise offscreen with PNGs under out/
# of the intro, the main menu and the home scene.
set -euo pipefail
bin="$1"; shift
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
mkdir -p out
echo "No display found: running offscreen; screenshots go to out/ (intro.png, menu.png, home.png)."
# The intro plays for 3.5 s, the menu shows for 10 s, the home scene is in view about 17 s in.
exec "$bin" --headless --autoplay --seconds 21 \
  --screenshot-at 2:out/intro.png --screenshot-at 8:out/menu.png --screenshot-at 20:out/home.png "$@"

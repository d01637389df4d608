#!/usr/bin/env bash
# `make web`: the libraries (built once, scripts/web/build-libs.sh), the app built to WebAssembly
# and the site folder a server hands out as it is: WEB_BUILD/site.
#   scripts/web/build.sh WEB_BUILD NATIVE_BUILD      (the native build makes the icons)
# Prints how long the app's build took, in wall and CPU time.
set -euo pipefail
cd "$(dirname "$0")/../.."
web=${1:-build-web}
native=${2:-build}
jobs=${JOBS:-$(nproc)}
# emscripten's JS tools need Debian's node modules, which a Node.js from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

bash scripts/web/install-deps.sh
JOBS=$jobs bash scripts/web/build-libs.sh "$web/libs"

start=$SECONDS
cpu_before=$(awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat)
if [ ! -e "$web/app/build.ninja" ]; then
  emcmake cmake -S . -B "$web/app" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGROVE_WEB_LIBS="$PWD/$web/libs" > /dev/null
fi
cmake --build "$web/app" -j "$jobs"
cmake --build "$native" -j "$jobs" --target make_web_icon > /dev/null

# The site: the page, the program, its data, the manifest, the icons and the service worker
# with the list of them all.
site="$web/site"
rm -rf "$site.new"
mkdir -p "$site.new"
cp "$web/app/grove.html" "$site.new/index.html"
cp "$web/app/grove.js" "$web/app/grove.wasm" "$web/app/grove.data" platform/web/manifest.webmanifest "$site.new/"
"$native/make_web_icon" platform/web/icon.svg "$site.new" 192 512
files=$(cd "$site.new" && ls | sort)
version=$(cd "$site.new" && cat $files | sha256sum | cut -c1-16)
list=$(printf '"./"'; for f in $files; do printf ', "%s"' "$f"; done)
sed -e "s/__GROVE_VERSION__/$version/" -e "s|__GROVE_FILES__|[$list]|" platform/web/sw.js > "$site.new/sw.js"
rm -rf "$site"
mv "$site.new" "$site"
cpu_after=$(awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat)
ticks=$(getconf CLK_TCK)
echo "web: the app's build took $((SECONDS - start)) s ($(((cpu_after - cpu_before) / ticks)) s of CPU); the site is $site ($(du -sh "$site" | cut -f1))"

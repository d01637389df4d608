#!/usr/bin/env bash
# Builds, for the web, the libraries Debian ships only for the host: SDL2, SDL2_image (its own PNG
# reader, no libpng), Box2D, libogg, libvorbis, pixman and cairo (for the shape sprites), each from
# Debian's own source package (scripts/web/fetch-sources.sh), with emscripten.
#   scripts/web/build-libs.sh DIR
# Installs into DIR/prefix; a library built once (DIR/stamps/NAME) is not built again, so a second
# `make web` reuses them. Prints how long each took.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

dir=${1:?usage: build-libs.sh DIR}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
prefix="$dir/prefix"
stamps="$dir/stamps"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$stamps"
jobs=${JOBS:-$(nproc)}

"$here/fetch-sources.sh" "$dir" libsdl2 libsdl2-image box2d libogg libvorbis pixman cairo
src() { echo "$dir/src/$(cat "$dir/src/$1.unpacked")"; }

# emscripten's JS tools need Debian's node modules (node-acorn), which a Node.js from elsewhere
# does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Only the libraries built here are seen: none of the host's.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
flags="-O2"
# Programs are linked only by the configure checks, where an optimised link (emcc then runs its
# JS and wasm optimisers) takes most of each check's time.
link_flags="-O0"

cmake_lib() {  # name source-dir cmake-options...
  local name=$1 source=$2
  shift 2
  emcmake cmake -S "$source" -B "$dir/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$link_flags" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$dir/build/$name.log" 2>&1
  cmake --build "$dir/build/$name" -j "$jobs" >> "$dir/build/$name.log" 2>&1
  cmake --install "$dir/build/$name" >> "$dir/build/$name.log" 2>&1
}

configure_lib() {  # name source-dir folder-to-build configure-options...
  local name=$1 source=$2 part=$3
  shift 3
  rm -rf "$dir/build/$name"
  mkdir -p "$dir/build/$name"
  (
    cd "$dir/build/$name"
    # configure's checks each compile with emcc: their answers are kept for the next build.
    # The host named is a 32-bit one that the older config.sub scripts know: it only says "cross"
    # (and no x86 flags follow from it).
    CFLAGS="$flags" LDFLAGS="$link_flags" emconfigure "$source/configure" --prefix="$prefix" --host=arm-unknown-linux-gnueabi \
      --disable-shared --enable-static \
      --cache-file="$dir/build/$name.cache" "$@" &&
      emmake make -C "$part" -j "$jobs" && emmake make -C "$part" install &&
      { [ "$part" = . ] || emmake make install-pkgconfigDATA || true; }
  ) > "$dir/build/$name.log" 2>&1 || {
    # A failed configure's answers are not kept.
    rm -f "$dir/build/$name.cache"
    return 1
  }
}

build() {  # name function args...
  local name=$1
  shift
  [ -e "$stamps/$name" ] && return 0
  mkdir -p "$dir/build"
  local start=$SECONDS
  echo "web: building $name for the web"
  if ! "$@"; then
    echo "web: building $name failed; the end of its log ($dir/build/$name.log):" >&2
    tail -n 30 "$dir/build/$name.log" >&2
    exit 1
  fi
  touch "$stamps/$name"
  echo "web: $name took $((SECONDS - start)) s"
}

build sdl2 cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build sdl2_image cmake_lib sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_JPG=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build box2d cmake_lib box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF
# Their CMake files size the integer types by a check that cannot read a WebAssembly object.
build ogg configure_lib ogg "$(src libogg)" .
build vorbis configure_lib vorbis "$(src libvorbis)" . --with-ogg="$prefix" --disable-oggtest --disable-docs \
  --disable-examples
# Only the library: its tests link with threads.
build pixman configure_lib pixman "$(src pixman)" pixman --disable-gtk --disable-libpng --disable-openmp \
  --disable-arm-simd --disable-arm-neon --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx \
  --disable-timers
# cairo 1.16 hands some two-argument line functions to its curve code, which calls them with three;
# WebAssembly checks the type of every call through a pointer and stops there. Each such function
# gets a three-argument wrapper for that use (written into the unpacked source, once).
spline_points() {  # file function...
  local file=$1
  shift
  grep -q "grove: three-argument wrappers" "$file" && return 0
  local decls="" defs=""
  for f in "$@"; do
    decls+="static cairo_status_t ${f}_spline_point (void *, const cairo_point_t *, const cairo_slope_t *);"$'\n'
    defs+="static cairo_status_t ${f}_spline_point (void *c, const cairo_point_t *p, const cairo_slope_t *t)"
    defs+=$'\n'"{ (void) t; return ${f} (c, p); }"$'\n'
    perl -0pi -e "s/\\(cairo_spline_add_point_func_t\\)\\s*${f}\\b/${f}_spline_point/g" "$file"
  done
  perl -0pi -e 's/(.*#include[^\n]*\n)/$1\n\/* grove: three-argument wrappers *\/\n'"${decls//$'\n'/\\n}"'/s' "$file"
  printf '\n%s' "$defs" >> "$file"
}
cairo_src=$(src cairo)/src
spline_points "$cairo_src/cairo-path-fill.c" _cairo_filler_line_to
spline_points "$cairo_src/cairo-path-in-fill.c" _cairo_in_fill_line_to
spline_points "$cairo_src/cairo-path-stroke.c" _cairo_stroker_line_to_dashed _cairo_stroker_line_to
spline_points "$cairo_src/cairo-path-stroke-traps.c" line_to_dashed

# One thread: no locks (cairo has no other way to say so than this define).
flags="$flags -DCAIRO_NO_MUTEX=1" build cairo configure_lib cairo "$(src cairo)" src --enable-png=no --enable-ft=no --enable-fc=no --enable-ps=no \
  --enable-pdf=no --enable-svg=no --enable-script=no --enable-xml=no --enable-interpreter=no \
  --enable-trace=no --enable-pthread=no --enable-gobject=no --enable-xlib=no --enable-xcb=no \
  --enable-xlib-xrender=no --enable-egl=no --enable-glx=no --enable-test-surfaces=no \
  --enable-symbol-lookup=no --disable-valgrind --disable-gtk-doc ax_cv_c_float_words_bigendian=no

# nlohmann-json is headers only: the host's Debian package serves as it is.
if [ ! -e "$prefix/include/nlohmann/json.hpp" ]; then
  cp -r /usr/include/nlohmann "$prefix/include/"
fi

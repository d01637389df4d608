# The browser build (emcmake cmake ... -DGROVE_WEB_LIBS=DIR; `make web` runs it): the same engine and
# game built to WebAssembly over the libraries of scripts/web/build-libs.sh, installed in DIR/prefix.
# The page, its manifest, service worker and icons are copied beside the program.
set(GROVE_WEB_LIBS "" CACHE PATH "Folder of the libraries built for the web (scripts/web/build-libs.sh)")
if(NOT GROVE_WEB_LIBS)
  message(FATAL_ERROR "the web build needs -DGROVE_WEB_LIBS=DIR (make web builds them there)")
endif()
set(WEB_PREFIX ${GROVE_WEB_LIBS}/prefix)
set(WEB_DIR ${CMAKE_SOURCE_DIR}/platform/web)

# compat/coroutine names this library's std::experimental coroutine types in std; the compiler
# still says the experimental ones are going (they are, in later emscriptens, for <coroutine>).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The routines hand over from one coroutine to the next by symmetric transfer, which WebAssembly
# does with tail calls (Chrome and Edge 112, Firefox 121, Safari 18.2 and later have them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Parser faults are caught where the data is read: exceptions stay on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(grove_web_libs INTERFACE)
# What this emscripten's C++ library lacks of C++20 (compat/).
target_include_directories(grove_web_libs SYSTEM BEFORE INTERFACE ${WEB_DIR}/compat)
target_include_directories(grove_web_libs SYSTEM INTERFACE
  ${WEB_PREFIX}/include ${WEB_PREFIX}/include/SDL2 ${WEB_PREFIX}/include/cairo ${WEB_PREFIX}/include/pixman-1)
target_link_libraries(grove_web_libs INTERFACE
  ${WEB_PREFIX}/lib/libSDL2_image.a ${WEB_PREFIX}/lib/libSDL2.a ${WEB_PREFIX}/lib/libbox2d.a
  ${WEB_PREFIX}/lib/libvorbisfile.a ${WEB_PREFIX}/lib/libvorbis.a ${WEB_PREFIX}/lib/libogg.a
  ${WEB_PREFIX}/lib/libcairo.a ${WEB_PREFIX}/lib/libpixman-1.a)

# The engine as on the desktop, but for the SVG drawer: the browser's own (platform/web/).
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
list(REMOVE_ITEM ENGINE_SOURCES ${CMAKE_SOURCE_DIR}/engine/render/SvgRasterizerRsvg.cpp)
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${WEB_DIR}/*.cpp)
add_library(grove_engine STATIC ${ENGINE_SOURCES} ${WEB_SOURCES})
target_include_directories(grove_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(grove_engine PUBLIC grove_web_libs)
target_compile_definitions(grove_engine PUBLIC GROVE_CONTENT_DIR="/content")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp)
add_library(grove_game STATIC ${GAME_SOURCES})
target_link_libraries(grove_game PUBLIC grove_engine)

add_executable(grove apps/grove/main.cpp)
target_link_libraries(grove PRIVATE grove_game)
set_target_properties(grove PROPERTIES SUFFIX ".html")
set(WEB_LINK_DEPENDS ${WEB_DIR}/grove_library.js ${WEB_DIR}/pre.js ${WEB_DIR}/shell.html)
target_link_options(grove PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -lidbfs.js
  --js-library ${WEB_DIR}/grove_library.js --pre-js ${WEB_DIR}/pre.js --shell-file ${WEB_DIR}/shell.html
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
set_target_properties(grove PROPERTIES LINK_DEPENDS "${WEB_LINK_DEPENDS}")

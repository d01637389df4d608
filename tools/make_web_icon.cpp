// make_web_icon: the web app's home-screen icons, drawn from an SVG by the same rasteriser as the
// art (the repository carries the SVG, not the PNGs).
//
//   make_web_icon IN.svg OUT_DIR SIZE...       writes OUT_DIR/icon-SIZE.png for each size
//
// Exit code 1 when the picture cannot be read or a PNG cannot be written.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SvgRasterizer.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_web_icon IN.svg OUT_DIR SIZE...\n");
        return 2;
    }
    engine::Log log;
    engine::SvgRasterizer svg(std::string(argv[1]), log);
    if (!svg.ok()) return 1;
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 4096) {
            std::fprintf(stderr, "make_web_icon: \"%s\" is not a size from 1 to 4096\n", argv[i]);
            return 2;
        }
        const std::string out = std::string(argv[2]) + "/icon-" + std::to_string(size) + ".png";
        if (!engine::SavePng(svg.Rasterize(size, size), out, log)) return 1;
    }
    return 0;
}

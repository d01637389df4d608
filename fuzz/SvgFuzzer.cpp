// SVG pictures, parsed and rasterised at a small size.
#include <string>

#include "FuzzSupport.h"
#include "engine/render/SvgRasterizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SvgRasterizer svg(fuzz_support::Text(data, size), "Fuzz/Picture", fuzz_support::QuietLog());
    (void)svg.RootAttribute("data-pivot");
    (void)svg.Rasterize(48, 32);
    return 0;
}

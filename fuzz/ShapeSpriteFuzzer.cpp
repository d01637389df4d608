// Shape sprites declared in JSON, parsed and rasterised at a small size.
#include "FuzzSupport.h"
#include "engine/render/ShapeSprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto sprite =
        engine::ShapeSprite::Parse(fuzz_support::Text(data, size), "Fuzz/Shape", fuzz_support::QuietLog());
    (void)sprite.Rasterize(48, 32);
    return 0;
}

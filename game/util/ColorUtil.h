// Colour conversions.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace game {

class ColorUtil {
public:
    ColorUtil() = delete;

    // 0xRRGGBB (bits 16-23 red, 8-15 green, 0-7 blue) with the given alpha: 4605510 -> (70, 70, 70).
    static engine::Color32 RGBHexToColor(int hexVal, uint8_t alpha);
};

}  // namespace game

/*
 * Unpacks colour bytes by shift and mask: 0xFF8000 gives (255, 128, 0), and bits above 23 are
 * dropped.
 */
#include "game/util/ColorUtil.h"

namespace game {

engine::Color32 ColorUtil::RGBHexToColor(int hexVal, uint8_t alpha) {
    const auto bits = static_cast<uint32_t>(hexVal);
    return {static_cast<uint8_t>((bits >> 16) & 0xff), static_cast<uint8_t>((bits >> 8) & 0xff),
            static_cast<uint8_t>(bits & 0xff), alpha};
}

}  // namespace game

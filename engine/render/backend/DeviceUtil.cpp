/*
 * Fits pictures to a device's side limit: images are resampled into a smaller copy, while
 * oversized targets are refused with a logged error.
 */
#include "engine/render/backend/DeviceUtil.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Image ShrunkToFit(const Image& image, int maxSide) {
    const double shrink = static_cast<double>(maxSide) / std::max(image.width(), image.height());
    // At least 1, since a thin side can truncate to 0: 8192x2 at 2048 gives 2048x1.
    const int w = std::clamp(static_cast<int>(image.width() * shrink), 1, maxSide);
    const int h = std::clamp(static_cast<int>(image.height() * shrink), 1, maxSide);
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        // Nearest source row under this row's centre: halving 8 rows, y = 1 reads row 3.
        const Color32* src =
            image.Row(std::min(image.height() - 1, static_cast<int>((y + 0.5) / h * image.height())));
        Color32* dst = out.Row(y);
        for (int x = 0; x < w; ++x)
            dst[x] = src[std::min(image.width() - 1, static_cast<int>((x + 0.5) / w * image.width()))];
    }
    return out;
}

bool TargetFits(Log& log, std::string_view key, int width, int height, int maxSide) {
    if (width <= maxSide && height <= maxSide) return true;
    log.Error(Format("Cannot create target '", key, "' (", width, "x", height, "): at most ", maxSide,
                     " pixels a side"));
    return false;
}

}  // namespace engine

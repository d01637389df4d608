// The four corners of the jigsaw's picture, shared by the pieces and their places in the frame.
#pragma once

#include <cstdint>

namespace game {

enum class JigsawPiece : int32_t { TOP_LEFT = 0, TOP_RIGHT = 1, BOTTOM_LEFT = 2, BOTTOM_RIGHT = 3 };

// "TOP_LEFT", for log lines.
const char* JigsawPieceName(JigsawPiece piece);

}  // namespace game

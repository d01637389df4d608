// Told when a piece snaps into its place in the jigsaw's frame.
#pragma once

namespace game {

class JigsawPlaceholder;
class JigsawActivePart;

class IJIgsawPlaceholderListener {
public:
    virtual ~IJIgsawPlaceholderListener() = default;
    virtual void OnPieceAttached(JigsawPlaceholder& placeholder, JigsawActivePart& piece) = 0;
};

}  // namespace game

// The tree friend's four-piece jigsaw: sets up its pieces and frame, shows the picture of its
// season on the pieces (under "Puzzles/") and tells its listener once every corner is in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/activities/IJIgsawPlaceholderListener.h"
#include "game/activities/IJigsawGameListener.h"
#include "game/activities/JigsawPiece.h"
#include "game/world/WorldSeason.h"

namespace game {

class JigsawActivePart;

class JigsawGame : public engine::Component, public IJIgsawPlaceholderListener {
public:
    // Numbered as Season.
    enum class Type : int32_t { SPRING = 0, SUMMER = 1, FALL = 2, WINTER = 3 };

    bool randomRotation = true;
    // Deals the pieces' starting places out among them at random.
    bool shufflePositions = true;
    Type jigsawType = Type::SPRING;
    engine::Ref<IJigsawGameListener> listener;
    std::vector<JigsawPiece> piecesInPlaceholders;
    std::vector<JigsawPiece> piecesAttached;

    // Also shows the new season's picture on the pieces, so they never keep another season's
    // picture whichever of the controller and the game starts first.
    void SetJigsawTypeFromWorldSeason(Season worldSeason);
    void SetupPlaceholders();
    void SetupActiveParts();
    void SetSpritesIfNeeded();
    void OnPieceAttached(JigsawPlaceholder& placeholder, JigsawActivePart& piece) override;
    // Tells the listener, if any, that the jigsaw is solved.
    void ReportCompleted();

    // "Puzzles/Winter/BottomRight" for a winter jigsaw's bottom-right corner.
    static std::string SpritePath(Type type, JigsawPiece piece);

    void OnStart() override;

private:
    std::vector<engine::Ref<JigsawActivePart>> parts_;
};

}  // namespace game

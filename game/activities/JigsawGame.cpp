#include "game/activities/JigsawGame.h"

namespace game {

void JigsawGame::ReportCompleted() {
    if (auto* l = listener.get()) l->OnGameCompleted(*this);
}

}  // namespace game

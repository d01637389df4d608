/*
 * Spawns one round's row of fireflies, makes itself their listener and tells its own listener when
 * a tap leaves the round over. The list of fireflies is refilled by each StartRoundNumber and is
 * what every tap is judged against.
 */
#include "game/activities/RoosterFireflyGame.h"

#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/activities/IRoosterFireflyGameListener.h"
#include "game/activities/RoosterGameFirefly.h"
#include "game/activities/RoosterRound.h"
#include "game/characters/SineMovement.h"

namespace game {

void RoosterFireflyGame::StartRoundNumber(int round) {
    currentRound = round;
    fireflies.clear();
    // Valid rounds are 0 to 3 with the default four counts; any other leaves the list empty and
    // spawns nothing.
    if (round < 0 || round >= static_cast<int>(firefliesPerRound.size())) {
        world().log().Error("RoosterFireflyGame on \"" + object().path() + "\": no round " + std::to_string(round));
        return;
    }
    const int n = firefliesPerRound[static_cast<size_t>(round)];
    engine::Camera* camera = engine::Camera::main(world());
    const float x0 = camera ? camera->ViewportToWorldPoint({0.9f, 0.5f, 0}).x : 0;
    for (int i = 0; i < n; ++i) {
        engine::Object* o = world().Instantiate(fireflyTemplate, fireflyContainer.get());
        auto* firefly = o ? o->GetComponent<RoosterGameFirefly>() : nullptr;
        if (!firefly) {
            world().log().Error("RoosterFireflyGame on \"" + object().path() +
                                "\": the firefly template has no RoosterGameFirefly");
            return;
        }
        // A round of three stands at x0, x0 + 3.5 and x0 + 7, so the row runs off to the right.
        // Their phases are 0, 1/3 and 2/3; without the float casts the division would give 0 for
        // all.
        o->SetPosition({x0 + SPACING_X * static_cast<float>(i), SPAWN_Y, 0});
        if (auto* sine = o->GetComponent<SineMovement>()) sine->initialPhase = static_cast<float>(i) / static_cast<float>(n);
        firefly->listener = this;
        fireflies.emplace_back(firefly);
    }
}

void RoosterFireflyGame::OnTapped(RoosterGameFirefly&) {
    if (RoosterRound::IsOver(fireflies))
        if (auto* l = listener.get()) l->OnCompleted(*this, currentRound);
}

}  // namespace game

// One constellation: its slots joined in order by lines that turn white when both ends hold a
// star; when all are white the stars burst one by one and the constellation reports completion.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "game/activities/IStarSlotListener.h"

namespace engine {
class LineRenderer;
}

namespace game {

class StarSlotScript;

class StarConstellationScript : public engine::Component, public IStarSlotListener {
public:
    static constexpr float BURST_INTERVAL_SECONDS = 0.5f;

    struct ConnectedLine {
        engine::Ref<StarSlotScript> start;
        engine::Ref<StarSlotScript> end;
        engine::Ref<engine::LineRenderer> line;
    };

    engine::Template lineTemplate;
    std::vector<engine::Ref<StarSlotScript>> starSlots;
    std::vector<engine::Ref<engine::LineRenderer>> lineRenderers;
    std::function<void()> completionListener;
    bool isCompleted = false;
    std::vector<ConnectedLine> connections;

    void OnStart() override;
    void Update() override;

    void UpdateConnectedLines();
    void CheckIfCompleted();
    void HandleCompletion();

    void OnDetached(StarSlotScript&) override { UpdateConnectedLines(); }
    void OnReadyToBeAttached(StarSlotScript&) override { UpdateConnectedLines(); }
    void OnAttached(StarSlotScript&) override { UpdateConnectedLines(); }

private:
    int burstCount_ = 0;
};

}  // namespace game

/*
 * Builds a chain of lines between the star slots and watches it fill. OnStart sorts the slots,
 * registers as their listener and stores each neighbouring pair with its line in connections;
 * Update keeps the line ends on the slots. Slot events recolour the lines through
 * UpdateConnectedLines, which then calls CheckIfCompleted. Once the whole chain is lit,
 * HandleCompletion bursts the slots on a timer and calls completionListener.
 */
#include "game/activities/StarConstellationScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/render/LineRenderer.h"
#include "engine/world/World.h"
#include "game/activities/StarSlotScript.h"
#include "game/util/TimeUtil.h"

namespace game {

void StarConstellationScript::OnStart() {
    std::vector<StarSlotScript*> slots = object().GetComponentsInChildren<StarSlotScript>(true);
    // A stable sort keeps slots with the same orderNumber in the order they were found.
    std::stable_sort(slots.begin(), slots.end(),
                     [](const StarSlotScript* a, const StarSlotScript* b) { return a->orderNumber < b->orderNumber; });
    starSlots.clear();
    for (StarSlotScript* slot : slots) {
        slot->listener = this;
        starSlots.emplace_back(slot);
    }
    // An open chain: the last slot is not joined back to the first.
    for (size_t i = 0; i + 1 < slots.size(); ++i) {
        // Four slots give three lines. The loop compares i + 1 with the size because size() - 1
        // would wrap around on an empty list.
        engine::Object* lineObject = lineTemplate.valid() ? world().Instantiate(lineTemplate, &object()) : nullptr;
        auto* line = lineObject ? lineObject->GetComponentInChildren<engine::LineRenderer>(true) : nullptr;
        if (!line) {
            world().log().Error("StarConstellationScript on \"" + object().path() +
                                "\": the line template has no LineRenderer");
            break;
        }
        lineObject->SetLocalPosition({0, 0, 0});
        line->SetPositionCount(2);
        line->startColor = line->endColor = engine::Color{0, 0, 0, 1};  // dark until both ends hold stars
        lineRenderers.emplace_back(line);
        connections.push_back({slots[i], slots[i + 1], line});
    }
}

void StarConstellationScript::Update() {
    for (const ConnectedLine& c : connections) {
        auto* line = c.line.get();
        auto* a = c.start.get();
        auto* b = c.end.get();
        if (!line || !a || !b) continue;
        line->SetPosition(0, a->object().position());
        line->SetPosition(1, b->object().position());
    }
}

void StarConstellationScript::UpdateConnectedLines() {
    if (isCompleted) return;
    for (const ConnectedLine& c : connections) {
        auto* line = c.line.get();
        if (!line) continue;
        const bool lit = c.start && c.end && c.start->IsAttached() && c.end->IsAttached();
        const engine::Color color = lit ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
        line->startColor = color;
        line->endColor = color;
    }
    CheckIfCompleted();
}

void StarConstellationScript::CheckIfCompleted() {
    bool complete = true;
    for (const ConnectedLine& c : connections)
        if (!c.start || !c.end || !c.start->IsAttached() || !c.end->IsAttached()) complete = false;
    // Set before the bursts start, so a slot event during them returns early from
    // UpdateConnectedLines and cannot start a second run.
    isCompleted = complete;
    if (!complete) return;
    if (auto* chime = GetComponent<engine::AudioSource>()) chime->Play();
    HandleCompletion();
}

void StarConstellationScript::HandleCompletion() {
    burstCount_ = 0;
    TimeUtil::Repeat(
        *this, BURST_INTERVAL_SECONDS,
        [this] {
            // With three slots the first two calls return true to keep the timer going; the third
            // bursts slot 2, calls the listener and returns false to end it. A slot that is gone
            // still uses up its turn.
            const int n = static_cast<int>(starSlots.size());
            if (burstCount_ < n) {
                if (auto* slot = starSlots[static_cast<size_t>(burstCount_)].get()) slot->Explode();
                ++burstCount_;
            }
            if (burstCount_ < n) return true;
            // The next level starts with the last burst.
            if (auto done = std::move(completionListener)) {
                // The listener can destroy this very constellation, as StarConstellationGame's
                // does through StartLevel, so it is moved into a local first and no member is
                // touched after the call.
                completionListener = nullptr;
                done();
            }
            return false;
        },
        false);
}

}  // namespace game

// The rule both games of the rooster's evening end a round by: the round is over when every one
// spawned for it (firefly or star) has been tapped or is gone (a tapped one is gone 2 s after).
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class RoosterRound {
public:
    RoosterRound() = delete;

    template <class T>
    static bool IsOver(const std::vector<engine::Ref<T>>& spawned) {
        return std::all_of(spawned.begin(), spawned.end(),
                           [](const engine::Ref<T>& one) { return !one || one->IsTapped; });
    }
};

}  // namespace game

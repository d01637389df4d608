// Holds back the reading of clips on the clip cache's worker until the test opens the gate, and
// opens it when it goes, so no worker is left waiting after a failed check.
#pragma once

#include <future>
#include <string>

#include "engine/audio/AudioClipCache.h"

namespace testing_support {

class ClipGate {
public:
    explicit ClipGate(engine::AudioClipCache& cache) {
        cache.SetPrefetchHook([gate = gate_](const std::string&) { gate.wait(); });
    }
    ~ClipGate() { Open(); }
    ClipGate(const ClipGate&) = delete;
    ClipGate& operator=(const ClipGate&) = delete;

    void Open() {
        if (!open_) promise_.set_value();
        open_ = true;
    }

private:
    std::promise<void> promise_;
    std::shared_future<void> gate_ = promise_.get_future().share();
    bool open_ = false;
};

}  // namespace testing_support

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSystem::~AudioSystem() = default;
void AudioSystem::Advance(float) {}

}  // namespace engine

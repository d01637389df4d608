/*
 * Chains AudioSource's five data fields and its Play, PlayDelayed and Stop methods onto one
 * registry entry, under the name "AudioSource"; IsPlaying, time and SetTime are not registered
 * here.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioSource>("AudioSource")
        .Field(FIELD(AudioSource, clip))
        .Field(FIELD(AudioSource, volume))
        .Field(FIELD(AudioSource, pitch))
        .Field(FIELD(AudioSource, loop))
        .Field(FIELD(AudioSource, playOnAwake))
        .Method("Play", &AudioSource::Play)
        .Method("PlayDelayed", &AudioSource::PlayDelayed)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine

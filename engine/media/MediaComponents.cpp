/*
 * Binds VideoPlayer to the registry under its own name, with the clip, start, event and sorting
 * fields and Play and Stop; its clock, length and playing state are not bound.
 */
#include "engine/media/MediaComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/media/VideoPlayer.h"

namespace engine {
void RegisterMediaComponents(ComponentRegistry& registry) {
    registry.Add<VideoPlayer>("VideoPlayer")
        .Field(FIELD(VideoPlayer, clip))
        .Field(FIELD(VideoPlayer, playOnStart))
        .Field(FIELD(VideoPlayer, onEnd))
        .Field(FIELD(VideoPlayer, onError))
        .Field(FIELD(VideoPlayer, sortingLayerName))
        .Field(FIELD(VideoPlayer, sortingOrder))
        .Method("Play", &VideoPlayer::Play)
        .Method("Stop", &VideoPlayer::Stop);
}
}  // namespace engine

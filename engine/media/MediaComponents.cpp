/*
 * Ties the names used in scene data to the members of VideoPlayer, so a component entry can set
 * its fields by name. Changing a string here breaks the scene files that use it.
 */
#include "engine/media/MediaComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/media/VideoPlayer.h"

namespace engine {
void RegisterMediaComponents(ComponentRegistry& registry) {
    registry.Add<VideoPlayer>("VideoPlayer")
        .Field("clip", &VideoPlayer::clip)
        .Field("playOnStart", &VideoPlayer::playOnStart)
        .Field("onEnd", &VideoPlayer::onEnd)
        .Field("onError", &VideoPlayer::onError)
        .Field("sortingLayerName", &VideoPlayer::sortingLayerName)
        .Field("sortingOrder", &VideoPlayer::sortingOrder)
        .Method("Play", &VideoPlayer::Play)
        .Method("Stop", &VideoPlayer::Stop);
}
}  // namespace engine

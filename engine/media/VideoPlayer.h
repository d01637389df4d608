// The video player: plays a clip over the whole screen and tells its listeners when the clip has
// ended or could not be played. Clips are title animations described in data (VideoClip.h).
//
// Use (as the start scene's intro does):
//
//   auto* player = object.GetComponent<VideoPlayer>();
//   player->clip = "Intro/IntroTitle";                 // content/resources/Intro/IntroTitle.json
//   player->onEnd.AddListener([this] { ... });         // once, when the clip has played to its end
//   player->onError.AddListener([this](const std::string& message) { ... });
//   player->Play();
//
// A missing or broken clip sends onError inside Play() (so add listeners first) with a message
// naming the file and the place, and logs it as an "ERROR: " line; onEnd is then never sent.
// The clip runs on unscaled time from Play(); onEnd is sent from the player's Update in the frame
// its duration is reached (isPlaying() is already false in the listeners). After the end the last
// frame stays on screen until Stop() or until the player goes with its scene.
//
// The player draws in the world's frame like any renderer (by default on the sorting layer "UI",
// order 1000, so above the scene's art and below canvases), filling the screen whatever the camera
// shows.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/media/VideoClip.h"
#include "engine/render/Renderer.h"

namespace engine {

class VideoPlayer : public Renderer {
public:
    std::string clip;          // resource path of the clip, "Intro/IntroTitle"
    bool playOnStart = false;  // Play() at start, for scenes that need no code
    Event<> onEnd;
    Event<std::string> onError;

    VideoPlayer() {
        sortingLayerName = "UI";
        sortingOrder = 1000;
    }

    // Starts the clip from its beginning (again, when it is playing).
    void Play();
    // Stops and clears the screen; sends no notice.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip; its length once loaded, else 0.
    double time() const { return time_; }
    float length() const { return loaded_ ? loaded_->duration : 0.0f; }
    const VideoClip* loadedClip() const { return loaded_.get(); }

    void OnStart() override;
    void Update() override;
    Bounds bounds() const override;
    // Draws the current frame of the clip over the whole output (nothing when stopped).
    void Draw(RenderDevice& device) override;

private:
    void Fail(const std::string& message);

    std::shared_ptr<const VideoClip> loaded_;
    std::string loadedPath_;
    double time_ = 0;
    bool playing_ = false;
    bool showing_ = false;
};

}  // namespace engine

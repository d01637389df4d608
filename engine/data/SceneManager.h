// Scenes by name: loaded now (the start scene) or in the background with activation held.
// A background load reads and parses its file on a worker lane (Lane.h) (progress 0 -> 0.9); once
// activation is allowed, the next frame's activation step replaces the scene (all objects but
// those marked to survive scene loads) and builds the new one on the main thread (progress 1).
// Loads activate in the order they were started.
//
// With SetFixedLoadFrames(n) (headless runs) a background load is read after exactly n frames,
// however fast the machine: the activation step of the n-th frame after the start waits for the
// worker if it is not done. The same script then sees the same frames on any machine.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lane.h"

namespace engine {

class ObjectWorld;
class Object;
class JsonDocument;
struct Template;

class SceneLoadOperation {
public:
    ~SceneLoadOperation();
    const std::string& sceneName() const { return sceneName_; }
    // 0 to 0.9 while reading, 0.9 when read and waiting for activation, 1 once active.
    float progress() const { return done_ ? 1.0f : (read() ? 0.9f : 0.0f); }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    // Read as the main thread may see it: at once in real time, at its frame when fixed.
    bool read() const { return readyFrame_ < 0 ? parsed_.load() : seenRead_; }
    std::string sceneName_;
    Lane worker_;
    std::atomic<bool> parsed_{false};
    int64_t readyFrame_ = -1;  // fixed loads: the frame whose activation step reads it
    bool seenRead_ = false;
    std::shared_ptr<const JsonDocument> doc_;
    std::string error_;
    std::vector<std::function<void()>> finishes_;  // from the preparers, run before the build
    bool done_ = false;
};

class SceneManager {
public:
    explicit SceneManager(ObjectWorld& world) : world_(world) {}
    ~SceneManager();

    // Starts a background load; nullptr (with "ERROR: ") when the scene is not part of the build.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& sceneName);
    // Replaces the scene now. False (with "ERROR: ") when the scene is missing or broken.
    bool LoadScene(const std::string& sceneName);
    const std::string& activeSceneName() const { return activeScene_; }

    Object* Instantiate(const Template& t, Object* parent);

    // Frame step: activates the loads that are read and allowed, in order.
    void ProcessActivations();
    // Waits for and drops every background load (the World's end).
    void CancelAll();
    // Told after a scene has been built and activated.
    void AddActivatedListener(std::function<void(const std::string&)> fn) { listeners_.push_back(std::move(fn)); }
    size_t pendingLoads() const { return pending_.size(); }
    // Work for the loader thread once a scene file is parsed (the pictures it shows, rasterised
    // ahead). The preparer is asked on the main thread as the load starts and gives the work
    // (called on the loader thread with the parsed scene); what the work gives back runs on the
    // main thread just before the scene is built. Loads without a thread (LoadScene) skip it.
    using PrepareWork = std::function<std::function<void()>(const JsonDocument& scene)>;
    void AddPreparer(std::function<PrepareWork()> preparer) { preparers_.push_back(std::move(preparer)); }
    // Background loads take exactly this many frames (waiting for the worker if need be); a
    // negative count (the default) takes them as they come, in real time.
    void SetFixedLoadFrames(int frames) { fixedLoadFrames_ = frames; }
    int fixedLoadFrames() const { return fixedLoadFrames_; }

private:
    bool Activate(const std::string& sceneName, const std::shared_ptr<const JsonDocument>& doc);

    ObjectWorld& world_;
    std::string activeScene_;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
    std::vector<std::function<void(const std::string&)>> listeners_;
    std::vector<std::function<PrepareWork()>> preparers_;
    int nextSceneId_ = 2;
    int fixedLoadFrames_ = -1;
};

}  // namespace engine

// Scenes by name: loaded now (the start scene) or in the background with activation held.
// A background load reads and parses its file on a worker thread (progress 0 -> 0.9); once
// activation is allowed, the next frame's activation step replaces the scene (all objects but
// those marked to survive scene loads) and builds the new one on the main thread (progress 1).
// Loads activate in the order they were started.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class World;
class Object;
class JsonDocument;
struct Template;

class SceneLoadOperation {
public:
    ~SceneLoadOperation();
    const std::string& sceneName() const { return sceneName_; }
    // 0 to 0.9 while reading, 0.9 when read and waiting for activation, 1 once active.
    float progress() const { return done_ ? 1.0f : (parsed_.load() ? 0.9f : 0.0f); }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName_;
    std::thread worker_;
    std::atomic<bool> parsed_{false};
    std::shared_ptr<const JsonDocument> doc_;
    std::string error_;
    bool done_ = false;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}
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

private:
    bool Activate(const std::string& sceneName, const std::shared_ptr<const JsonDocument>& doc);

    World& world_;
    std::string activeScene_;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
    std::vector<std::function<void(const std::string&)>> listeners_;
    int nextSceneId_ = 2;
};

}  // namespace engine

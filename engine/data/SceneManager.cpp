#include "engine/data/SceneManager.h"

#include "engine/core/World.h"
#include "engine/data/DataNode.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/Template.h"

namespace engine {

SceneLoadOperation::~SceneLoadOperation() {
    if (worker_.joinable()) worker_.join();
}

SceneManager::~SceneManager() { CancelAll(); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& sceneName) {
    if (!world_.resources().SceneInBuild(sceneName)) {
        world_.log().Error("scene \"" + sceneName + "\" is not part of the build");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = sceneName;
    auto file = world_.resources().ScenePath(sceneName);
    SceneLoadOperation* raw = op.get();
    // Only reading and parsing happen off the main thread; objects are built on activation.
    op->worker_ = std::thread([raw, file] {
        std::string error;
        raw->doc_ = JsonDocument::Load(file, &error);
        raw->error_ = error;
        raw->parsed_.store(true);
    });
    pending_.push_back(op);
    return op;
}

bool SceneManager::LoadScene(const std::string& sceneName) {
    if (!world_.resources().SceneInBuild(sceneName)) {
        world_.log().Error("scene \"" + sceneName + "\" is not part of the build");
        return false;
    }
    std::string error;
    auto doc = JsonDocument::Load(world_.resources().ScenePath(sceneName), &error);
    if (!doc) {
        world_.log().Error(error);
        return false;
    }
    return Activate(sceneName, doc);
}

bool SceneManager::Activate(const std::string& sceneName, const std::shared_ptr<const JsonDocument>& doc) {
    world_.DestroySceneObjects();
    activeScene_ = sceneName;
    world_.SetCurrentSceneId(nextSceneId_++);
    SceneBuilder builder(world_, doc->sourceName());
    world_.BeginBatch();
    builder.BuildScene(DataNode::Root(*doc));
    builder.Finish();
    world_.EndBatch();
    for (auto& l : listeners_) l(sceneName);
    return true;
}

void SceneManager::ProcessActivations() {
    // A held load that nobody holds any more can never be allowed: drop it, or it would keep
    // every later load waiting behind it.
    for (size_t i = 0; i < pending_.size();) {
        auto& op = pending_[i];
        if (!op->allowSceneActivation && op.use_count() == 1 && op->parsed_.load()) {
            if (op->worker_.joinable()) op->worker_.join();
            world_.log().Debug("Dropped the held load of \"" + op->sceneName_ +
                               "\": nothing can allow it now");
            pending_.erase(pending_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    while (!pending_.empty()) {
        auto op = pending_.front();
        if (!op->parsed_.load() || !op->allowSceneActivation) return;
        if (op->worker_.joinable()) op->worker_.join();
        pending_.erase(pending_.begin());
        if (op->doc_) {
            Activate(op->sceneName_, op->doc_);
        } else {
            // A broken scene file: the current scene stays, and the load still completes.
            world_.log().Error(op->error_);
        }
        op->done_ = true;
        op->doc_.reset();
    }
}

void SceneManager::CancelAll() {
    for (auto& op : pending_)
        if (op->worker_.joinable()) op->worker_.join();
    pending_.clear();
}

Object* SceneManager::Instantiate(const Template& t, Object* parent) {
    if (!t.valid()) {
        world_.log().Error("cannot instantiate template \"" + t.resourcePath + "\": it is missing or broken");
        return nullptr;
    }
    SceneBuilder builder(world_, t.data->sourceName());
    world_.BeginBatch();
    Object* o = builder.BuildTemplate(*t.data, t.resourcePath, parent);
    builder.Finish();
    world_.EndBatch();
    return o;
}

}  // namespace engine

/*
 * Swaps the active scene for another, either at once or through a background load, and builds
 * template instances into the running world. A background load travels from the main thread to a
 * worker that parses the file, then waits in a pending list until the per-frame activation step
 * picks it up. Both kinds of load end in the same activation, which clears the old scene's objects
 * before building the new ones. World changes and listener calls stay out of the worker, which
 * fills only its own operation.
 */
#include "engine/data/SceneManager.h"

#include "engine/core/ObjectWorld.h"
#include "engine/data/DataNode.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/Template.h"

namespace engine {

SceneLoadOperation::~SceneLoadOperation() {
    // The worker writes into this object through a raw pointer, so it must finish before the
    // members go away.
    if (worker_.joinable()) worker_.join();
}

SceneManager::~SceneManager() { CancelAll(); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& sceneName) {
    if (!world_.service<Resources>().SceneInBuild(sceneName)) {
        world_.log().Error("scene \"" + sceneName + "\" is not part of the build");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = sceneName;
    auto file = world_.service<Resources>().ScenePath(sceneName);
    // With 3 fixed frames, a load started at frame 100 is read at frame 103. Without them
    // readyFrame_ stays -1 and the parsed_ flag decides.
    if (fixedLoadFrames_ >= 0) op->readyFrame_ = world_.time().frameCount() + fixedLoadFrames_;
    // The worker gets a raw pointer because a shared one would raise the use count that
    // ProcessActivations checks to find abandoned loads.
    SceneLoadOperation* raw = op.get();
    std::vector<PrepareWork> work;
    for (auto& p : preparers_)
        if (auto w = p()) work.push_back(std::move(w));
    // Reading, parsing and the preparers' work happen off the main thread; objects are built on
    // activation.
    op->worker_ = Lane([raw, file, work = std::move(work)] {
        std::string error;
        raw->doc_ = JsonDocument::Load(file, &error);
        raw->error_ = error;
        if (raw->doc_)
            for (const auto& w : work) {
                try {
                    if (auto finish = w(*raw->doc_)) raw->finishes_.push_back(std::move(finish));
                } catch (...) {
                    // Preparing is only ahead of time: the scene builds all the same.
                }
            }
        // Stored last: once the main thread sees true, doc_, error_ and finishes_ are complete.
        raw->parsed_.store(true);
    });
    pending_.push_back(op);
    return op;
}

bool SceneManager::LoadScene(const std::string& sceneName) {
    if (!world_.service<Resources>().SceneInBuild(sceneName)) {
        world_.log().Error("scene \"" + sceneName + "\" is not part of the build");
        return false;
    }
    std::string error;
    // Parsed before anything is destroyed, so a broken file leaves the current scene standing.
    // Pending background loads are untouched and can still replace this scene later.
    auto doc = JsonDocument::Load(world_.service<Resources>().ScenePath(sceneName), &error);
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
    // References must resolve before EndBatch lets the creation steps run.
    builder.Finish();
    world_.EndBatch();
    for (auto& l : listeners_) l(sceneName);
    return true;
}

void SceneManager::ProcessActivations() {
    const int64_t frame = world_.time().frameCount();
    for (auto& op : pending_)
        if (op->readyFrame_ >= 0 && !op->seenRead_ && frame >= op->readyFrame_) {
            if (op->worker_.joinable()) op->worker_.join();
            op->seenRead_ = true;
        }
    // A held load that nobody holds any more can never be allowed: drop it, or it would keep
    // every later load waiting behind it.
    for (size_t i = 0; i < pending_.size();) {
        auto& op = pending_[i];
        // A use count of 1 means only pending_ still holds the load.
        if (!op->allowSceneActivation && op.use_count() == 1 && op->read()) {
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
        // Stopping at the first load that is not ready keeps the start order, even if later ones
        // are parsed.
        if (!op->read() || !op->allowSceneActivation) return;
        if (op->worker_.joinable()) op->worker_.join();
        // Removed before activation, so a listener that starts another load changes a consistent
        // list; the local op keeps this one alive.
        pending_.erase(pending_.begin());
        if (op->doc_) {
            for (auto& finish : op->finishes_) finish();
            op->finishes_.clear();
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
    // Finish steps of dropped loads never run.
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

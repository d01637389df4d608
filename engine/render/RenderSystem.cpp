#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

#include "engine/core/ObjectWorld.h"
#include "engine/data/DataNode.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasImage.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScenePictures.h"
#include "engine/render/SpriteMask.h"

namespace engine {

namespace {

// Pictures no scene draws are kept up to this much (the largest go first): the many small ones a
// run shows again and again stay, the backgrounds of scenes left behind go.
constexpr size_t kPictureBudgetBytes = size_t{8} << 20;

// What a frame spends at most on sending pictures of the next scene ahead of it.
constexpr double kUploadAheadMs = 3.0;

// Masks a frame can tell apart (a bit each); more than enough for a scene's icons and reveals.
constexpr size_t kMaxMasks = 64;

template <class T>
void InsertByKey(std::vector<T>& list, T item) {
    for (const T& existing : list)
        if (existing.component == item.component) return;
    auto at = std::upper_bound(list.begin(), list.end(), item,
                               [](const T& a, const T& b) { return a.key < b.key; });
    list.insert(at, item);
}

template <class T>
void EraseComponent(std::vector<T>& list, const void* component) {
    std::erase_if(list, [component](const T& e) { return e.component == component; });
}

}  // namespace

RenderSystem::RenderSystem(ObjectWorld& world)
    : world_(world), sprites_((world.service<Resources>().contentDir() / "resources").string(), world.log()) {
    sprites_.SetBudget(kPictureBudgetBytes);
    // The last scene's pictures may go as soon as it has: its objects are gone by now, and the
    // new scene's prepared pictures are the most recently used.
    world_.service<SceneManager>().AddActivatedListener([this](const std::string&) {
        ForgetUploadsAhead();
        TrimSprites();
    });
    world_.service<SceneManager>().AddPreparer([this]() -> SceneManager::PrepareWork {
        if (!preparePictures_) return {};
        const int height = device_ ? device_->height() : world_.screenHeight();
        const float frameScale = device_ ? device_->frameScale() : 1.0f;
        const bool ahead = !waitForPictures_;
        return [this, height, frameScale, ahead](const JsonDocument& scene) -> std::function<void()> {
            // The loader thread: the pictures the scene shows at 1:1, as most are drawn.
            ScenePictures pictures = ScenePictures::Find(scene, sprites_.resourcesDir());
            const float density = Density(height, pictures.cameraSize, frameScale);
            auto made = std::make_shared<std::vector<std::shared_ptr<Sprite>>>();
            for (const std::string& path : pictures.spritePaths)
                if (auto sprite = sprites_.Prepare(path, density)) {
                    if (ahead) {
                        std::lock_guard lock(aheadMutex_);
                        uploadAhead_.push_back(sprite);
                    }
                    made->push_back(std::move(sprite));
                }
            return [this, made] {
                sprites_.KeepFromNow();
                for (auto& sprite : *made) sprites_.Adopt(std::move(sprite));
            };
        };
    });
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::ReadPicturesAhead() {
    sprites_.ReadAllAhead();
}

void RenderSystem::WaitForReadAhead() {
    sprites_.WaitForReadAhead();
}

void RenderSystem::SetDevice(RenderDevice* device) {
    if (device != device_) {
        ++textureEpoch_;
        uploadedAhead_.clear();
    }
    device_ = device;
    if (device_ && device_->width() > 0 && device_->height() > 0)
        world_.SetScreenSize(device_->width(), device_->height());
}

// --- registration ------------------------------------------------------------------------------

uint64_t RenderSystem::CreationKey(const Component& c) {
    const auto& list = c.object().components();
    uint64_t index = 0;
    while (index < list.size() && list[index].get() != &c) ++index;
    return (c.object().id() << 16) | std::min<uint64_t>(index, 0xffff);
}

void RenderSystem::OnComponentAdded(Component& c) {
    if (auto* r = dynamic_cast<Renderer*>(&c))
        Register(*r);
    else if (auto* cam = dynamic_cast<Camera*>(&c))
        Register(*cam);
    else if (auto* canvas = dynamic_cast<Canvas*>(&c))
        Register(*canvas);
}

void RenderSystem::Register(Renderer& r) {
    if (r.registryIndex_ >= 0 || r.internal().destroyed) return;
    r.creationKey_ = CreationKey(r);
    r.registryIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&r);
    if (auto* mask = dynamic_cast<SpriteMask*>(&r)) {
        r.isMask_ = true;
        InsertByKey(masks_, Listed<SpriteMask>{mask, r.creationKey_});
    }
}

void RenderSystem::Register(Camera& c) {
    if (!c.internal().destroyed) InsertByKey(cameras_, Listed<Camera>{&c, CreationKey(c)});
}

void RenderSystem::Register(Canvas& c) {
    if (!c.internal().destroyed) InsertByKey(canvases_, Listed<Canvas>{&c, CreationKey(c)});
}

void RenderSystem::OnComponentRemoved(Component& c) {
    if (auto* r = dynamic_cast<Renderer*>(&c)) {
        if (r->registryIndex_ >= 0) {
            // Swap with the last: the list's own order does not matter, each frame sorts it.
            size_t at = static_cast<size_t>(r->registryIndex_);
            renderers_[at] = renderers_.back();
            renderers_[at]->registryIndex_ = static_cast<int>(at);
            renderers_.pop_back();
            r->registryIndex_ = -1;
        }
        if (r->isMask_) EraseComponent(masks_, r);
    } else if (dynamic_cast<Camera*>(&c)) {
        EraseComponent(cameras_, &c);
    } else if (dynamic_cast<Canvas*>(&c)) {
        EraseComponent(canvases_, &c);
    }
}

Camera* RenderSystem::MainCamera() const {
    for (const auto& e : cameras_) {
        Camera* c = e.component;
        if (c->isActiveAndEnabled() && !c->object().isDestroying() && c->object().CompareTag("MainCamera"))
            return c;
    }
    return nullptr;
}

// --- sprites -----------------------------------------------------------------------------------

float RenderSystem::Density(int screenHeight, float orthographicSize, float frameScale) const {
    float projectSize = world_.service<Resources>().project().cameraSize;
    if (!(projectSize > 0)) projectSize = 5;
    if (!(orthographicSize > 0)) orthographicSize = projectSize;
    // A frame drawn smaller than the screen gets its pictures at its own size: sharper than larger
    // ones shrunk as they are drawn, and a fraction of the memory and upload.
    float base = static_cast<float>(std::max(screenHeight, 1)) / (2 * projectSize) * std::clamp(frameScale, 0.25f, 1.0f);
    float ratio = projectSize / orthographicSize;
    float steps = std::round(std::log2(ratio) * 4.0f);
    return base * std::exp2(std::clamp(steps, -16.0f, 16.0f) / 4.0f);
}

float RenderSystem::pixelsPerUnit() const {
    if (drawing_) return framePixelsPerUnit_;
    int h = device_ ? device_->height() : world_.screenHeight();
    Camera* cam = MainCamera();
    return Density(h, cam ? cam->orthographicSize : 0, device_ ? device_->frameScale() : 1.0f);
}

std::shared_ptr<const Sprite> RenderSystem::LoadSprite(std::string_view path) {
    return sprites_.Load(path, pixelsPerUnit());
}

std::shared_ptr<const Sprite> RenderSystem::LoadSprite(std::string_view path, float pixelsPerUnit) {
    return sprites_.Load(path, pixelsPerUnit);
}

std::shared_ptr<const Sprite> RenderSystem::RequestSprite(std::string_view path, float pixelsPerUnit, bool& exact) {
    exact = true;
    if (waitForPictures_) return sprites_.Load(path, pixelsPerUnit);
    return sprites_.Request(path, pixelsPerUnit, exact);
}

// --- the frame ---------------------------------------------------------------------------------

void RenderSystem::BuildDrawList() {
    keyed_.clear();
    for (Renderer* r : renderers_) {
        if (r->isMask_ || !r->enabled() || r->internal().destroyed || !r->object().activeInHierarchy())
            continue;
        uint64_t layer = static_cast<uint32_t>(r->sortingLayerIndex()) ^ 0x80000000u;
        uint64_t order = static_cast<uint32_t>(r->sortingOrder) ^ 0x80000000u;
        keyed_.push_back({(layer << 32) | order, r->creationKey_, r});
    }
    std::sort(keyed_.begin(), keyed_.end(), [](const Keyed& a, const Keyed& b) {
        return a.primary != b.primary ? a.primary < b.primary : a.secondary < b.secondary;
    });
    sorted_.clear();
    for (const Keyed& k : keyed_) sorted_.push_back(k.renderer);
}

const std::vector<Renderer*>& RenderSystem::SortedRenderers() {
    BuildDrawList();
    return sorted_;
}

void RenderSystem::Draw() {
    stats_ = {};
    if (!device_) {
        for (auto& save : pendingSaves_)
            if (save.done) save.done(false);
        pendingSaves_.clear();
        return;
    }
    if (!drawEveryFrame_ && !frameRequested_ && pendingSaves_.empty()) {
        lastFrameSkipped_ = true;
        return;
    }
    frameRequested_ = false;
    if (!waitForPictures_) UploadAhead(*device_);
    DrawFrame(*device_);
    // Moved out first: a callback may ask for the next picture.
    auto saves = std::move(pendingSaves_);
    pendingSaves_.clear();
    for (auto& save : saves) {
        bool saved = device_->SavePng(save.file, world_.log());
        if (save.done) save.done(saved);
    }
}

void RenderSystem::UploadAhead(RenderDevice& device) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        std::shared_ptr<Sprite> next;
        {
            std::lock_guard lock(aheadMutex_);
            if (uploadAhead_.empty()) return;
            next = std::move(uploadAhead_.front());
            uploadAhead_.erase(uploadAhead_.begin());
        }
        if (!next->image.empty() && !device.FindTexture(next->textureKey) && sprites_.Upload(*next, device))
            uploadedAhead_.emplace_back(next->textureKey, next);
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >=
            kUploadAheadMs)
            return;
    }
}

void RenderSystem::ForgetUploadsAhead() {
    // Adopted ones are the cache's now; those whose load was dropped free their textures.
    std::erase_if(uploadedAhead_, [this](const auto& entry) {
        if (sprites_.HoldsTextureKey(entry.first)) return true;
        if (!entry.second.expired()) return false;
        if (device_)
            if (TextureId t = device_->FindTexture(entry.first)) device_->ReleaseTexture(t);
        return true;
    });
}

void RenderSystem::SaveAfterDraw(std::string file, std::function<void(bool)> done) {
    pendingSaves_.push_back({std::move(file), std::move(done)});
}

void RenderSystem::DrawIfSkipped() {
    if (device_ && lastFrameSkipped_) DrawFrame(*device_);
}

void RenderSystem::DrawFrame(RenderDevice& device) {
    lastFrameSkipped_ = false;
    ++framesDrawn_;
    const int w = device.width(), h = device.height();
    if (w > 0 && h > 0 && (w != world_.screenWidth() || h != world_.screenHeight()))
        world_.SetScreenSize(w, h);

    Camera* camera = MainCamera();
    PostProcessSettings post;
    if (camera)
        if (auto* p = camera->GetComponent<PostProcessing>(); p && p->isActiveAndEnabled())
            post = p->settings();
    device.SetPostProcess(post);

    // Without a camera the world is still drawn, from the origin at the project's camera size, so
    // a scene that lacks one shows what it has rather than nothing.
    Vec2 center = camera ? camera->object().position().xy() : Vec2{};
    float half = camera && camera->orthographicSize > 0 ? camera->orthographicSize
                                                        : world_.service<Resources>().project().cameraSize;
    framePixelsPerUnit_ = Density(h, camera ? camera->orthographicSize : 0, device.frameScale());
    drawing_ = true;

    device.BeginFrame(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    device.SetView(Affine2::OrthoView(center, half, w, h));
    DrawWorld(device);
    device.BeginOverlay();
    device.SetView(Affine2::ScreenView(h));
    DrawCanvases(device);
    drawing_ = false;
    device.EndFrame();
    // A run that draws only the frames it saves holds no frame layers between them.
    if (!drawEveryFrame_) device.ReleaseFrameLayers();

    // The first frame of a new scene holds the pictures it needs; the last one's may go, when
    // the pictures take more than their budget, and so may those prepared for it that it does not
    // show (the pictures of the other seasons, of what it shows only later).
    if (world_.currentSceneId() != drawnSceneId_) {
        sprites_.EndKeep();
        if (drawnSceneId_ >= 0) TrimSprites();
        drawnSceneId_ = world_.currentSceneId();
    }
}

void RenderSystem::TrimSprites() {
    releasedKeys_.clear();
    sprites_.Trim(releasedKeys_);
    ReleaseTextures();
}

void RenderSystem::ReleaseTextures() {
    if (!device_) return;
    for (const std::string& key : releasedKeys_)
        if (TextureId t = device_->FindTexture(key)) device_->ReleaseTexture(t);
}

void RenderSystem::ReleaseUnusedSprites() {
    releasedKeys_.clear();
    sprites_.ReleaseUnused(releasedKeys_);
    ReleaseTextures();
}

void RenderSystem::DrawRenderer(Renderer& r, RenderDevice& device) {
    // A renderer that throws is said once and skipped, so one broken component cannot stop the frame.
    try {
        r.Draw(device);
        ++stats_.renderers;
    } catch (const std::exception& e) {
        if (!r.reportedDrawError_)
            world_.log().Error(Format("Draw of a renderer on \"", r.object().path(), "\" threw: ", e.what()));
        r.reportedDrawError_ = true;
    } catch (...) {
        if (!r.reportedDrawError_)
            world_.log().Error(Format("Draw of a renderer on \"", r.object().path(), "\" threw"));
        r.reportedDrawError_ = true;
    }
}

void RenderSystem::DrawImage(CanvasImage& image, RenderDevice& device) {
    try {
        image.Draw(device);
        ++stats_.canvasImages;
    } catch (const std::exception& e) {
        if (!image.reportedDrawError_)
            world_.log().Error(
                Format("Draw of a canvas image on \"", image.object().path(), "\" threw: ", e.what()));
        image.reportedDrawError_ = true;
    } catch (...) {
        if (!image.reportedDrawError_)
            world_.log().Error(Format("Draw of a canvas image on \"", image.object().path(), "\" threw"));
        image.reportedDrawError_ = true;
    }
}

void RenderSystem::DrawWorld(RenderDevice& device) {
    BuildDrawList();

    activeMasks_.clear();
    for (const auto& e : masks_) {
        SpriteMask* m = e.component;
        if (m->sprite.empty() || !m->isActiveAndEnabled()) continue;
        if (activeMasks_.size() == kMaxMasks) {
            if (!reportedMaskLimit_)
                world_.log().Error(
                    Format("More than ", kMaxMasks, " sprite masks are active; the rest clip nothing"));
            reportedMaskLimit_ = true;
            break;
        }
        activeMasks_.push_back(m);
    }

    // Consecutive renderers clipped by the same masks the same way share one mask group; any other
    // renderer between them ends the group, so the draw order holds exactly.
    bool open = false;
    uint64_t groupMasks = 0;
    Renderer::MaskInteraction groupMode = Renderer::MaskInteraction::NONE;
    auto close = [&] {
        if (open) device.EndMask();
        open = false;
    };
    for (Renderer* r : sorted_) {
        const auto mode = r->maskInteraction;
        uint64_t covering = 0;
        if (mode != Renderer::MaskInteraction::NONE)
            for (size_t i = 0; i < activeMasks_.size(); ++i)
                if (activeMasks_[i]->Covers(*r)) covering |= uint64_t{1} << i;
        if (covering == 0) {
            close();
            // Inside no mask there is nothing to show; outside all of them is everywhere.
            if (mode != Renderer::MaskInteraction::VISIBLE_INSIDE_MASK) DrawRenderer(*r, device);
            continue;
        }
        if (!open || covering != groupMasks || mode != groupMode) {
            close();
            size_t first = static_cast<size_t>(std::countr_zero(covering));
            device.BeginMask(activeMasks_[first]->alphaCutoff);
            for (size_t i = first; i < activeMasks_.size(); ++i)
                if (covering & (uint64_t{1} << i)) activeMasks_[i]->DrawShape(device);
            device.BeginMaskedContent(mode == Renderer::MaskInteraction::VISIBLE_INSIDE_MASK
                                          ? MaskVisibility::Inside
                                          : MaskVisibility::Outside);
            open = true;
            groupMasks = covering;
            groupMode = mode;
            ++stats_.maskGroups;
        }
        DrawRenderer(*r, device);
    }
    close();
}

void RenderSystem::DrawCanvases(RenderDevice& device) {
    activeCanvases_.clear();
    for (const auto& e : canvases_)
        if (e.component->isActiveAndEnabled()) activeCanvases_.push_back(e);
    std::stable_sort(activeCanvases_.begin(), activeCanvases_.end(), [](const auto& a, const auto& b) {
        return a.component->sortingOrder < b.component->sortingOrder;
    });
    for (const auto& e : activeCanvases_) {
        Object* root = &e.component->object();
        // Depth first, a parent before its children, children in order.
        walk_.clear();
        walk_.push_back(root);
        while (!walk_.empty()) {
            Object* o = walk_.back();
            walk_.pop_back();
            if (!o->activeSelf()) continue;
            bool nested = false;
            for (const auto& c : o->components()) {
                if (c->internal().destroyed || !c->enabled()) continue;
                if (o != root && dynamic_cast<Canvas*>(c.get())) {
                    nested = true;  // drawn as a canvas of its own
                    break;
                }
            }
            if (nested) continue;
            for (const auto& c : o->components()) {
                if (c->internal().destroyed || !c->enabled()) continue;
                if (auto* image = dynamic_cast<CanvasImage*>(c.get())) DrawImage(*image, device);
            }
            const auto& children = o->children();
            for (size_t i = children.size(); i-- > 0;) walk_.push_back(children[i]);
        }
    }
}

}  // namespace engine

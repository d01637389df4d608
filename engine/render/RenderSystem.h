// Drawing of one World: the renderers, cameras and canvases that exist, the order they draw in,
// the sprites they draw with and the device the frame goes to. World::Step calls Draw() last.
//
// A frame: the main camera's background colour clears it; every active and enabled renderer is
// drawn by sorting layer (content/project.json order), then sortingOrder, then creation; sprite
// masks clip the renderers that ask for it (see Renderer::MaskInteraction and SpriteMask); the
// main camera's PostProcessing finishes the picture; then the canvases are drawn over it in screen
// pixels, by their sortingOrder.
//
// Components make themselves known (Renderer, Camera and Canvas register when created or enabled)
// and are forgotten when destroyed; a frame looks only at those lists, never at every object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteLoader.h"

namespace engine {

class ObjectWorld;
class Component;
class Renderer;
class Camera;
class Canvas;
class CanvasImage;
class SpriteMask;
class RenderDevice;
class Object;
struct Sprite;

class RenderSystem {
public:
    explicit RenderSystem(ObjectWorld& world);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The device frames go to (the window or an offscreen surface); nullptr draws nothing. The
    // World's screen size follows the device's from here on.
    void SetDevice(RenderDevice* device);
    RenderDevice* device() const { return device_; }

    // Draws the frame on the device, if one is attached (and the frame is wanted, see below).
    void Draw();

    // Headless runs draw only the frames they keep: with drawEveryFrame off, Draw skips a frame
    // unless it was asked for (RequestFrame, SaveAfterDraw). The world's own state never depends
    // on drawing, so the run is the same either way.
    void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
    bool drawEveryFrame() const { return drawEveryFrame_; }
    // This frame's Draw draws.
    void RequestFrame() { frameRequested_ = true; }
    // This frame's Draw draws and then saves the picture as a PNG; done(saved) follows.
    void SaveAfterDraw(std::string file, std::function<void(bool saved)> done);
    // Draws now when the last frame was skipped, so the device holds the picture of the world as
    // it stands (a screenshot taken between frames).
    void DrawIfSkipped();
    // Frames drawn on the device since the start.
    int64_t framesDrawn() const { return framesDrawn_; }

    void OnComponentAdded(Component& c);
    void OnComponentRemoved(Component& c);
    void Register(Renderer& r);
    void Register(Camera& c);
    void Register(Canvas& c);

    // The first active and enabled camera tagged "MainCamera" (by creation), or null.
    Camera* MainCamera() const;

    // --- sprites -------------------------------------------------------------------------------
    SpriteLoader& sprites() { return sprites_; }
    // Screen pixels per world unit the main camera shows (in quarter-octave steps around the
    // project's camera size, so a zoom does not rasterise every sprite every frame).
    float pixelsPerUnit() const;
    // A sprite at the screen's density (what skeletons and particles draw with) or at another.
    std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    std::shared_ptr<const Sprite> LoadSprite(std::string_view path, float pixelsPerUnit);
    // As LoadSprite when the world waits for pictures; else SpriteLoader::Request: a picture not
    // rasterised yet is made on the raster thread and the frame goes on (exact tells).
    std::shared_ptr<const Sprite> RequestSprite(std::string_view path, float pixelsPerUnit, bool& exact);
    // Whether a frame that draws a picture not rasterised yet waits for it (the default, so a
    // drawn frame is the same on any machine: headless runs and tests) or draws what there is and
    // has it made on the raster thread (windowed runs: no frame waits for a picture).
    void SetWaitForPictures(bool wait) { waitForPictures_ = wait; }
    bool waitForPictures() const { return waitForPictures_; }
    // Frees the sprites and textures nothing draws with any more.
    void ReleaseUnusedSprites();
    // Frees those nothing draws with, least recently used first, while the pictures take more than
    // their budget (SpriteLoader::SetBudget). Draw does it by itself once the first frame of a new
    // scene is drawn (so what both scenes show is kept).
    void TrimSprites();
    // Scene loads in the background rasterise the pictures of the scene on the loader thread
    // (on by default).
    void SetPreparePictures(bool on) { preparePictures_ = on; }
    // Reads and parses every picture file of the resources on a thread of its own, so that no
    // frame does when it first measures or shows one: the pictures a scene picks as it plays (a
    // season's, an icon, a level's) are not known before it is built. Windowed runs; a parsed
    // file is kept as SpriteLoader keeps it, so this only brings the reading forward.
    void ReadPicturesAhead();
    // Until the thread above has read everything (tests, benchmarks).
    void WaitForReadAhead();
    // Changes when texture handles from earlier frames are no longer good (a new device).
    uint64_t textureEpoch() const { return textureEpoch_; }

    // --- inspection ----------------------------------------------------------------------------
    struct FrameStats {
        int renderers = 0;     // world renderers drawn
        int maskGroups = 0;    // groups of renderers clipped by masks
        int canvasImages = 0;  // canvas images drawn
    };
    const FrameStats& lastFrame() const { return stats_; }
    // The renderers a frame would draw, in draw order (masks left out).
    const std::vector<Renderer*>& SortedRenderers();
    size_t registeredRendererCount() const { return renderers_.size(); }

private:
    struct Keyed {
        uint64_t primary;    // layer, then order
        uint64_t secondary;  // creation
        Renderer* renderer;
    };
    template <class T>
    struct Listed {
        T* component;
        uint64_t key;  // creation
    };

    static uint64_t CreationKey(const Component& c);
    void BuildDrawList();
    void DrawFrame(RenderDevice& device);
    void ReleaseTextures();
    void DrawWorld(RenderDevice& device);
    void DrawCanvases(RenderDevice& device);
    void DrawRenderer(Renderer& r, RenderDevice& device);
    void DrawImage(CanvasImage& image, RenderDevice& device);
    float Density(int screenHeight, float orthographicSize, float frameScale) const;
    void UploadAhead(RenderDevice& device);
    void ForgetUploadsAhead();

    ObjectWorld& world_;
    RenderDevice* device_ = nullptr;
    SpriteLoader sprites_;
    uint64_t textureEpoch_ = 1;
    bool drawing_ = false;
    float framePixelsPerUnit_ = 0;

    std::vector<Renderer*> renderers_;
    std::vector<Listed<SpriteMask>> masks_;
    std::vector<Listed<Camera>> cameras_;
    std::vector<Listed<Canvas>> canvases_;

    // Frame scratch, kept so a frame allocates nothing once warm.
    std::vector<Keyed> keyed_;
    std::vector<Renderer*> sorted_;
    std::vector<SpriteMask*> activeMasks_;
    std::vector<Listed<Canvas>> activeCanvases_;
    std::vector<Object*> walk_;
    FrameStats stats_;
    bool reportedMaskLimit_ = false;
    int drawnSceneId_ = -1;
    std::vector<std::string> releasedKeys_;
    bool drawEveryFrame_ = true;
    bool preparePictures_ = true;
    bool waitForPictures_ = true;
    bool frameRequested_ = false;
    bool lastFrameSkipped_ = false;
    int64_t framesDrawn_ = 0;
    struct PendingSave {
        std::string file;
        std::function<void(bool)> done;
    };
    std::vector<PendingSave> pendingSaves_;
    // Where frames do not wait for pictures, a scene load's pictures go to the device a slice of a
    // few milliseconds a frame as the loader thread makes them, while the last scene still plays,
    // so the new scene's first frame has none left to upload. Those not adopted into the sprite
    // cache by the time a scene is activated are remembered until they are, or dropped with
    // their load.
    std::mutex aheadMutex_;
    std::vector<std::shared_ptr<Sprite>> uploadAhead_;
    std::vector<std::pair<std::string, std::weak_ptr<Sprite>>> uploadedAhead_;
};

}  // namespace engine

// Drawing of one World: the renderer components, sorting layers, the main camera and the device.
// (The components and devices come with the drawing layer; this is the part the frame loop calls.)
#pragma once

namespace engine {

class World;
class Component;

class RenderSystem {
public:
    explicit RenderSystem(World& world) : world_(world) {}
    ~RenderSystem();
    // Draws the frame on the device, if one is attached.
    void Draw();
    void OnComponentRemoved(Component& c);

private:
    World& world_;
};

}  // namespace engine

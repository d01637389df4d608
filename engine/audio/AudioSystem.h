// Sound of one World: the mixer, the output device and the clip cache.
// (The audio layer fills this in; this is the part the frame loop calls.)
#pragma once

namespace engine {

class World;

class AudioSystem {
public:
    explicit AudioSystem(World& world) : world_(world) {}
    ~AudioSystem();
    // Advances sounds by dt seconds of real time (the silent device needs it to end clips).
    void Advance(float dt);

private:
    World& world_;
};

}  // namespace engine

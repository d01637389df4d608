// What alpha and size tweens act on: renderers and canvas images implement these.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

class ISizeTarget {
public:
    virtual ~ISizeTarget() = default;
    virtual Vec2 GetSize() const = 0;
    virtual void SetSize(Vec2 size) = 0;
};

}  // namespace engine

// Small pieces both drawing devices (SDL's renderer and OpenGL ES) share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Hashes texture keys; transparent, so a table of strings is searched with a string_view.
struct TextureKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// A colour channel in 0..1 as a byte.
inline uint8_t ChannelByte(float v) {
    return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f);
}

// The box a mask's drawn points cover, in target pixels: where its masked content can show.
struct MaskBox {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    void Reset() { minX = minY = 1e30f, maxX = maxY = -1e30f; }
    void Grow(float x, float y) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
};

// A device's textures by id and by key. TextureId n is slot n - 1; a released id is used again.
// Slot is the device's own record: it has a `texture` that reads false once released, and a `key`.
template <class Slot>
class TextureTable {
public:
    // The slot of a live texture, or null.
    const Slot* Find(TextureId id) const {
        if (id.value == 0 || id.value > slots_.size()) return nullptr;
        const Slot& s = slots_[id.value - 1];
        return s.texture ? &s : nullptr;
    }
    Slot* Find(TextureId id) { return const_cast<Slot*>(std::as_const(*this).Find(id)); }

    TextureId FindKey(std::string_view key) const {
        auto it = byKey_.find(key);
        return it == byKey_.end() ? TextureId{} : TextureId{it->second};
    }

    // Takes a new texture's slot; a key already taken is the device's to release first.
    TextureId Add(Slot slot) {
        uint32_t id;
        if (!free_.empty()) {
            id = free_.back();
            free_.pop_back();
        } else {
            slots_.emplace_back();
            id = static_cast<uint32_t>(slots_.size());
        }
        if (!slot.key.empty()) byKey_.emplace(slot.key, id);
        slots_[id - 1] = std::move(slot);
        return TextureId{id};
    }

    // Forgets a released texture's slot, so that its id is free again.
    void Remove(TextureId id) {
        Slot* slot = Find(id);
        if (!slot) return;
        if (auto it = byKey_.find(slot->key); it != byKey_.end() && it->second == id.value) byKey_.erase(it);
        *slot = {};
        free_.push_back(id.value);
    }

    // Hands every live slot to `release`, then forgets them all.
    template <class Release>
    void Clear(Release&& release) {
        for (Slot& slot : slots_)
            if (slot.texture) release(slot);
        slots_.clear();
        free_.clear();
        byKey_.clear();
    }

    void Size(TextureId id, int& width, int& height) const {
        const Slot* slot = Find(id);
        width = slot ? slot->width : 0;
        height = slot ? slot->height : 0;
    }

private:
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::unordered_map<std::string, uint32_t, TextureKeyHash, std::equal_to<>> byKey_;
};

// A picture larger than the device takes, sampled down to fit (the uvs of its draws stay right).
Image ShrunkToFit(const Image& image, int maxSide);

class Log;
// Whether a target of this size fits a device that takes at most `maxSide` pixels a side; when it
// does not, says so on the log.
bool TargetFits(Log& log, std::string_view key, int width, int height, int maxSide);

}  // namespace engine

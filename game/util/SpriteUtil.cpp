/*
 * Walks an object tree depth first through one template, ForEachInTree, which hands each live
 * component of type T to a callback. The alpha setter and the bounds query differ in T and in what
 * the callback does.
 */
#include "game/util/SpriteUtil.h"

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {
// Root's own components always, then the descendants that are active.
template <class T, class Fn>
void ForEachInTree(engine::Object& o, bool isRoot, Fn&& fn) {
    // An inactive object ends the walk for its whole subtree, so its active children are skipped
    // too. Root is exempt and is visited even when inactive.
    if (!isRoot && !o.activeSelf()) return;
    for (auto& c : o.components())
        if (!c->internal().destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) fn(*t);
    for (engine::Object* child : o.children()) ForEachInTree<T>(*child, false, fn);
}
}  // namespace

void SpriteUtil::SetAlpha(engine::SpriteRenderer& renderer, float value) {
    renderer.color.a = value;
}

void SpriteUtil::SetAlphaOfChildren(engine::Object& root, float value) {
    ForEachInTree<engine::SpriteRenderer>(root, true,
                                          [value](engine::SpriteRenderer& r) { SetAlpha(r, value); });
}

engine::Bounds SpriteUtil::GetSpriteBoundsOfChildren(engine::Object& root) {
    engine::Bounds box{};
    ForEachInTree<engine::Renderer>(root, true, [&box](engine::Renderer& r) { box.Encapsulate(r.bounds()); });
    return box;
}

}  // namespace game

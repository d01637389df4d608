/*
 * Runs one tappable scene icon, from its delayed pop-up to the report of a tap. Update compares
 * the template path for iconType with the one last shown, so changing that field, as ShowScene
 * does, is enough to swap the picture. New content goes through ConfigureMaskingParameters, which
 * gives the icon a band of sorting orders taken from orderNumber. startScale is read from the
 * object at start, before it is shrunk to nothing, and both the pop-up and the tap bounce rely on
 * it.
 */
#include "game/home/HomeSceneAnimatedIcon.h"

#include <algorithm>

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/world/World.h"
#include "game/app/SceneChangeManager.h"
#include "game/util/FindService.h"
#include "game/util/TimeUtil.h"

namespace game {

HomeSceneAnimatedIcon::HomeSceneAnimatedIcon() {
    for (const IconTypeEntry& e : IconTypes::Table()) iconTypeToResource[e.type] = e.iconResource;
}

void HomeSceneAnimatedIcon::OnStart() {
    engine::Object& o = object();
    startScale = o.localScale().x;
    o.SetLocalScale({0, 0, o.localScale().z});
    appear_ = TimeUtil::AfterSeconds(*this, appearDelay, [this] {
        // The handle is cleared first, so a later CancelAppear does not try to stop a routine that
        // has already run.
        appear_ = {};
        Appear();
    });
}

void HomeSceneAnimatedIcon::Appear() {
    engine::Tween::Scale(object(), engine::Vec2{startScale, startScale}, kAppearSeconds)
        .SetEase(engine::Ease::SPRING);
}

void HomeSceneAnimatedIcon::CancelAppear() {
    if (appear_) StopRoutine(appear_);
    appear_ = {};
}

void HomeSceneAnimatedIcon::Update() {
    UpdateSpriteIfNeeded();
}

void HomeSceneAnimatedIcon::UpdateSpriteIfNeeded() {
    static const std::string kNone;
    auto it = iconTypeToResource.find(iconType);
    // A reference, not a copy: this runs for every icon every frame.
    const std::string& path = it != iconTypeToResource.end() ? it->second : kNone;
    // shownResource starts out empty, so for a type with no template the paths match at once;
    // contentRequested_ lets the first pass through to log its error, and later frames stop here.
    if (contentRequested_ && path == shownResource) return;
    contentRequested_ = true;

    engine::Object* container = iconContentContainer.get();
    if (container)
        for (engine::Object* child : container->children()) world().Destroy(child);
    // Recorded before the checks and the load, so a failure is not tried again every frame.
    shownResource = path;

    // The UNUSED path names the folder itself, and numbers past the table have none.
    engine::Resources& resources = world().resources();
    if (path.empty() || resources.Find(path, {".json"}).empty()) {
        world().log().Error("Home scene icon \"" + object().path() + "\": no icon template for IconType " +
                            IconTypes::Name(iconType) + (path.empty() ? "" : " (\"" + path + "\")") +
                            "; showing no content");
        return;
    }
    if (!container) {
        world().log().Error("Home scene icon \"" + object().path() + "\" has no iconContentContainer");
        return;
    }
    engine::Template t = resources.LoadTemplate(path);
    if (!t.valid()) return;  // the loader said why
    engine::Object* content = world().Instantiate(t, container);
    if (!content) return;
    content->SetLocalScale({1, 1, content->localScale().z});
    ConfigureMaskingParameters(*content);
}

void HomeSceneAnimatedIcon::ConfigureMaskingParameters(engine::Object& content) {
    engine::SpriteMask* mask = nullptr;
    for (engine::Object* child : content.children())
        if (child->CompareTag(kMaskTag))
            if (auto* m = child->GetComponent<engine::SpriteMask>()) mask = m;
    if (!mask) {
        world().log().Error("Home scene icon did not contain a mask!");
        return;
    }
    // Icon 2 gets the mask range 200 to 299 and renderers numbered from 201. The next icon starts
    // at 300, so a band holds up to 99 renderers before it would run into its neighbour.
    const int back = orderNumber * 100;
    mask->isCustomRangeActive = true;
    mask->frontSortingOrder = back + 99;
    mask->backSortingOrder = back;
    world().log().Debug(engine::Format("Icon #", orderNumber, ": sorting orders start from ", back));

    std::vector<engine::Renderer*> renderers = content.GetComponentsInChildren<engine::Renderer>();
    // Stable, so that equal orders keep the template's own order and a run is repeatable.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const engine::Renderer* a, const engine::Renderer* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    // Renumbering closes the gaps but keeps who is in front of whom: orders 5, 5 and 20 become
    // 201, 202 and 203 in icon 2.
    for (size_t i = 0; i < renderers.size(); ++i) renderers[i]->sortingOrder = back + 1 + static_cast<int>(i);
    world().log().Debug(engine::Format("Re-sorted ", renderers.size(), " renderers."));
}

void HomeSceneAnimatedIcon::OnTouchUp(bool countsAsTap) {
    if (!countsAsTap || tapCooldown || !tappingEnabled) return;
    tapCooldown = true;
    TimeUtil::AfterSeconds(*this, kTapCooldownSeconds, [this] { tapCooldown = false; });

    // Worked out from startScale, since the present scale may be part-way through the pop-up.
    const float s = kBounceScale * startScale;
    engine::Tween::Scale(object(), engine::Vec2{s, s}, kBounceSeconds)
        .SetDelay(kBounceDelaySeconds)
        .SetEase(engine::Ease::PUNCH);
    if (engine::AudioSource* sound = tapSound.get()) {
        if (!normalTapSound.empty()) sound->clip = normalTapSound;
        sound->Play();
    }

    const std::string sceneName = IconTypes::SceneName(iconType);
    onHomeSceneIconSelected.Invoke(iconType, sceneName);
    if (changeSceneBySelf) {
        if (SceneChangeManager* manager = FindService<SceneChangeManager>(world()))
            manager->ChangeSceneAnimated(sceneName);
        else
            world().log().Error("Home scene icon \"" + object().path() +
                                "\": no scene change manager to open \"" + sceneName + "\"");
    }
}

}  // namespace game

/*
 * Runs the hub screen: picks up to three scene icons, lays them out in a zigzag row and carries a
 * tapped one through to its scene. OnStart and the reload request both lead to SetupIcons, which
 * draws candidates from the memory found or made in OnCreate and hands them to DisplayIcons. A tap
 * comes back through the icon's event to OnHomeSceneIconSelected, and from there a chain of tweens
 * and delays ends in ChangeScene. The shared flag buttonsEnabled turns false at the first accepted
 * tap and then blocks further taps and reloads.
 */
#include "game/home/HomeSceneAnimated.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/World.h"
#include "game/app/SavedGameState.h"
#include "game/app/SceneChangeManager.h"
#include "game/characters/SineMovement.h"
#include "game/home/EarnedStarsContainer.h"
#include "game/home/HomeSceneAnimatedIcon.h"
#include "game/home/HomeSceneMemory.h"
#include "game/input/InputController.h"
#include "game/input/SceneBounds.h"
#include "game/util/FindService.h"
#include "game/util/ListExtensions.h"
#include "game/util/TimeUtil.h"
#include "game/world/BackgroundMusicManager.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimePhaseOfDay.h"

namespace game {

void HomeSceneAnimated::OnCreate() {
    engine::Object* o = world().FindWithTag(HomeSceneMemory::kTag);
    HomeSceneMemory* memory = o ? o->GetComponent<HomeSceneMemory>() : nullptr;
    if (!memory) {
        // The start scene makes it; a run started in this scene makes its own, kept for the run.
        world().log().Debug(engine::Format("HomeScene: no object tagged \"", HomeSceneMemory::kTag,
                                           "\" (the start scene makes it); making one for this run"));
        engine::Object* made = world().CreateObject("HomeSceneMemory");
        made->SetTag(HomeSceneMemory::kTag);
        memory = made->AddComponent<HomeSceneMemory>();
    }
    homeSceneMemory.Reset(memory);
}

void HomeSceneAnimated::OnStart() {
    InputController::SetInputEnabled(true, world().log());
    if (WorldTime* clock = FindService<WorldTime>(world())) {
        clock->ReloadObservers();
        clock->NormalizeClockSpeed();
    }
    if (BackgroundMusicManager* music = FindService<BackgroundMusicManager>(world()))
        music->SetState(BackgroundMusicManager::State::GAME);
    if (engine::SpriteRenderer* bg = background.get()) {
        bool night = false;
        // Without a phase service night stays false and the day background is used.
        if (WorldTimePhaseOfDay* phase = FindService<WorldTimePhaseOfDay>(world()))
            night = phase->GetCurrentTransitionPhase().GetMajorPhase(0.5f) == PhaseOfDay::NIGHT;
        bg->sprite = night ? nightBackground : dayBackground;
    }
    SetupIcons();
    if (HomeSceneReloadScenesButton* button = reloadScenesButton.get()) button->listener.Reset(this);
}

void HomeSceneAnimated::SetupIcons() {
    HomeSceneMemory* memory = homeSceneMemory.get();
    if (!memory) return;
    std::vector<IconType> candidates = memory->GetIconsNotYetShuffled(kIconCount);
    // Shuffling comes before the cut to three; the other way round the first three in list order
    // would be the ones shown.
    ListExtensions::Shuffle(candidates);
    if (candidates.size() > static_cast<size_t>(kIconCount)) candidates.resize(kIconCount);
    // Only the icons kept after the cut are remembered. Storing the longer list would mark scenes
    // as shown that never reached the screen.
    memory->SetLatestShuffle(candidates);
    DisplayIcons(candidates);
}

void HomeSceneAnimated::DisplayIcons(const std::vector<IconType>& scenes) {
    engine::Object* container = iconContainer.get();
    if (!container) {
        world().log().Error("HomeSceneAnimated: no iconContainer; no icons shown");
        return;
    }
    // The old row goes first, so a missing template below leaves the row empty instead of keeping
    // the old icons.
    for (engine::Object* child : container->children()) world().Destroy(child);
    if (!sceneIconTemplate.valid()) {
        world().log().Error("HomeSceneAnimated: no scene icon template; no icons shown");
        return;
    }

    engine::Ref<HomeSceneAnimated> self(this);
    float firstX = 0, lastX = 0;
    int shown = 0;
    for (size_t i = 0; i < scenes.size(); ++i) {
        // With the default distances three icons stand at x 0, 4 and 8 and at y 2, -2 and 2.
        const float x = firstIconDistance + iconDistanceX * static_cast<float>(i);
        const float y = i % 2 == 0 ? upperRowY : lowerRowY;
        engine::Object* o = world().Instantiate(sceneIconTemplate, container);
        if (!o) continue;
        auto* icon = o->GetComponent<HomeSceneAnimatedIcon>();
        if (!icon) {
            world().log().Error("HomeSceneAnimated: scene icon template \"" + sceneIconTemplate.resourcePath +
                                "\" carries no HomeSceneAnimatedIcon");
            world().Destroy(o);
            continue;
        }
        o->SetPosition({x, y, 0});
        icon->iconType = scenes[i];
        // The icon's OnStart reads this delay, so it must be set before that runs. Three icons get
        // 0, 0.3 and 0.6 seconds and pop up in turn.
        icon->appearDelay = kAppearStaggerSeconds * static_cast<float>(i);
        icon->orderNumber = static_cast<int>(i) + 1;
        icon->onHomeSceneIconSelected.AddListener([self](IconType type, std::string sceneName) {
            if (self) self->OnHomeSceneIconSelected(type, std::move(sceneName));
        });
        if (shown == 0) firstX = x;
        lastX = x;
        ++shown;
    }
    if (shown == 0) return;

    // Icons from x 0 to 8 give a box from -3 to 11, whose centre, 4, is where the camera goes
    // below.
    iconBounds.SetMinMax({firstX - kBoundsMarginX, -kBoundsHalfHeight, 0},
                         {lastX + kBoundsMarginX, kBoundsHalfHeight, 0});
    if (SceneBounds* b = sceneBounds.get()) b->SetBounds(iconBounds);
    if (engine::Camera* camera = engine::Camera::main(world())) {
        engine::Object& c = camera->object();
        engine::Vec3 p = c.position();
        c.SetPosition({iconBounds.center.x, p.y, p.z});
    }
}

// Children already being destroyed may still be listed in the container; they are left out, so a
// tap is matched against the current row alone.
std::vector<HomeSceneAnimatedIcon*> HomeSceneAnimated::ShownIcons() const {
    std::vector<HomeSceneAnimatedIcon*> out;
    if (engine::Object* container = iconContainer.get())
        for (engine::Object* child : container->children())
            if (!child->isDestroying())
                if (auto* icon = child->GetComponent<HomeSceneAnimatedIcon>()) out.push_back(icon);
    return out;
}

void HomeSceneAnimated::OnHomeSceneIconSelected(IconType iconType, std::string sceneName) {
    if (!buttonsEnabled) return;  // a choice has been made already
    std::vector<HomeSceneAnimatedIcon*> icons = ShownIcons();
    HomeSceneAnimatedIcon* chosen = nullptr;
    for (HomeSceneAnimatedIcon* icon : icons)
        if (icon->iconType == iconType) {
            chosen = icon;
            break;
        }
    if (!chosen) {
        // An icon shrinking away after a reload was tapped: it is no longer on offer.
        world().log().Debug(
            engine::Format("HOME SCENE: ignoring a tap on an icon that is no longer shown (", sceneName, ")"));
        return;
    }

    world().log().Info("OPEN SCENE: " + sceneName);
    // Set before the animation starts and not set back in this class, so neither a second tap nor
    // a reload can disturb it.
    buttonsEnabled = false;
    chosen->tappingEnabled = false;
    for (HomeSceneAnimatedIcon* icon : icons) {
        // The chosen icon keeps its tweens: its tap bounce was started just before this call, and
        // CancelAll would cut it off.
        if (icon == chosen) continue;
        icon->tappingEnabled = false;
        // Two cancels are needed: CancelAppear stops a pop-up still waiting for its delay,
        // CancelAll one already growing. Either would work against the shrinking.
        icon->CancelAppear();
        engine::Tween::CancelAll(icon->object());
        engine::Tween::Scale(icon->object(), engine::Vec2{0, 0}, kShrinkSeconds);
    }

    engine::Vec3 p{0, 0, 0};
    if (engine::Camera* camera = engine::Camera::main(world())) {
        engine::Vec3 c = camera->object().position();
        p = {c.x, c.y, 0};
    }
    engine::Ref<HomeSceneAnimated> self(this);
    engine::Ref<HomeSceneAnimatedIcon> chosenRef(chosen);
    // The move waits 0.5 seconds, by when the other icons, shrinking for 0.4, are gone. When a
    // star flies, the move (0.5), the wait (0.5), the flight (0.5) and the fade (1) bring the
    // scene change about 3 seconds after the tap.
    engine::Tween::Move(chosen->object(), p, kMoveSeconds)
        .SetDelay(kMoveDelaySeconds)
        .SetEase(engine::Ease::OUT_BACK)
        .OnComplete([self, chosenRef, sceneName] {
            if (self && chosenRef) self->SpendStarAndOpenScene(sceneName, chosenRef.get());
        });
}

void HomeSceneAnimated::SpendStarAndOpenScene(std::string sceneName, HomeSceneAnimatedIcon* icon) {
    SavedGameState* saved = FindService<SavedGameState>(world());
    const int stars = saved ? saved->savedGame().rewardStarCount : 0;
    // With no star held, or no saved state, the scene opens at once and neither the stars nor the
    // game count are touched.
    if (stars <= 0) {
        ChangeScene(sceneName);
        return;
    }

    std::vector<engine::SpriteRenderer*> renderers;
    if (EarnedStarsContainer* container = earnedStarsContainer.get())
        renderers = container->object().GetComponentsInChildren<engine::SpriteRenderer>();
    if (renderers.empty() || !icon) {
        world().log().Error(engine::Format("HomeScene: ", stars, " stars held but no star to fly; opening \"",
                                           sceneName, "\" at once"));
        OpenSceneSpendingStar(sceneName);
        return;
    }
    const int count = static_cast<int>(renderers.size());
    // A single renderer is taken directly, since count - 2 would be -1. Otherwise the upper bound
    // lies below the last index, so the last renderer is not picked: with five, the bound is 3 and
    // index 4 stays out.
    const int index = count == 1 ? 0 : world().random().RangeInt(0, count - 2);
    engine::Object& star = renderers[static_cast<size_t>(index)]->object();
    for (SineMovement* sway : star.GetComponents<SineMovement>()) sway->SetEnabled(false);
    // A star still dropping in must not go on falling (and start bobbing) while it flies.
    engine::Tween::CancelAll(star);

    engine::Ref<HomeSceneAnimated> self(this);
    engine::Ref<engine::Object> starRef(&star);
    engine::Ref<HomeSceneAnimatedIcon> iconRef(icon);
    TimeUtil::AfterSeconds(*this, kStarDelaySeconds, [self, starRef, iconRef, sceneName] {
        if (!self) return;
        // If the star or the icon has gone during the wait, the flight is dropped, but the scene
        // still opens and the star is still spent.
        if (!starRef || !iconRef) {
            self->OpenSceneSpendingStar(sceneName);
            return;
        }
        if (engine::AudioSource* sound = self->starMoveSound.get()) sound->Play();
        engine::Object& s = *starRef;
        engine::Tween::RotateZ(s, 1080, kStarFlySeconds);
        engine::Tween::Move(s, iconRef->object().position(), kStarFlySeconds)
            .SetEase(engine::Ease::OUT_BACK)
            .OnComplete([self, starRef, iconRef, sceneName] {
                if (!self || !starRef) return;
                if (engine::AudioSource* sound = self->starSpendSound.get()) sound->Play();
                engine::Tween::Scale(*starRef, engine::Vec3{3, 3, 1}, kStarSpendSeconds);
                engine::Tween::Alpha(*starRef, 0, kStarSpendSeconds).OnComplete([self, sceneName] {
                    if (self) self->OpenSceneSpendingStar(sceneName);
                });
                // The scene change hangs on the fade, not on the icon, so a lost icon does not
                // hold it up. The 6 second growth outlasts the 1 second fade and is still running
                // when the change is asked for.
                if (iconRef) {
                    engine::Object& i = iconRef->object();
                    engine::Vec3 s = i.localScale();
                    engine::Tween::Scale(i, engine::Vec2{2 * s.x, 2 * s.y}, kIconGrowSeconds);
                }
            });
    });
}

void HomeSceneAnimated::OpenSceneSpendingStar(const std::string& sceneName) {
    ChangeScene(sceneName);
    if (SavedGameState* saved = FindService<SavedGameState>(world())) {
        saved->DeductStars(1);
        saved->IncrementGameCount();
    }
}

void HomeSceneAnimated::ChangeScene(const std::string& sceneName) {
    if (SceneChangeManager* manager = FindService<SceneChangeManager>(world()))
        manager->ChangeSceneAnimated(sceneName);
    else
        world().log().Error("HomeScene: no scene change manager to open \"" + sceneName + "\"");
}

void HomeSceneAnimated::OnReloadScenesRequest() {
    // After a choice the chosen icon is still in the container; a reload would cancel its move and
    // shrink it away.
    if (!buttonsEnabled) return;
    engine::Object* container = iconContainer.get();
    engine::Object* away = disappearingIconsContainer.get();
    if (container) {
        // A copy, because SetParent below takes children out of the container's list while the
        // loop runs.
        const std::vector<engine::Object*> children = container->children();
        for (engine::Object* child : children) {
            if (child->isDestroying()) continue;
            // Outside the container the old icons are no longer found by ShownIcons or cleared by
            // DisplayIcons, so they finish shrinking while taps on them are ignored.
            child->SetParent(away ? away : nullptr);
            if (auto* icon = child->GetComponent<HomeSceneAnimatedIcon>()) icon->CancelAppear();
            engine::Tween::CancelAll(*child);
            engine::Tween::Scale(*child, engine::Vec2{0, 0}, kReloadSeconds).DestroyOnComplete();
        }
    }
    // The new row waits out the same 0.3 seconds that the old one takes to shrink.
    TimeUtil::AfterSeconds(*this, kReloadSeconds, [this] { SetupIcons(); });
}

}  // namespace game

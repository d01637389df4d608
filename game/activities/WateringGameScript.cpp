/*
 * Counts drops against a rising list of thresholds. OnStart builds two parallel lists, the popups
 * in order of appearance and their thresholds, and nextWaterablePopup indexes both.
 * OnWaterParticleEnteredTrigger adds to a running total, raises the popup that is due and, after
 * the last one, starts Complete. The DelegateTrigger handlers only write debug lines and don't
 * affect the count.
 */
#include "game/activities/WateringGameScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/world/World.h"
#include "game/activities/ActivitySceneWorld.h"
#include "game/input/DelegateTrigger.h"
#include "game/props/WateredPopupObject.h"
#include "game/props/WateringCanScript.h"

namespace game {

void WateringGameScript::OnStart() {
    DelegateTrigger::BindToAllChildTriggers(*this);
    if (WateringCanScript* can = wateringCan.get()) can->SetWaterParticleListener(this, waterParticleTrigger.get());
    else world().log().Error("WateringGameScript on \"" + object().path() + "\" has no watering can");

    waterables.clear();
    std::vector<WateredPopupObject*> popups;
    if (engine::Object* holder = object().FindChild(kPopupsChildName)) {
        for (engine::Object* child : holder->children())
            if (auto* p = child->GetComponent<WateredPopupObject>()) popups.push_back(p);
    } else {
        world().log().Error("WateringGameScript on \"" + object().path() + "\" has no child \"" +
                            kPopupsChildName + "\"");
    }
    // The stable sort keeps popups with equal orderOfAppearance in their child order.
    std::stable_sort(popups.begin(), popups.end(), [](const WateredPopupObject* a, const WateredPopupObject* b) {
        return a->orderOfAppearance < b->orderOfAppearance;
    });
    for (WateredPopupObject* p : popups) waterables.emplace_back(&p->object());

    waterableSpawnParticleCounts.clear();
    // RangeInt takes an inclusive upper end, hence the minus one: a maximum of 5000 draws from 200
    // to 4999. The max with kMinThreshold keeps the range valid when the maximum is set below 201.
    const int upper = std::max(kMinThreshold, maxWaterParticlesNeeded - 1);
    for (size_t i = 0; i < waterables.size(); ++i)
        waterableSpawnParticleCounts.push_back(i == 0 ? kFirstThreshold
                                                      : world().random().RangeInt(kMinThreshold, upper));
    // Sorting makes the thresholds rise with the popup index. The fixed 40 stays first because
    // every drawn value is at least 200, so the first plant comes up early.
    std::sort(waterableSpawnParticleCounts.begin(), waterableSpawnParticleCounts.end());
}

void WateringGameScript::OnWaterParticleEnteredTrigger(WaterParticleTrigger&, int count) {
    // Guards the indexing below and ends the counting once the last popup is up, so Complete
    // starts once. With no popups it returns from the first drop on.
    if (AllUp()) return;
    waterParticlesTriggered += count;
    const auto index = static_cast<size_t>(nextWaterablePopup);
    // The total is never reset between popups. With thresholds 40 and 300, the second plant needs
    // 260 more drops after the first, not 300. One call raises at most one popup, even if count
    // passes two thresholds; the next call raises the other.
    if (waterParticlesTriggered < waterableSpawnParticleCounts[index]) return;

    world().log().Debug(engine::Format("Spawn waterable #", nextWaterablePopup));
    if (engine::Object* o = waterables[index].get())
        if (auto* popup = o->GetComponent<WateredPopupObject>()) popup->Appear();
    if (engine::AudioSource* s = popupSound.get()) s->Play();
    if (engine::AudioSource* s = successSound.get()) s->PlayDelayed(kSuccessDelay);
    // Advances even if the popup object is gone, so a destroyed plant doesn't hold up the rest.
    ++nextWaterablePopup;
    if (AllUp()) {
        if (engine::AudioSource* s = yaySound.get()) s->Play();
        StartRoutine(Complete());
    }
}

// The pause lets the last popup and its sounds play before the completion sound and the report.
engine::Routine WateringGameScript::Complete() {
    co_await engine::Seconds(kCompletionDelay);
    if (engine::AudioSource* s = completedSound.get()) s->Play();
    ActivitySceneWorld::ReportCompletion(*this, IconType::SPRING_ACTIVITY_SCENE);
}

void WateringGameScript::OnDelegateTriggerEnter2D(DelegateTrigger& trigger, engine::Collider& other) {
    if (other.object().CompareTag("WateringCan") && trigger.object().CompareTag("WateringPlantsTrigger"))
        world().log().Debug("Watering can ENTERED watering area");
}

void WateringGameScript::OnDelegateTriggerExit2D(DelegateTrigger& trigger, engine::Collider& other) {
    if (other.object().CompareTag("WateringCan") && trigger.object().CompareTag("WateringPlantsExitArea"))
        world().log().Debug("Watering can EXITED watering area");
}

}  // namespace game

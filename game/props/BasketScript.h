// The basket that counts what is put into it: it bounces and rocks with every item, shows the
// count above itself, and fills up visibly at 15 and 30 items.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace game {

class BasketScript : public engine::Component {
public:
    static constexpr int FIRST_FILL_LEVEL = 15;
    static constexpr int SECOND_FILL_LEVEL = 30;
    // Up to this total the indicator shows the number, above it a heart.
    static constexpr int LAST_NUMBER_SHOWN = 10;
    static constexpr float ITEM_TORQUE = 5000;
    static constexpr float INDICATOR_HEIGHT = 4.5f;

    engine::Template floatingIndicatorTemplate;
    engine::Ref<engine::Rigidbody2D> basketRigidBody;
    engine::Ref<engine::Object> fillSprite1, fillSprite2;
    engine::Ref<engine::AudioSource> fillLevelUpdateSound;
    std::function<void(int)> OnItemAddedListener;
    int _itemsAdded = 0;
    engine::Vec2 initialScale;

    int ItemsAdded() const { return _itemsAdded; }
    void OnItemAdded();

    void OnCreate() override;

private:
    void GrowFill(engine::Object* fill);
    void ShowIndicator();

    // The count shown last: a new one replaces it, so quick drops do not stack their numbers.
    engine::Ref<engine::Object> lastIndicator_;
};

}  // namespace game

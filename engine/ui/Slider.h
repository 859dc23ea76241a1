#pragma once
// A value between minValue and maxValue shown as a fill rectangle and a handle; pressing or dragging
// along it sets the value.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Script<Slider, Selectable> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    // A copy starts with no listeners, like a copied button.
    Slider(const Slider& other);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    // Stretched from the start to the value along the direction.
    Handle<RectTransform> fillRect;
    // Placed at the value.
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    // The value as shown: within the range, whole when asked (the range may change after it was set).
    float value() const;
    // Raises onValueChanged when the shown value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    void Start() override;
    void LateUpdate() override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(const PointerEventData& e);
    // Moves the fill and the handle to the value; only when it changed since last time.
    void UpdateVisuals();
    bool horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float value_ = 0;
    float shown_ = -1;  // normalised value the visuals were last set to
};

}  // namespace engine

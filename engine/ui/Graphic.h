#pragma once
// Base of everything the interface draws: a colour over the element's rectangle, and whether the
// rectangle takes pointer input.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasPainter;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // A control's state (pressed, disabled) multiplies into the colour without touching it.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color drawColor() const;

    // Draws itself and its effects; the painter is set up for this element.
    void Render(CanvasPainter& painter);
    // Whether a point in local units is on the graphic.
    virtual bool HitTest(Vector2 localPoint) const;

    void Awake() override;

protected:
    virtual void Draw(CanvasPainter& painter) = 0;

private:
    Color stateTint_ = Color::white();
};

}  // namespace engine

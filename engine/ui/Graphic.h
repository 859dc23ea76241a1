#pragma once
// Base of everything the interface draws: a colour over the element's rectangle, and whether the
// rectangle takes pointer input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/StateHash.h"

namespace engine {

class CanvasPainter;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Graphic* AsGraphic() override { return this; }

    // A control's state (pressed, disabled) multiplies into the colour without touching it.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color drawColor() const;

    // Draws itself and its effects; the painter is set up for this element.
    void Render(CanvasPainter& painter);
    // Whether a point in local units is on the graphic.
    virtual bool HitTest(Vector2 localPoint) const;

    // A fingerprint of everything the drawing depends on besides placement and group opacity, so a
    // cached layer knows when to draw the element again.
    using StateHash = engine::StateHash;
    // False when the state cannot be told (the element is then drawn again every frame).
    bool HashState(StateHash& h) const;

    void Awake() override;

protected:
    virtual void Draw(CanvasPainter& painter) = 0;
    // What a kind of graphic adds to the fingerprint; a kind that does not say is always redrawn.
    virtual bool HashContent(StateHash&) const { return false; }

private:
    Color stateTint_ = Color::white();
};

}  // namespace engine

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

    // A fingerprint of everything the drawing depends on besides placement and group opacity, so a
    // cached layer knows when to draw the element again.
    struct StateHash {
        std::uint64_t value = 1469598103934665603ull;
        void Bytes(const void* data, std::size_t n) {
            const auto* p = static_cast<const unsigned char*>(data);
            for (std::size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
        }
        template <typename T>
        requires std::is_trivially_copyable_v<T>
        void Add(const T& v) { Bytes(&v, sizeof v); }
        void Add(const std::string& s) {
            Add(s.size());
            Bytes(s.data(), s.size());
        }
    };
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

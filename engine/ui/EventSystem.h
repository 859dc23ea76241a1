#pragma once
// Hands pointer input to the interface. It asks Input before the touch gestures do: a press that
// lands on a graphic taking input is the interface's (the gestures never see it), and the control
// under it is remembered. Releasing over the same control makes a click. The topmost element wins:
// later siblings over earlier ones, higher canvas sorting orders over lower ones, overlay canvases
// over world-space ones. Elements under a canvas group that blocks no raycasts, inactive ones and
// fully transparent ones take no input.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Selectable;
class Transform;

class EventSystem : public Service {
public:
    static constexpr int InputPriority = 100;

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The topmost graphic taking input at a point of the output (pixels, origin top left, y down).
    Graphic* RaycastAt(Vector2 pixel, Canvas** canvas = nullptr);
    // Whether a screen point (pixels, origin bottom left, y up, as Input::mousePosition gives it) is
    // over an element that takes input.
    bool IsPointerOverUI(Vector2 screenPoint);
    // The control a pointer is holding down now, or none.
    GameObject* pressedObject() const;

private:
    struct Press {
        int pointerId = 0;
        Handle<Selectable> target;
        Handle<Canvas> canvas;
        Vector2 pressPosition;
    };

    bool OnPointer(const PointerEvent& e);
    static Selectable* HandlerOf(Graphic* g);
    void Walk(Transform* t, const Matrix4x4& parent, float alpha, Vector3 world, Graphic*& hit);

    Engine* engine_ = nullptr;
    int consumerId_ = 0;
    std::vector<Press> presses_;
};

}  // namespace engine

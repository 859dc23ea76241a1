#pragma once
// The touch-gesture library: turns presses that the interface did not take into drags of scene objects.
// A press becomes a drag once the pointer has moved past a small threshold; then a drag event follows
// every frame the pointer moves, and a drag end on release. A press released before it became a drag is a
// tap. Game code subscribes to the events, usually
// bound to its component:
//   TouchGestures::Get().OnDragStart.Subscribe(this, [this](const DragGesture& g) { ... });
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/input/DragGesture.h"
#include "engine/physics/Physics.h"

namespace engine {

class TouchGestures : public Service {
public:
    // Below the interface's event system, which is asked first and keeps presses on its controls.
    static constexpr int PointerPriority = 0;
    // The threshold is given for a screen this many pixels across its shorter side.
    static constexpr float ReferenceScreenSize = 540;

    TouchGestures();
    ~TouchGestures() override;
    TouchGestures(const TouchGestures&) = delete;
    TouchGestures& operator=(const TouchGestures&) = delete;

    static TouchGestures& Get() { return Engine::Current().GetService<TouchGestures>(); }

    Event<const DragGesture&> OnDragStart;
    Event<const DragGesture&> OnDrag;
    Event<const DragGesture&> OnDragEnd;
    // On the release of a press that never passed the threshold; picked at the press, like a drag.
    Event<const DragGesture&> OnTap;

    // How far a pointer must move (pixels on the reference screen) before a press becomes a drag.
    float dragThreshold = 10;
    // Layers the pick ray can hit.
    int pickLayerMask = Physics::AllLayers;

    // The threshold in pixels of the current output.
    float DragThresholdPixels() const;
    bool IsDragging(int pointerId = 0) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

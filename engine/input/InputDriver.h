#pragma once
// Scripted input for tests and the autoplay: presses, moves and releases at screen points or at objects,
// drags over a number of frames, and key presses. Each step queues its events with the engine's input and
// runs one frame, so its effect is visible when the call returns.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {

class Camera;
class Transform;

class InputDriver {
public:
    explicit InputDriver(Engine& engine = Engine::Current());

    // Screen points: pixels of the game's picture, origin bottom left, y up (as cameras give them); a
    // point left or right of it lands beside a pillarboxed game, where a finger hits nothing.
    void Press(Vector2 screen, int pointerId = 0);
    void MoveTo(Vector2 screen, int pointerId = 0);
    // Releases where the pointer is.
    void Release(int pointerId = 0);
    // The same without running the frame, for a caller that runs the frames itself (a FrameScript).
    void QueuePress(Vector2 screen, int pointerId = 0);
    void QueueMove(Vector2 screen, int pointerId = 0);
    void QueueRelease(int pointerId = 0);
    // Press and release in consecutive frames.
    void Tap(Vector2 screen, int pointerId = 0);
    // Press at `from`, `frames` moves in even steps to `to` (one a frame, at least one), release there.
    void Drag(Vector2 from, Vector2 to, int frames, int pointerId = 0);

    // The same at objects: the screen point of a world position through the camera (the main camera when
    // none is given).
    static Vector2 ScreenPointOf(Vector3 world, const Camera* camera = nullptr);
    static Vector2 ScreenPointOf(const Transform* object, const Camera* camera = nullptr);
    void Press(const Transform* object, const Camera* camera = nullptr);
    void Tap(const Transform* object, const Camera* camera = nullptr);
    void Drag(const Transform* object, Vector3 toWorld, int frames, const Camera* camera = nullptr);

    // A tap in the middle of an interface element. The driver sits below the interface, so it takes
    // anything that knows its own screen point (a RectTransform does).
    template <class Element>
    void TapElement(const Element* element) {
        if (!IsAlive(element))
            throw MissingReferenceError("The element to point at has been destroyed or was never set.");
        Tap(element->ScreenPoint());
    }
    // The same through a weak handle, for an element that may have been destroyed since.
    template <class Element>
    void TapElement(const Handle<Element>& element) {
        if (!element)
            throw MissingReferenceError("The element to point at has been destroyed or was never set.");
        Tap(element->ScreenPoint());
    }

    // Key down, one frame, key up, one frame.
    void PressKey(int key, int modifiers = 0);
    void KeyDown(int key, int modifiers = 0);
    void KeyUp(int key, int modifiers = 0);
    // Characters typed into the focused text field, as SDL's text input delivers them; one frame.
    void TypeText(const std::string& text);

    void RunFrames(int count);
    // Frames until the condition holds or `maxFrames` have run; true when it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    // Where the pointer was last put (screen point).
    Vector2 position(int pointerId = 0) const;
    bool isPressed(int pointerId = 0) const;

private:
    void QueuePointer(PointerPhase phase, Vector2 screen, int pointerId);

    void Step() { engine_.Frame(); }
    Engine& engine_;
    std::map<int, Vector2> positions_;
    std::map<int, bool> pressed_;
};

}  // namespace engine

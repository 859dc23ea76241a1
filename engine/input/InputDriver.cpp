#include "engine/input/InputDriver.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/OutputSize.h"
#include "engine/render/Camera.h"

namespace engine {

InputDriver::InputDriver(Engine& engine) : engine_(engine) {
    // The input service must exist before the first frame, or the frame would not hand out the events.
    engine_.GetService<Input>();
}

void InputDriver::QueuePointer(PointerPhase phase, Vector2 screen, int pointerId) {
    const Rect area = detail::GameArea();
    // Undoes the conversion made on the input side. For an area at x 100 with its bottom edge at
    // 600, screen (50, 200) becomes pixel (150, 400).
    Vector2 pixel{area.x + screen.x, area.yMax() - screen.y};
    engine_.GetService<Input>().QueuePointer({phase, pixel, pointerId});
    positions_[pointerId] = screen;
}

void InputDriver::QueuePress(Vector2 screen, int pointerId) {
    QueuePointer(PointerPhase::Down, screen, pointerId);
    pressed_[pointerId] = true;
}

void InputDriver::QueueMove(Vector2 screen, int pointerId) {
    QueuePointer(PointerPhase::Move, screen, pointerId);
}

void InputDriver::QueueRelease(int pointerId) {
    QueuePointer(PointerPhase::Up, position(pointerId), pointerId);
    pressed_[pointerId] = false;
}

void InputDriver::Press(Vector2 screen, int pointerId) {
    QueuePress(screen, pointerId);
    Step();
}

void InputDriver::MoveTo(Vector2 screen, int pointerId) {
    QueueMove(screen, pointerId);
    Step();
}

void InputDriver::Release(int pointerId) {
    QueueRelease(pointerId);
    Step();
}

void InputDriver::Tap(Vector2 screen, int pointerId) {
    Press(screen, pointerId);
    Release(pointerId);
}

void InputDriver::Drag(Vector2 from, Vector2 to, int frames, int pointerId) {
    Press(from, pointerId);
    // At least one move, which avoids dividing by zero and makes sure `to` is reached. Four frames
    // land at 0.25, 0.5, 0.75 and 1 of the way.
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) MoveTo(Vector2::Lerp(from, to, float(i) / float(frames)), pointerId);
    Release(pointerId);
}

Vector2 InputDriver::ScreenPointOf(Vector3 world, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) throw std::logic_error("No camera to find the screen point of an object with");
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vector2 InputDriver::ScreenPointOf(const Transform* object, const Camera* camera) {
    if (!IsAlive(object))
        throw MissingReferenceError("The object to point at has been destroyed or was never set.");
    return ScreenPointOf(object->position(), camera);
}

void InputDriver::Press(const Transform* object, const Camera* camera) {
    Press(ScreenPointOf(object, camera));
}

void InputDriver::Tap(const Transform* object, const Camera* camera) {
    Tap(ScreenPointOf(object, camera));
}

void InputDriver::Drag(const Transform* object, Vector3 toWorld, int frames, const Camera* camera) {
    // Both ends are projected before the press, so a camera or object moving during the drag does
    // not alter the path.
    Drag(ScreenPointOf(object, camera), ScreenPointOf(toWorld, camera), frames);
}

void InputDriver::PressKey(int key, int modifiers) {
    KeyDown(key, modifiers);
    KeyUp(key, modifiers);
}

void InputDriver::KeyDown(int key, int modifiers) {
    engine_.GetService<Input>().QueueKey({KeyPhase::Down, key, modifiers});
    Step();
}

void InputDriver::KeyUp(int key, int modifiers) {
    engine_.GetService<Input>().QueueKey({KeyPhase::Up, key, modifiers});
    Step();
}

void InputDriver::RunFrames(int count) {
    for (int i = 0; i < count && !engine_.quitRequested(); ++i) Step();
}

// Tests the condition before each frame and once more at the end, so it can succeed without
// running a frame, and the effect of the last frame counts too. A quit request ends the wait
// early.
bool InputDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !engine_.quitRequested(); ++i) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

Vector2 InputDriver::position(int pointerId) const {
    auto it = positions_.find(pointerId);
    return it == positions_.end() ? Vector2::zero() : it->second;
}

bool InputDriver::isPressed(int pointerId) const {
    auto it = pressed_.find(pointerId);
    return it != pressed_.end() && it->second;
}

}  // namespace engine

namespace engine {

void InputDriver::TypeText(const std::string& text) {
    // The whole string travels as one event, so a listener gets it in a single call.
    engine_.GetService<Input>().QueueKey({KeyPhase::Text, 0, 0, text});
    Step();
}

}  // namespace engine

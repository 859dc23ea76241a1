#pragma once
// Pointer and key input of the running engine. The window (SDL events) or a test driver queues raw
// events; in the frame's input phase they are handed to the consumers in priority order (the interface's
// event system first, then the touch-gesture library), and the polled state is updated.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    Vector2 position;  // queued: output pixels; handed out: the game picture's; origin top-left, y down
    int pointerId = 0;
};

// Text: characters typed (SDL text input, or the input driver), in `text`; key and modifiers are 0.
enum class KeyPhase { Down, Up, Text };

struct KeyEvent {
    KeyPhase phase;
    int key;             // SDL keycode
    int modifiers;       // SDL key modifiers
    std::string text{};  // UTF-8, Text events only
};

class Input : public Service {
public:
    Input();
    ~Input() override;

    // Raw events, handled in the next input phase, in order.
    void QueuePointer(const PointerEvent& e);
    void QueueKey(const KeyEvent& e);
    // Queues what an SDL event means for input; mouse positions (window points) are scaled to output
    // pixels. Events that are not input are ignored.
    void HandleSdlEvent(const SDL_Event& e, float pixelScaleX, float pixelScaleY);

    // A consumer returns true when it takes the event (a pointer down it takes is followed by its
    // moves and up). Higher priority is asked first.
    using PointerConsumer = std::function<bool(const PointerEvent&)>;
    int AddPointerConsumer(int priority, PointerConsumer consumer);
    void RemovePointerConsumer(int id);
    // Sees every pointer event before the consumers, without taking it (the gestures' UI-compatibility
    // switch lets pointer events over the interface through this way).
    using PointerObserver = std::function<void(const PointerEvent&)>;
    int AddPointerObserver(PointerObserver observer);
    void RemovePointerObserver(int id);

    using KeyListener = std::function<void(const KeyEvent&)>;
    int AddKeyListener(KeyListener listener);
    void RemoveKeyListener(int id);

    // Polled state, as of the current frame.
    bool GetMouseButton() const;
    bool GetMouseButtonDown() const;  // pressed this frame
    bool GetMouseButtonUp() const;    // released this frame
    Vector2 mousePosition() const;    // screen point: output pixels, origin bottom-left, y up
    bool GetKey(int key) const;
    bool GetKeyDown(int key) const;

    void ProcessFrame();  // the input phase
    // Events wait for the input phase, or a pointer or key is held (a drag follows it every frame).
    bool IsMoving() const override;

    static Input& Get() { return Engine::Current().GetService<Input>(); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

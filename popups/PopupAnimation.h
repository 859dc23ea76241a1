#pragma once
// Opens a popup with a dimming mask that fades in and a panel that pops up with an overshoot, and
// closes it the reverse way. A show or hide asked for while an animation runs waits for its end, so no
// request (and no callback) is lost and the mask never stays blocking with nothing open. The developer
// popups' way of the one popup frame: while the panel shows, the back key presses the first of its ways
// out that can be pressed.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Zest {

class PopupAnimation : public engine::Script<PopupAnimation> {
public:
    static constexpr float FADE_ALPHA_TIME = 0.2f;
    static constexpr float SCALE_TIME = 0.3f;
    static constexpr engine::Vector3 SMALL_SIZE{0.3f, 0.3f, 0.3f};

    engine::Handle<engine::CanvasGroup> maskPanel;
    engine::Handle<engine::RectTransform> popupPanel;
    bool isAnimating = false;
    // What the back key presses, in order of preference; set by the popup that owns the animation.
    std::vector<engine::Handle<engine::Button>> backKeyWaysOut;

    void Awake() override;

    // The callbacks may be none; each given one runs once, at the end of its animation.
    void ShowAnimation(std::function<void()> callback = nullptr);
    void HideAnimation(std::function<void()> callback = nullptr);
    // Open at once, without animating (the mask opaque and blocking, the panel at full size).
    void ShowImmediately();

    bool isOpen() const { return open_; }

private:
    struct Request {
        bool show;
        std::function<void()> callback;
    };
    void Run(Request request);
    void Next();

    bool open_ = false;
    std::deque<Request> queued_;
};

}  // namespace Zest

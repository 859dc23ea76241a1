#pragma once
// The one frame of the game's popups: it appears from transparent and, once faded out, is switched off so
// that nothing of it draws or takes input. While its content shows, the phone's back key presses the
// first of its ways out that can be pressed, so a popup never registers for the key itself.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace Zest {

class PopupContainer : public engine::Script<PopupContainer> {
public:
    // Seconds of each fade.
    float ANIM_TIME = 0.3f;
    // The frame's content; its object is switched on by Show and off at the end of Hide.
    engine::Handle<engine::CanvasGroup> cvGroup;
    // What the back key presses, in order of preference; set by the popup that owns the frame.
    std::vector<engine::Handle<engine::Button>> backKeyWaysOut;

    void Awake() override;

    // The callbacks may be none; each runs once, when its fade has completed. A Show during a Hide turns
    // the fade round from where it is, so the frame ends shown; the Hide's callback still runs once.
    void Show(std::function<void()> finishCallback = nullptr);
    void Hide(std::function<void()> finishCallback = nullptr);

private:
    static engine::Routine CallAfter(engine::Handle<PopupContainer> self, float seconds,
                                     std::function<void()> callback);

    engine::Tween hide_;
    // The callback of the hide under way, until it has run.
    std::shared_ptr<std::function<void()>> hideCallback_;
};

}  // namespace Zest

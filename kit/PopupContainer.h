#pragma once
// The fading frame of every popup-style screen: it appears from transparent and, once faded out, is
// switched off so that nothing of it draws or takes input.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Zest {

class PopupContainer : public engine::Script<PopupContainer> {
public:
    // Seconds of each fade.
    float ANIM_TIME = 0.3f;
    // The frame's content; its object is switched on by Show and off at the end of Hide.
    engine::Handle<engine::CanvasGroup> cvGroup;

    // The callbacks may be none; each runs once, when its fade has completed. A Show during a Hide turns
    // the fade round from where it is, so the frame ends shown; the Hide's callback still runs once.
    void Show(std::function<void()> finishCallback = nullptr);
    void Hide(std::function<void()> finishCallback = nullptr);

private:
    engine::Tween hide_;
    // The callback of the hide under way, until it has run.
    std::shared_ptr<std::function<void()>> hideCallback_;
};

}  // namespace Zest

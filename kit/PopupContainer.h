#pragma once
// The fading frame of every popup-style screen: it appears from transparent and, once faded out, is
// switched off so that nothing of it draws or takes input.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace Zest {

class PopupContainer : public engine::Script<PopupContainer> {
public:
    // Seconds of each fade.
    float ANIM_TIME = 0.3f;
    // The frame's content; its object is switched on by Show and off at the end of Hide.
    engine::Handle<engine::CanvasGroup> cvGroup;

    // The callbacks may be none; each runs once, when its fade has completed.
    void Show(std::function<void()> finishCallback = nullptr);
    void Hide(std::function<void()> finishCallback = nullptr);
};

}  // namespace Zest

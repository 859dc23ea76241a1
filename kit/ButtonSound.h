#pragma once
// Every button of the game's screens plays "button" before its action; binding through here keeps that
// order in one place instead of in each handler's first line.
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Zest {

class ButtonSound {
public:
    // The action runs after the sound on every click; the binding goes with `owner`. A missing button is
    // left alone.
    static void Bind(engine::Button* button, const engine::Object* owner, std::function<void()> action);
};

}  // namespace Zest

#pragma once
// A running engine with one object to tween, stepped 1/60 s a frame.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine::testing {

class TweenWorld : public ::testing::Test {
protected:
    TweenWorld() {
        Log::SetEchoToStderr(false);
        ball = GameObject::Create("ball");
        t = ball->transform();
    }

    void Frames(int n) { engine.RunFrames(n); }
    static std::int64_t frame() { return Time::frameCount(); }
    TweenManager& tweens() { return TweenManager::Current(); }

    Engine engine;
    GameObject* ball;
    Transform* t;
};

}  // namespace engine::testing

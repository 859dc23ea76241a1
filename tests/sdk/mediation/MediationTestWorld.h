#pragma once
// A headless engine with a renderer and the mediation stand-in initialised for the three ad units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "sdk/mediation/IronSource.h"

namespace mediation_test {

using sdk::mediation::IronSource;

struct MediationWorld {
    static constexpr const char* AppKey = "SECRETAPPKEY0001";

    engine::Engine engine;
    engine::Renderer& renderer = engine.GetService<engine::Renderer>();
    IronSource& sdk;

    explicit MediationWorld(bool init = true) : sdk(Prepare(engine, renderer)) {
        sdk.SetFill(1);
        sdk.SetLatency(0.5);
        if (init)
            sdk.Init(AppKey, {IronSource::BANNER, IronSource::INTERSTITIAL, IronSource::REWARDED_VIDEO});
    }
    ~MediationWorld() { IronSource::ResetDefaults(); }

    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60))); }

    // The delivered events whose names start with the prefix, in order.
    std::vector<std::string> Delivered(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& name : sdk.deliveredEvents())
            if (name.starts_with(prefix)) out.push_back(name.substr(prefix.size()));
        return out;
    }

    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& delivered : sdk.deliveredEvents()) n += delivered == name;
        return n;
    }

    void LoadInterstitial() {
        sdk.LoadInterstitial();
        RunSeconds(1);
        ASSERT_TRUE(sdk.IsInterstitialReady());
    }

private:
    static IronSource& Prepare(engine::Engine& engine, engine::Renderer& renderer) {
        engine::Log::SetEchoToStderr(false);
        IronSource::ResetDefaults();
        std::string error;
        engine::RenderSettings settings{540, 1170, true};
        settings.drawEveryFrame = false;  // drawn when a test reads pixels
        EXPECT_TRUE(renderer.Init(settings, &error)) << error;
        engine.GetService<engine::Input>();
        return IronSource::Agent();
    }
};

}  // namespace mediation_test

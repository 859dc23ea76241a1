/*
 * Gives the mediation tests a running headless engine with the SDK singleton set to load
 * predictably, plus helpers that advance time and read back delivered events. The singleton
 * outlives a test, so it is reset before the engine launches and again when the world is torn
 * down.
 */
#pragma once
// The shared headless world (frames drawn when a test reads pixels) with the mediation stand-in
// initialised for the three ad units.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "sdk/mediation/IronSource.h"
#include "support/HeadlessWorld.h"

namespace mediation_test {

using sdk::mediation::IronSource;

struct MediationWorld {
    static constexpr const char* AppKey = "SECRETAPPKEY0001";

    // Must stay the first member: engine and renderer below are initialised from it.
    testsupport::HeadlessWorld world{Options()};
    engine::Engine& engine = *world.engine;
    engine::Renderer& renderer = world.renderer();
    IronSource& sdk = IronSource::Agent();

    explicit MediationWorld(bool init = true) {
        // A fill of 1 replaces the default 0.95 so that no load comes back empty by chance; both
        // settings go in before Init.
        sdk.SetFill(1);
        sdk.SetLatency(0.5);
        if (init)
            sdk.Init(AppKey, {IronSource::BANNER, IronSource::INTERSTITIAL, IronSource::REWARDED_VIDEO});
    }
    // The body runs before the members are destroyed, so the engine still exists during the reset.
    ~MediationWorld() { IronSource::ResetDefaults(); }

    void RunSeconds(double seconds) { world.RunSeconds(seconds); }

    // The delivered events whose names start with the prefix, in order.
    std::vector<std::string> Delivered(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& name : sdk.deliveredEvents())
            if (name.starts_with(prefix)) out.push_back(name.substr(prefix.size()));
        return out;
    }

    int Count(std::string_view name) const {
        int n = 0;
        // Compares whole names, unlike Delivered; a match adds 1.
        for (const auto& delivered : sdk.deliveredEvents()) n += delivered == name;
        return n;
    }

    void LoadInterstitial() {
        sdk.LoadInterstitial();
        // Twice the 0.5 second latency. The assertion below leaves only this helper, so the
        // calling test carries on after a failure.
        RunSeconds(1);
        ASSERT_TRUE(sdk.IsInterstitialReady());
    }

private:
    static testsupport::HeadlessOptions Options() {
        testsupport::HeadlessOptions options;
        options.tag = "mediation";
        options.beforeLaunch = [] { IronSource::ResetDefaults(); };
        return options;
    }
};

}  // namespace mediation_test

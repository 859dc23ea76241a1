#pragma once
// One app run for the ads tests: the publisher test run with the mediation stand-in scripted for quick
// full loads, the start-up component present (the rewarded adapter waits through it) but not started,
// and the ads manager's routines run on the test host.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/SharedInstances.h"
#include "engine/core/Log.h"
#include "sdk/mediation/IronSource.h"
#include "tests/zest/ZestTestRun.h"
#include "zest/ZestBehaviour.h"
#include "zest/ZestGameConfig.h"
#include "zest/ads/ZestAds.h"

namespace zest_test {

class AdsTestRun : public ZestTestRun {
protected:
    static constexpr const char* AndroidKey = "SECRETANDROIDKEY";

    AdsTestRun() { Prepare(); }
    ~AdsTestRun() override { sdk::mediation::IronSource::ResetDefaults(); }

    void Prepare() {
        sdk::mediation::IronSource::ResetDefaults();
        auto* startUp = Zest::SharedInstances::Make<Zest::ZestBehaviour>(*host->gameObject());
        startUp->SetEnabled(false);
        Zest::Ads::ZestAds::SetRoutineRunner([this](engine::Routine r) { host->StartRoutine(std::move(r)); });
        Sdk().SetFill(1);
        Sdk().SetLatency(0.5);
        Sdk().SetAutoComplete(true);
    }

    static sdk::mediation::IronSource& Sdk() { return sdk::mediation::IronSource::Agent(); }

    static Zest::ZestGameConfig Config() {
        Zest::ZestGameConfig config;
        config.IronSrc.IronSourceAndroidAppKey = AndroidKey;
        config.IronSrc.IronSourceIOSAppKey = "SECRETIOSKEY";
        return config;
    }

    // Init, then time for the three objects to be made and the full-screen ads to load.
    void InitAds() {
        Zest::Ads::ZestAds::Init(Config());
        RunSeconds(1);
    }

    void RelaunchAds() {
        Relaunch();
        Prepare();
    }
};

// Records the answers of one show request.
struct Answers {
    std::vector<bool> rewarded;
    int interstitial = 0;
    std::function<void(bool)> Rewarded() {
        return [this](bool earned) { rewarded.push_back(earned); };
    }
    std::function<void()> Interstitial() {
        return [this] { ++interstitial; };
    }
};

}  // namespace zest_test

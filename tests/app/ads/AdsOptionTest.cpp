/*
 * Checks that ads option text becomes process-wide defaults, which the mediation agent of an
 * engine created afterwards takes up. Since those defaults outlive a test, the fixture resets them
 * before and after each one.
 */
#include "app/ads/AdsOption.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/mediation/IronSource.h"

namespace {

using sdk::mediation::IronSource;
using sdk::mediation::ShowOutcome;

class AdsOption : public ::testing::Test {
protected:
    AdsOption() {
        engine::Log::SetEchoToStderr(false);
        IronSource::ResetDefaults();
    }
    ~AdsOption() override { IronSource::ResetDefaults(); }
};

TEST_F(AdsOption, ScriptsEveryNetworkStartedAfterIt) {
    app::ApplyAdsOption("fill=0,latency=2");
    app::ApplyAdsOption("next=failed|closed+click");  // adds to what an earlier use set
    engine::Engine engine;
    const auto& settings = IronSource::Agent().settings();
    EXPECT_EQ(settings.fill, 0);
    EXPECT_EQ(settings.latency, 2);
    // The single next list scripts both ad kinds: two entries, the first failed and the last
    // closed with a click.
    ASSERT_EQ(settings.interstitialShows.size(), 2u);
    EXPECT_EQ(settings.rewardedShows.front().outcome, ShowOutcome::Failed);
    EXPECT_TRUE(settings.interstitialShows.back().click);
}

TEST_F(AdsOption, UnreadableTextChangesNothing) {
    app::ApplyAdsOption("fill=0.5");
    // The readable latency=1 comes before the rejected fill=2, yet latency keeps its default of
    // 0.5: nothing is applied by halves.
    EXPECT_THROW(app::ApplyAdsOption("latency=1,fill=2"), std::invalid_argument);
    EXPECT_EQ(IronSource::Defaults().fill, 0.5);
    EXPECT_EQ(IronSource::Defaults().latency, 0.5);
}

}  // namespace

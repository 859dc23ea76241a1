/*
 * Checks the default mediation settings and the parser that turns a comma-separated key=value text
 * into them, including the text it must refuse.
 */
#include "sdk/mediation/MediationSettings.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>

using sdk::mediation::MediationSettings;
using sdk::mediation::ScriptedShow;
using sdk::mediation::ShowOutcome;

namespace {

TEST(MediationSettings, DefaultsMakeAQuickDemonstration) {
    MediationSettings s;
    EXPECT_EQ(s.latency, 0.5);
    EXPECT_EQ(s.fill, 0.95);
    EXPECT_EQ(s.interstitialCloseDelay, 3);
    EXPECT_EQ(s.rewardedDuration, 5);
    // Unset is a third state beside on and off, hence the optional.
    EXPECT_FALSE(s.autoComplete.has_value());
}

TEST(MediationSettings, TextSetsOnlyTheKeysItNames) {
    // Both next here and interstitial below fill the interstitial queue. A bar separates
    // successive shows, +click sets the click flag of one show, and the space after a comma is
    // ignored.
    MediationSettings s = MediationSettings::Parse(
        "fill=0.9, latency=0.25,close=2,video=4,late=1.5,auto=on,next=watched|closed+click,rewarded=late");
    EXPECT_EQ(s.fill, 0.9);
    EXPECT_EQ(s.latency, 0.25);
    EXPECT_EQ(s.interstitialCloseDelay, 2);
    EXPECT_EQ(s.rewardedDuration, 4);
    EXPECT_EQ(s.lateRewardDelay, 1.5);
    EXPECT_EQ(s.autoComplete, true);
    EXPECT_EQ(s.interstitialShows,
              (std::deque<ScriptedShow>{{ShowOutcome::Watched, false}, {ShowOutcome::Closed, true}}));
    EXPECT_EQ(s.rewardedShows, (std::deque<ScriptedShow>{{ShowOutcome::Late, false}}));

    MediationSettings base;
    base.latency = 2;
    // Keys the text leaves out keep the value of the base passed in, so latency stays 2.
    MediationSettings t = MediationSettings::Parse("interstitial=failed|silent", base);
    EXPECT_EQ(t.latency, 2);
    EXPECT_EQ(t.interstitialShows,
              (std::deque<ScriptedShow>{{ShowOutcome::Failed, false}, {ShowOutcome::Silent, false}}));
    EXPECT_TRUE(t.rewardedShows.empty());
}

class MediationSettingsRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(MediationSettingsRejects, NamingThePart) {
    try {
        MediationSettings::Parse(GetParam());
        // Reached only if Parse returns; an exception of another type would escape the catch and
        // fail the test too.
        FAIL() << "accepted " << GetParam();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("--ads: cannot read"), std::string::npos);
    }
}

// Covers a fill above 1, an empty value, a negative and a non-numeric latency, a wrong switch
// word, a bad second list entry, a bad suffix, an unknown key and a key without a value.
INSTANTIATE_TEST_SUITE_P(BadText, MediationSettingsRejects,
                         ::testing::Values("fill=1.5", "fill=", "latency=-1", "latency=fast", "auto=yes",
                                           "next=watched|skipped", "next=closed+tap", "colour=red", "fill"));

}  // namespace

/*
 * Checks that AdUnits counts as empty only with three empty names and that it survives a trip
 * through JSON text and back.
 */
#include "zest/ads/AdUnits.h"

#include "base/JsonUtils.h"

#include <gtest/gtest.h>

using Zest::JsonUtils;
using Zest::Ads::AdUnits;

namespace {

TEST(AdUnitsTest, EmptyOnlyWhenAllThreeAreEmpty) {
    EXPECT_TRUE(AdUnits().IsEmpty());
    EXPECT_TRUE(AdUnits("", "", "").IsEmpty());
    // One name alone is enough, tried with the last and then the first, so an IsEmpty that looked
    // at a single field would fail.
    EXPECT_FALSE(AdUnits("", "", "rewardedvideo").IsEmpty());
    EXPECT_FALSE(AdUnits("banner", "", "").IsEmpty());

    AdUnits units("banner", "interstitial", "rewardedvideo");
    EXPECT_EQ(units.BannerAdUnit, "banner");
    EXPECT_EQ(units.InterstitialAdUnit, "interstitial");
    EXPECT_EQ(units.RewardedVideoAdUnit, "rewardedvideo");
}

TEST(AdUnitsTest, RoundTripsThroughJson) {
    AdUnits units("b", "i", "r");
    std::string text = JsonUtils::SerializeObject(units);
    EXPECT_EQ(text, R"({"BannerAdUnit":"b","InterstitialAdUnit":"i","RewardedVideoAdUnit":"r"})");
    EXPECT_EQ(JsonUtils::DeserializeObject<AdUnits>(text), units);
}

}  // namespace

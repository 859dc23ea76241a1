/*
 * Numbers the three ad formats with explicit values, 0 to 2.
 */
#pragma once

namespace Zest::Ads {

enum class AdUnitType { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

}  // namespace Zest::Ads

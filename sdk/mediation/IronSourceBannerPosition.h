/*
 * Names the two places a banner can take, top or bottom.
 */
#pragma once

namespace sdk::mediation {

enum class IronSourceBannerPosition { TOP, BOTTOM };

}  // namespace sdk::mediation

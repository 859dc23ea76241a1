#pragma once

namespace Zest::Ads {

// Only IronSrc is used; the other family's adapters are not part of this game.
enum class MediationType { Mopub = 0, IronSrc = 1 };

}  // namespace Zest::Ads

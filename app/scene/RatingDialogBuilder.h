#pragma once
// The game's rating dialog on the popup frame: title, message and the three answers stacked.
namespace Zest::AppRater {
class ZestAppRaterCustomUI;
}

namespace app::scene {

Zest::AppRater::ZestAppRaterCustomUI* BuildRatingDialog();

}  // namespace app::scene

/*
 * Copies the current availability of both ad types to their buttons on each late update, skipping
 * empty handles.
 */
#include "app/scene/AdButtonsReadiness.h"

#include "zest/ZestKit.h"

namespace app::scene {

void AdButtonsReadiness::LateUpdate() {
    if (interstitialButton) interstitialButton->interactable = Zest::ZestKit::IsInterstitialAvailable();
    if (rewardedVideoButton) rewardedVideoButton->interactable = Zest::ZestKit::IsRewardedVideoAvailable();
}

}  // namespace app::scene

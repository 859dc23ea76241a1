#include "zest/ads/BannerBackground.h"

#include "engine/core/GameObject.h"
#include "zest/ads/BannerAd.h"

namespace Zest::Ads {

void BannerBackground::Start() {
    // Bound to this component, so a handler never outlives it even if OnDestroy is skipped.
    _showingId = BannerAd::OnBannerShowing.Subscribe(this, [this] { Show(); });
    _hidingId = BannerAd::OnBannerHiding.Subscribe(this, [this] { Hide(); });
    Hide();
}

void BannerBackground::OnDestroy() {
    if (_showingId) BannerAd::OnBannerShowing.Unsubscribe(_showingId);
    if (_hidingId) BannerAd::OnBannerHiding.Unsubscribe(_hidingId);
    _showingId = _hidingId = 0;
}

void BannerBackground::Show() {
    gameObject()->SetActive(true);
}

void BannerBackground::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace Zest::Ads

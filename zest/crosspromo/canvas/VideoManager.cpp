/*
 * Picks promotion clips in turn and moves them through the player into the image. ChooseVideo()
 * works on the shared promo info: Assets is what may be shown, Waterfall what this round has
 * already shown. PrepareVideo() only starts the loading; OnVideoComplete() has to follow once the
 * player is ready, and it alone makes the image visible.
 */
#include "zest/crosspromo/canvas/VideoManager.h"

#include <algorithm>
#include <stdexcept>

#include "zest/crosspromo/CrossPromoInfo.h"
#include "zest/crosspromo/ZestCrossPromo.h"
#include "zest/crosspromo/utils/CacheManager.h"
#include "zest/crosspromo/utils/MobileCrossPromoWrapper.h"

namespace Zest::CrossPromo::Canvas {

using Utils::CacheManager;
using Utils::MobileCrossPromoWrapper;

VideoManager::VideoManager(engine::VideoPlayer* videoPlayer, engine::RawImage* content)
    : videoPlayer_(videoPlayer), content_(content) {}

// With A, B and C where B is not cached, the calls give A, C, A, C: the third finds nothing new,
// so the code after the loop starts a new round with the first asset.
std::optional<AssetModel> VideoManager::ChooseVideo() {
    auto* info = ZestCrossPromo::Info();
    if (!info) return std::nullopt;
    auto& assets = info->Assets;
    auto& waterfall = info->Waterfall;
    // Each asset has had its turn, so a new round begins. The test is not for equality because
    // Assets can shrink when installed games are removed.
    if (assets.size() <= waterfall.size()) waterfall.clear();
    // The loop runs over a copy because it erases installed games from Assets itself.
    const auto copy = assets;
    for (const auto& asset : copy) {
        if (!CacheManager::IsFileExist(asset.file_path)) continue;
        if (std::find(waterfall.begin(), waterfall.end(), asset) != waterfall.end()) continue;
        if (MobileCrossPromoWrapper::IsAppInstalled(asset.game)) {
            assets.erase(std::remove(assets.begin(), assets.end(), asset), assets.end());
            continue;
        }
        waterfall.push_back(asset);
        return asset;
    }
    waterfall.clear();
    if (assets.empty()) return std::nullopt;
    waterfall.push_back(assets[0]);
    return assets[0];
}

// The old texture is released before the file check, so a throw leaves no earlier frame in the
// image. A player that is already gone ends the call silently.
void VideoManager::PrepareVideo(const AssetModel& asset) {
    ReleaseTexture();
    if (!CacheManager::IsFileExist(asset.file_path))
        throw std::runtime_error("Can not read the file because it doesn't exist");
    if (!videoPlayer_) return;
    videoPlayer_->url = CacheManager::Path() + asset.file_path;
    videoPlayer_->Prepare();
}

// The texture stays set while the image is hidden; the next PrepareVideo() releases it.
void VideoManager::StopVideo() {
    if (content_) content_->SetEnabled(false);
    if (videoPlayer_) videoPlayer_->Stop();
}

void VideoManager::ReleaseTexture() {
    if (content_) content_->texture.reset();
}

void VideoManager::OnVideoComplete(engine::VideoPlayer* source) {
    if (!source || !content_) return;
    // The player made its texture at the clip's own frame size; it is updated in place every frame.
    content_->texture = source->texture();
    content_->SetEnabled(true);
}

}  // namespace Zest::CrossPromo::Canvas

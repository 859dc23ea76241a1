#pragma once
// Chooses the next promotion video from the cache, prepares it in the player and routes its frames into
// the raw image.
#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "zest/crosspromo/AssetModel.h"

namespace Zest::CrossPromo::Canvas {

class VideoManager {
public:
    VideoManager(engine::VideoPlayer* videoPlayer, engine::RawImage* content);

    // The next asset of the rotation; empty when there is none.
    std::optional<AssetModel> ChooseVideo();
    // Raises when the asset's file is not cached.
    void PrepareVideo(const AssetModel& asset);
    void StopVideo();
    void ReleaseTexture();
    // The player's prepared handler: shows the player's frames in Content.
    void OnVideoComplete(engine::VideoPlayer* source);

    engine::RawImage* Content() const { return content_.get(); }
    engine::VideoPlayer* VideoPlayer() const { return videoPlayer_.get(); }

private:
    engine::Handle<engine::VideoPlayer> videoPlayer_;
    engine::Handle<engine::RawImage> content_;
};

}  // namespace Zest::CrossPromo::Canvas

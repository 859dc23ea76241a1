#pragma once
// The square that plays the promotion videos one after another and opens the promoted game's store
// page on a tap. The facade drives it through CrossPromoEvents; it answers through the facade's events.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "zest/crosspromo/AssetModel.h"
#include "zest/crosspromo/canvas/VideoManager.h"

namespace Zest::CrossPromo::Canvas {

class SquareFormat : public engine::Script<SquareFormat> {
public:
    static constexpr const char* ItunesUrl = "https://apps.apple.com/us/app/apple-store/id{0}";
    static constexpr const char* PlaystoreUrl = "https://play.google.com/store/apps/details?id={0}";

    // The view created last; nullptr once it is destroyed.
    static SquareFormat* Instance();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Display();
    void Hide();
    void OnClickEvent();

    engine::Routine StartDisplay();
    engine::Routine WaitCrossPromoReady(VideoManager* videoManager);
    engine::Routine Retry();

    // A store page is opened only for a package name: letters, digits and "_" in dot-separated parts.
    static bool IsPackageName(const std::string& bundleId);

    const std::optional<AssetModel>& asset() const { return _asset; }
    bool isActive() const { return _isActive; }
    int retries() const { return _retries; }
    VideoManager* videoManager() const { return _videoManager.get(); }

private:
    void Reset();
    void CancelRetry();

    std::unique_ptr<VideoManager> _videoManager;
    int _retries = 1;
    std::optional<AssetModel> _asset;
    bool _isActive = false;
    bool _isWaiting = false;
    // Start has run (with or without building the video manager).
    bool _started = false;
    engine::RoutineHandle retry_;
    int showId_ = -1;
    int hideId_ = -1;
};

}  // namespace Zest::CrossPromo::Canvas

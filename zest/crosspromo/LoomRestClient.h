#pragma once
// The promotion service's client: fetches the list of games to promote, keeps the video cache in step
// with it, downloads the videos the view will need, retries failed fetches with a growing delay and
// reports when the promotion is ready. Lives on a hidden object for the whole run.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "zest/crosspromo/AssetModel.h"
#include "zest/crosspromo/CrossPromoSettings.h"
#include "zest/crosspromo/RoutineQueue.h"

namespace Zest::CrossPromo {

class LoomRestClient : public engine::Script<LoomRestClient> {
public:
    static constexpr const char* os = "android";

    static LoomRestClient* CreateHost();

    void Awake() override;

    // One fetch-and-download pass; a no-op while one runs.
    void GetGameInfoAndDownload();
    void BufferVideosInCache();
    bool IsRetrieveInfo() const { return _retreiveInfo; }
    // Runs the action one frame later when a view exists then; otherwise onNoView.
    void WaitForFirstFrame(std::function<void()> action, std::function<void()> onNoView = {});
    static void CleanCache();

    engine::Routine StartGetGameInfoAndDownload();
    engine::Routine StartGetGameInfo();
    engine::Routine DownloadFiles();
    engine::Routine DownloadNextFiles(int waterfallCount);
    engine::Routine WaitFinishRetreivingInfo();
    engine::Routine Retry();
    engine::Routine StartWaitForFirstFrame(std::function<void()> action, std::function<void()> onNoView);

    int retries() const { return _retries; }
    const CrossPromoSettings& settings() const { return settings_; }

private:
    // Downloads one asset's video into the cache, within the size limits; true when the file is in.
    engine::Routine Download(AssetModel asset, bool warn, bool* ok);
    void RaiseReady();

    bool _retreiveInfo = false;
    int _retries = 1;
    std::unique_ptr<RoutineQueue> _queueDownload;
    CrossPromoSettings settings_;
};

}  // namespace Zest::CrossPromo

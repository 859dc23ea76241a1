#include "zest/crosspromo/LoomRestClient.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/ZestLog.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/storage/SettingsStore.h"
#include "zest/crosspromo/CrossPromoInfo.h"
#include "zest/crosspromo/EventManager.h"
#include "zest/crosspromo/ZestCrossPromo.h"
#include "zest/crosspromo/canvas/SquareFormat.h"
#include "zest/crosspromo/utils/CacheManager.h"
#include "zest/crosspromo/utils/ExceptionText.h"
#include "zest/crosspromo/utils/SettingsStoreUtils.h"

namespace Zest::CrossPromo {

using Utils::CacheManager;
using Utils::ExceptionText;
using Utils::SettingsStoreUtils;

namespace {

constexpr const char* TAG = ZestCrossPromo::TAG;

// Init makes the info before it creates the client, so the pointer is set by the time a pass runs.
// The static CleanCache depends on the same order.
CrossPromoInfo& Info() {
    return *ZestCrossPromo::Info();
}

// Counts from the network are clamped to the list, so a negative or huge one cannot ask for more.
std::size_t Clamp(std::int32_t count, std::size_t size) {
    // The sign is tested before the cast: -1 as a size_t would be a huge number and select the
    // whole list instead of nothing. With 3 assets a count of 5 gives 3, and -1 gives 0.
    if (count <= 0) return 0;
    return std::min<std::size_t>(std::size_t(count), size);
}

// Clears a flag when the routine that set it ends, also when it is stopped or raised.
struct FlagReset {
    bool& flag;
    ~FlagReset() { flag = false; }
};

}  // namespace

LoomRestClient* LoomRestClient::CreateHost() {
    auto* host = engine::GameObject::Create("RestClientCrossPromotion");
    return host->AddComponent<LoomRestClient>();
}

void LoomRestClient::Awake() {
    _retries = 1;
    _retreiveInfo = false;
    _queueDownload = std::make_unique<RoutineQueue>(this);
    gameObject()->MarkDontDestroyOnLoad();
    settings_ = CrossPromoSettings::Load();
    CacheManager::ClearPartialDownloads();
}

void LoomRestClient::GetGameInfoAndDownload() {
    // Two retries waking in one frame must not run two passes side by side.
    if (_retreiveInfo) return;
    Info().CrossPromoIsReady = false;
    StartRoutine(StartGetGameInfoAndDownload());
}

// The flag stays up through the downloads, not just the fetch, so a routine that waits for it
// finds the pass completely over. The fetch must end first, because DownloadFiles chooses its path
// by CurrentGame.
engine::Routine LoomRestClient::StartGetGameInfoAndDownload() {
    _retreiveInfo = true;
    FlagReset reset{_retreiveInfo};
    co_await StartGetGameInfo();
    co_await DownloadFiles();
}

engine::Routine LoomRestClient::StartGetGameInfo() {
    auto& info = Info();
    const std::string url =
        settings_.baseUrl + "/?bundleId=" + engine::Application::identifier() + "&os=" + os;
    if (!CrossPromoSettings::MayCarryToken(settings_.baseUrl)) {
        // The token would travel in clear or to an address we cannot check: no request at all.
        info.HasInternet = false;
        ZestLog::LogW(TAG,
                      "The promotion service address is neither https nor http on this machine; "
                      "no request is sent.");
        co_return;
    }
    engine::HttpRequest request;
    request.url = url;
    request.headers.emplace_back("token", settings_.token);
    request.timeoutSeconds = 10;
    request.maxBodyBytes = CrossPromoSettings::MaxListingBytes;
    request.caFile = settings_.caFile;
    auto op = engine::HttpClient::Current().Get(std::move(request));
    co_await op->Wait();
    const auto& response = op->response();
    if (!response.succeeded()) {
        // Any answer means the network is there, also one whose body was over the limit.
        info.HasInternet = !response.transportError || response.responseCode > 0;
        ZestLog::Log(TAG, "Failed to retrieve game information for cross promotion " +
                              std::to_string(static_cast<long long>(response.responseCode)) + " " +
                              (response.error.empty() ? "HTTP " + std::to_string(response.responseCode)
                                                      : response.error));
        if (response.responseCode != 404) StartRoutine(Retry());
        co_return;
    }
    _retries = 1;
    info.HasInternet = true;
    try {
        const std::string text = response.text();
        if (text.empty()) throw std::runtime_error("JSON Empty");
        info.CurrentGame = GameModel::Parse(text);
        info.FilterAssets();
    } catch (const std::exception& e) {
        ZestLog::Log(TAG, ExceptionText::Of(e));
        info.CurrentGame.reset();
    }
}

void LoomRestClient::RaiseReady() {
    if (auto* callback = ZestCrossPromo::Callback()) callback->initComplete.Invoke(Info().Format);
}

// Reports ready at the earliest moment there is something to show: at once when the cleaned cache
// still holds a file, otherwise after the first successful download. The handler of initComplete
// sets CrossPromoIsReady, which keeps the later checks from reporting again in the same pass.
engine::Routine LoomRestClient::DownloadFiles() {
    auto& info = Info();
    if (!info.CurrentGame) {
        info.FillAssetsListFromCache();
        if (!info.CrossPromoIsReady) RaiseReady();
        co_return;
    }
    CleanCache();
    if (!CacheManager::GetAllFilesFromCache().empty() && !info.CrossPromoIsReady) RaiseReady();
    // A copy, because the loop holds references into the list across co_await, while other code
    // may change the shared one.
    const auto assets = info.Assets;
    const std::size_t limit = Clamp(info.CurrentGame->first_time_videos_in_cache, assets.size());
    for (std::size_t count = 0; count < limit; ++count) {
        const auto& asset = assets[count];
        // Written before the existence check, so the record of a video that is already cached is
        // refreshed with the new listing's data.
        engine::SettingsStore::SetString(SettingsStoreUtils::GetKey(asset.file_path), asset.ToJson());
        if (CacheManager::IsFileExist(asset.file_path)) continue;
        bool ok = false;
        co_await Download(asset, true, &ok);
        if (ok && !Info().CrossPromoIsReady) RaiseReady();
    }
    // Reached without a report when the limit is 0 or every download failed; the subscribers are
    // still told that the pass is through.
    if (!Info().CrossPromoIsReady) RaiseReady();
}

engine::Routine LoomRestClient::Download(AssetModel asset, bool warn, bool* ok) {
    *ok = false;
    const auto fail = [&](const std::string& why) {
        if (warn) ZestLog::LogW(TAG, "Failed to download file in cache: " + why);
    };
    if (!CrossPromoSettings::IsWebAddress(asset.file_url)) {
        fail("the address is not http or https");
        co_return;
    }
    const auto target = std::filesystem::path(CacheManager::Path()) / asset.file_path;
    if (!CacheManager::IsSafeFilePath(asset.file_path)) {
        fail("the file path is not a path of the cache");
        co_return;
    }
    if (!CacheManager::PrepareFolders(asset.file_path)) {
        fail("the cache folder cannot be used");
        co_return;
    }
    const auto used = CacheManager::CacheSize();
    if (used >= settings_.maxCacheBytes) {
        // Always said: a full cache is a setting to look at, not a network hiccup.
        ZestLog::LogW(TAG,
                      "The video cache is full; asset " + std::to_string(asset.id) + " is not downloaded.");
        co_return;
    }
    engine::HttpRequest request;
    request.url = asset.file_url;
    request.maxBodyBytes = std::min<std::size_t>(settings_.maxVideoBytes, settings_.maxCacheBytes - used);
    request.lowSpeedBytesPerSecond = settings_.lowSpeedBytesPerSecond;
    request.lowSpeedSeconds = settings_.lowSpeedSeconds;
    request.tempFolder = CacheManager::PartialPath();
    request.caFile = settings_.caFile;
    auto op = engine::HttpClient::Current().Download(std::move(request), target.string());
    co_await op->Wait();
    if (!op->response().succeeded()) {
        fail(op->response().error);
        co_return;
    }
    *ok = true;
}

// Needs the assets of a current listing: with an empty list every cached file is deleted, which is
// why DownloadFiles calls it only when CurrentGame is set. An exception ends the cleaning with a
// warning and the pass goes on.
void LoomRestClient::CleanCache() {
    try {
        const auto& assets = Info().Assets;
        for (const auto& path : CacheManager::GetAllFilesFromCache()) {
            const std::string relative = CacheManager::RelativePath(path);
            // The very file an asset names is kept; a key match alone ("a/bc.mp4" for "ab/c.mp4") is not.
            bool keep = false;
            bool keyInUse = false;
            for (const auto& asset : assets) {
                if (asset.file_path == relative) keep = true;
                if (CacheManager::CompareTwoFilesName(asset.file_path, path)) keyInUse = true;
            }
            if (keep) continue;
            CacheManager::DeleteFile(path);
            // Only a record key a cached video can have is removed; never another asset's, never the game's.
            if (!keyInUse && CacheManager::IsSafeFilePath(relative))
                engine::SettingsStore::DeleteKey(SettingsStoreUtils::GetKey(path));
        }
    } catch (const std::exception& e) {
        ZestLog::LogW(TAG, ExceptionText::Of(e));
    }
}

void LoomRestClient::BufferVideosInCache() {
    // The count is taken now, at the moment of the request, while the job reads the listing only
    // when its turn in the queue comes.
    const int shown = int(Info().Waterfall.size());
    _queueDownload->EnqueueAction([this, shown] { return DownloadNextFiles(shown); });
}

engine::Routine LoomRestClient::DownloadNextFiles(int waterfallCount) {
    if (!Info().CurrentGame) co_return;
    co_await WaitFinishRetreivingInfo();
    auto& info = Info();
    // Checked again because the pass just waited for may have dropped the listing.
    if (!info.CurrentGame) co_return;
    const auto assets = info.Assets;
    // Skips as many assets as the waterfall had entries and takes the next buffer_videos. With 5
    // assets, a count of 2 and buffer_videos 4, skip is 2 and limit 3, so indexes 2 to 4 are
    // visited. Since skip never exceeds the size, the subtraction below cannot wrap.
    const std::size_t skip = Clamp(waterfallCount, assets.size());
    const std::size_t limit = Clamp(info.CurrentGame->buffer_videos, assets.size() - skip);
    for (std::size_t i = 0; i < limit; ++i) {
        const auto& asset = assets[skip + i];
        if (CacheManager::IsFileExist(asset.file_path)) continue;
        engine::SettingsStore::SetString(SettingsStoreUtils::GetKey(asset.file_path), asset.ToJson());
        bool ok = false;
        co_await Download(asset, false, &ok);
    }
}

engine::Routine LoomRestClient::WaitFinishRetreivingInfo() {
    co_await engine::WaitWhile([this] { return _retreiveInfo; });
}

engine::Routine LoomRestClient::Retry() {
    // The delay doubles from 0.2 seconds at _retries 1 to 102.4 seconds at 10; the next failure
    // finds 11 and gives up. A successful response sets the count back to 1.
    if (_retries > 10) co_return;
    co_await engine::WaitForSecondsRealtime(float(0.1 * std::pow(2.0, _retries)));
    _retries = _retries + 1;
    // Another pass may have started during the delay, and GetGameInfoAndDownload would ignore the
    // call while it runs.
    co_await WaitFinishRetreivingInfo();
    GetGameInfoAndDownload();
}

void LoomRestClient::WaitForFirstFrame(std::function<void()> action, std::function<void()> onNoView) {
    StartRoutine(StartWaitForFirstFrame(std::move(action), std::move(onNoView)));
}

engine::Routine LoomRestClient::StartWaitForFirstFrame(std::function<void()> action,
                                                       std::function<void()> onNoView) {
    // Gives a view that is being created in this frame the chance to exist before the check.
    co_await engine::NextFrame();
    if (!Canvas::SquareFormat::Instance()) {
        ZestLog::LogW(TAG, "No prefab found.");
        if (onNoView) onNoView();
        co_return;
    }
    if (action) action();
}

}  // namespace Zest::CrossPromo

#include "zest/crosspromo/canvas/SquareFormat.h"

#include <cmath>
#include <regex>

#include "base/ZestLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "zest/crosspromo/CrossPromoInfo.h"
#include "zest/crosspromo/EventManager.h"
#include "zest/crosspromo/ZestCrossPromo.h"
#include "zest/crosspromo/canvas/CrossPromoEvents.h"
#include "zest/crosspromo/utils/ExceptionText.h"

namespace Zest::CrossPromo::Canvas {

namespace {

constexpr const char* TAG = ZestCrossPromo::TAG;

// Held as an engine service and not as a global, so the last view belongs to whichever engine is
// current when it is asked for.
struct LastView : engine::Service {
    engine::Handle<SquareFormat> view;
};

LastView& Last() {
    return engine::Engine::Current().GetService<LastView>();
}

// A null message stands for nothing to play or no network; failures with a cause pass their text.
// Without a registered callback the error is dropped.
void RaiseError(const std::string* message) {
    if (auto* callback = ZestCrossPromo::Callback()) callback->error.Invoke(message);
}

}  // namespace

SquareFormat* SquareFormat::Instance() {
    return Last().view.get();
}

// At least two parts are needed, each starting with a letter: "com.my_game" passes, "game" and
// "com.1up" do not. The length is tested first, so the regex never runs on more than 255 bytes.
bool SquareFormat::IsPackageName(const std::string& bundleId) {
    static const std::regex package(R"([A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+)");
    return bundleId.size() <= 255 && std::regex_match(bundleId, package);
}

// The subscriptions last from Awake to OnDestroy, not from enable to disable.
void SquareFormat::Awake() {
    Last().view = this;
    _retries = 1;
    gameObject()->SetName("CrossPromoGameObject");
    showId_ = CrossPromoEvents::ShowEvent().Subscribe(this, [this] { Display(); });
    hideId_ = CrossPromoEvents::HideEvent().Subscribe(this, [this] { Hide(); });
}

void SquareFormat::Start() {
    try {
        auto* player = GetComponentInChildren<engine::VideoPlayer>(true);
        auto* image = GetComponentInChildren<engine::RawImage>(true);
        if (!player || !image) throw std::runtime_error("The view needs a video player and a raw image");
        _videoManager = std::make_unique<VideoManager>(player, image);
        image->SetEnabled(false);
        // The image is hidden at once so that the last frame does not stay up while the next clip
        // is chosen.
        player->loopPointReached.Subscribe(this, [this](engine::VideoPlayer*) {
            if (_videoManager && _videoManager->Content()) _videoManager->Content()->SetEnabled(false);
            Display();
        });
        // The listener gets a pointer to _asset itself, which the next Display() empties, so it
        // has to copy what it wants to keep.
        player->prepareCompleted.Subscribe(this, [this](engine::VideoPlayer* source) {
            if (_videoManager) _videoManager->OnVideoComplete(source);
            if (auto* callback = ZestCrossPromo::Callback())
                callback->shown.Invoke(_asset ? &*_asset : nullptr);
        });
        // A file the player cannot read ends like a missing one, and the view backs off before trying again.
        player->errorReceived.Subscribe(this, [this](engine::VideoPlayer*, const std::string& message) {
            RaiseError(&message);
            if (_videoManager) _videoManager->StopVideo();
            _asset.reset();
            if (_isActive && !retry_.IsRunning()) retry_ = StartRoutine(Retry());
        });
    } catch (const std::exception& e) {
        ZestLog::LogE(TAG, Utils::ExceptionText::Of(e));
    }
    // Set after a failure too; otherwise WaitCrossPromoReady() would wait forever for a video
    // manager that was never built.
    _started = true;
}

void SquareFormat::OnEnable() {
    _isWaiting = false;
}

void SquareFormat::OnDisable() {
    Reset();
}

void SquareFormat::OnDestroy() {
    CrossPromoEvents::ShowEvent().Unsubscribe(showId_);
    CrossPromoEvents::HideEvent().Unsubscribe(hideId_);
}

void SquareFormat::Reset() {
    _retries = 1;
    _isActive = false;
    _isWaiting = false;
    if (_videoManager) _videoManager->StopVideo();
}

void SquareFormat::CancelRetry() {
    if (retry_.IsRunning()) retry_.Stop();
    retry_ = {};
}

void SquareFormat::Hide() {
    Reset();
    // A back-off left waiting would call Display() once more after a later show.
    CancelRetry();
}

// _asset is emptied first, so that StartDisplay() cannot take the previous clip for a fresh
// choice.
void SquareFormat::Display() {
    _isActive = true;
    _asset.reset();
    if (!_isWaiting) StartRoutine(StartDisplay());
}

engine::Routine SquareFormat::StartDisplay() {
    _isWaiting = true;
    co_await engine::WaitForEndOfFrame();
    co_await WaitCrossPromoReady(_videoManager.get());
    _isWaiting = false;
    if (_isActive && _asset) {
        _retries = 1;
        // A back-off left from an earlier failure would call Display() and replace the clip
        // prepared here.
        CancelRetry();
        try {
            if (!_videoManager) throw std::runtime_error("The view has no video manager");
            _videoManager->PrepareVideo(*_asset);
        } catch (const std::exception& e) {
            const std::string message = e.what();
            RaiseError(&message);
        }
        co_return;
    }
    if (!_isActive) {
        Reset();
    } else if (_videoManager) {
        _videoManager->StopVideo();
    }
    if (!retry_.IsRunning()) retry_ = StartRoutine(Retry());
}

engine::Routine SquareFormat::WaitCrossPromoReady(VideoManager* videoManager) {
    // A view shown in the frame it was activated in has its video manager only once Start has run; a
    // view whose Start could not build one goes on without it and reports the failure below.
    co_await engine::WaitUntil([this] {
        auto* info = ZestCrossPromo::Info();
        return (_videoManager || _started) && info && info->CrossPromoIsReady;
    });
    // The pointer passed in was read before the wait, when Start may not have run yet, so it is
    // read again.
    videoManager = _videoManager.get();
    auto* info = ZestCrossPromo::Info();
    if (info->HasInternet && engine::Application::IsNetworkReachable()) {
        if (_isActive) {
            try {
                if (videoManager) _asset = videoManager->ChooseVideo();
                if (!_asset) RaiseError(nullptr);
            } catch (const std::exception& e) {
                const std::string message = e.what();
                RaiseError(&message);
            }
        }
    } else if (_isActive) {
        RaiseError(nullptr);
    }
}

// Waits 2 to the power of _retries seconds: 2, 4, 8 and so on up to 1024. At 11 it ends at once,
// and no further automatic try follows until a chosen asset or Reset() puts the count back to 1.
engine::Routine SquareFormat::Retry() {
    if (_retries > 10) co_return;
    co_await engine::WaitForSecondsRealtime(float(std::pow(2.0, _retries)));
    _retries = _retries + 1;
    co_await engine::WaitUntil([this] { return _isActive; });
    // Dropped before Display(), so the new pass does not take this finishing routine for a pending
    // back-off.
    retry_ = {};
    Display();
}

void SquareFormat::OnClickEvent() {
    if (!_asset) return;
    // A copy, because a handler that leads to Display() empties _asset while the click callback
    // still needs the record.
    const AssetModel asset = *_asset;
    if (!asset.tracking_click.empty()) ZestCrossPromo::SendTracking(asset.tracking_click);
    // An accepted name holds nothing that needs escaping in the address.
    if (IsPackageName(asset.game.bundle_id)) {
        std::string url = PlaystoreUrl;
        url.replace(url.find("{0}"), 3, asset.game.bundle_id);
        engine::UrlOpener::Get().Open(url);
    } else {
        ZestLog::LogW(TAG, "The promoted game's bundle id is not a package name; no store page is opened.");
    }
    if (auto* callback = ZestCrossPromo::Callback()) callback->click.Invoke(&asset);
}

}  // namespace Zest::CrossPromo::Canvas

#include "zest/crosspromo/ZestCrossPromo.h"

#include <memory>
#include <utility>

#include "base/ZestLog.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "zest/ZestAnalytics.h"
#include "zest/crosspromo/AssetModel.h"
#include "zest/crosspromo/CrossPromoInfo.h"
#include "zest/crosspromo/CrossPromoSettings.h"
#include "zest/crosspromo/EventManager.h"
#include "zest/crosspromo/LoomRestClient.h"
#include "zest/crosspromo/canvas/CrossPromoEvents.h"
#include "zest/crosspromo/canvas/SquareFormat.h"
#include "zest/crosspromo/utils/CacheManager.h"
#include "zest/crosspromo/utils/ExceptionText.h"

namespace Zest::CrossPromo {

namespace {

// One app run's state; it lives as long as the engine that runs the app.
struct CrossPromoState : engine::Service {
    bool isInit = false;
    std::function<void(const AssetModel&)> onSuccess;
    std::function<void()> onFailure;
    // Set by a Show before Init and cleared only by a Hide before Init; a Hide after Init leaves
    // it set.
    bool showCalledBeforeInit = false;
    std::unique_ptr<CrossPromoInfo> info;
    std::unique_ptr<EventManager> callback;
    engine::Handle<LoomRestClient> restClient;
};

CrossPromoState& State() {
    return engine::Engine::Current().GetService<CrossPromoState>();
}

// A copy: the callback may ask again and replace the stored one while it runs.
void Fail() {
    auto failure = State().onFailure;
    if (failure) failure();
}

// With subscribers the message goes through the error event, whose internal handler also calls
// onFailure. Before the event object exists the error is only logged.
void RaiseError(const std::exception& e) {
    auto* callback = ZestCrossPromo::Callback();
    const std::string message = e.what();
    if (callback && callback->error.HasSubscribers())
        callback->error.Invoke(&message);
    else
        ZestLog::LogW(ZestCrossPromo::TAG, Utils::ExceptionText::Of(e));
}

}  // namespace

void ZestCrossPromo::Init() {
    auto& s = State();
    try {
        if (s.isInit) {
            ZestLog::LogW(TAG, "You already init the cross promotion.");
        } else {
            // The order matters: the first pass writes to the info and reports through the
            // callbacks, so both must exist before the client starts.
            s.info = std::make_unique<CrossPromoInfo>();
            s.info->CrossPromoIsReady = false;
            s.info->Format = "BigSquare";
            RegisterInternalCallbacks();
            Utils::CacheManager::CreateCacheIfNoExist();
            s.restClient = LoomRestClient::CreateHost();
            s.restClient->GetGameInfoAndDownload();
        }
    } catch (const std::exception& e) {
        ZestLog::LogW(TAG, Utils::ExceptionText::Of(e));
    }
    // Set before the Show below, which would otherwise answer with a failure again. It is also set
    // when the set-up raised; a Show then finds no client and reports that as an error.
    s.isInit = true;
    // Kept after use: a repeated Init after an early Show shows again.
    if (s.showCalledBeforeInit) Show(s.onSuccess, s.onFailure);
}

void ZestCrossPromo::Show(std::function<void(const AssetModel&)> onSuccess, std::function<void()> onFailure) {
    auto& s = State();
    if (!s.isInit) s.showCalledBeforeInit = true;
    try {
        // The latest caller replaces the earlier one.
        s.onSuccess = std::move(onSuccess);
        s.onFailure = std::move(onFailure);
        if (!s.isInit) {
            Fail();
            return;
        }
        auto* client = RestClient();
        if (!client) throw std::runtime_error("The cross promotion client is missing");
        // HasInternet is false after a transport error or a refused service address, so a Show is
        // also a new attempt to fetch. The view is triggered without waiting for that pass.
        if (!client->IsRetrieveInfo() && !s.info->HasInternet) client->GetGameInfoAndDownload();
        if (!Canvas::SquareFormat::Instance()) {
            // Every Show is answered: with no view to show in, that answer is the failure.
            client->WaitForFirstFrame(Canvas::CrossPromoEvents::TriggerShow, Fail);
        } else {
            Canvas::CrossPromoEvents::TriggerShow();
        }
    } catch (const std::exception& e) {
        RaiseError(e);
    }
}

void ZestCrossPromo::Hide() {
    auto& s = State();
    if (!s.isInit) {
        // Cancels the show that Init would otherwise repeat.
        s.showCalledBeforeInit = false;
        return;
    }
    try {
        if (!Canvas::SquareFormat::Instance()) {
            auto* client = RestClient();
            if (!client) throw std::runtime_error("The cross promotion client is missing");
            // No second callback is given: without a view there is nothing to hide, so the caller
            // gets no failure, only the client's log line.
            client->WaitForFirstFrame(Canvas::CrossPromoEvents::TriggerHide);
        } else {
            Canvas::CrossPromoEvents::TriggerHide();
        }
    } catch (const std::exception& e) {
        RaiseError(e);
    }
}

bool ZestCrossPromo::IsInitialized() {
    return State().isInit;
}

CrossPromoInfo* ZestCrossPromo::Info() {
    return State().info.get();
}

EventManager* ZestCrossPromo::Callback() {
    return State().callback.get();
}

LoomRestClient* ZestCrossPromo::RestClient() {
    return State().restClient.get();
}

// Makes a new event object, so each handler is subscribed once. Calling it again would drop
// whatever others had subscribed to the old one.
void ZestCrossPromo::RegisterInternalCallbacks() {
    auto& s = State();
    s.callback = std::make_unique<EventManager>();
    s.callback->initComplete.Subscribe(&InvokeInitCompleteCallback_Internal);
    s.callback->click.Subscribe(&InvokeOnClickCallback_Internal);
    s.callback->shown.Subscribe(&InvokeOnShownCallback_Internal);
    s.callback->error.Subscribe(&InvokeOnErrorReceivedCallback_Internal);
}

// The client tests this flag before each report; if it stayed false, one pass would report ready
// after every successful download.
void ZestCrossPromo::InvokeInitCompleteCallback_Internal(const std::string&) {
    if (auto* info = Info()) info->CrossPromoIsReady = true;
}

void ZestCrossPromo::InvokeOnShownCallback_Internal(const AssetModel* asset) {
    // A copy, since the callback may call Show and replace the stored function while it runs.
    auto success = State().onSuccess;
    if (success) success(asset ? *asset : AssetModel{});
    // The caller still gets its success, with an empty asset, but there is nothing to track or
    // count and no further videos are buffered.
    if (!asset) return;
    if (!asset->tracking_impression.empty()) SendTracking(asset->tracking_impression);
    Analytics::ZestAnalytics::OnCrossPromoShown(*asset);
    if (auto* client = RestClient()) client->BufferVideosInCache();
}

void ZestCrossPromo::InvokeOnClickCallback_Internal(const AssetModel* asset) {
    if (asset) Analytics::ZestAnalytics::OnCrossPromoClick(*asset);
}

// The caller's failure callback comes first in both cases. A nullptr message is the ordinary case
// of having no video and is only logged; a real message is also sent to the analytics.
void ZestCrossPromo::InvokeOnErrorReceivedCallback_Internal(const std::string* e) {
    Fail();
    if (!e) {
        ZestLog::Log(
            TAG,
            "No video to display. Check your internet connection,  you already installed all the games or "
            "there is no game to promote.");
        return;
    }
    ZestLog::LogW(TAG, *e);
    Analytics::ZestAnalytics::OnCrossPromoError(*e);
}

void ZestCrossPromo::SendTracking(const std::string& url) {
    if (!CrossPromoSettings::IsWebAddress(url)) {
        ZestLog::LogW(TAG, "A tracking address that is not http or https is not requested.");
        return;
    }
    // Carries no token, unlike the listing request. The operation that Get returns is not kept, so
    // a failed request is neither logged nor repeated here.
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 10;
    request.maxBodyBytes = 64 * 1024;
    engine::HttpClient::Current().Get(std::move(request));
}

}  // namespace Zest::CrossPromo

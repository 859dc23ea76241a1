#include "sdk/mediation/IronSource.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "sdk/mediation/AdScreen.h"
#include "sdk/mediation/BannerStrip.h"

namespace sdk::mediation {

namespace {

// Created on first use, so it is ready even when defaults are set before any engine exists.
MediationSettings& DefaultSettings() {
    static MediationSettings defaults;
    return defaults;
}

// Slack for due times reached by sums of frame deltas.
constexpr double Epsilon = 1e-9;

const IronSourcePlacement& RewardedPlacement() {
    static const IronSourcePlacement placement("DefaultRewardedVideo", "Virtual Item", 1);
    return placement;
}

void Info(const std::string& text) {
    engine::Log::Info("IronSource SDK: " + text);
}

}  // namespace

// Takes a copy of the defaults, so changing them later affects the next engine's SDK and not this
// one.
IronSource::IronSource() : engine_(&engine::Engine::Current()), settings_(DefaultSettings()) {
    systemId_ = engine_->AddSystem(engine::Phase::Input, [this] { Tick(); });
}

IronSource::~IronSource() {
    engine_->RemoveSystem(systemId_);
    for (auto& delivery : deliveries_) delivery.Stop();
}

IronSource& IronSource::Agent() {
    return engine::Engine::Current().GetService<IronSource>();
}

void IronSource::SetDefaults(MediationSettings settings) {
    DefaultSettings() = std::move(settings);
}

const MediationSettings& IronSource::Defaults() {
    return DefaultSettings();
}

void IronSource::ResetDefaults() {
    DefaultSettings() = MediationSettings{};
}

// ---- Initialisation, consent, pause

void IronSource::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    // Counts refused calls too, so whether consent came before init is settled by the very first
    // call, even one with an empty key.
    if (++initCount_ == 1) consentBeforeInit_ = consent_.has_value();
    if (appKey.empty()) {
        engine::Log::Error("IronSource SDK: init refused: the app key is empty");
        return;
    }
    // The first non-empty key stays for good. Calling again with the same key is how further ad
    // units are added.
    if (appKey_.empty()) {
        appKey_ = appKey;
    } else if (appKey != appKey_) {
        engine::Log::Warning("IronSource SDK: init with a different app key ignored");
        return;
    }
    for (const std::string& unit : adUnits) {
        if (unit != BANNER && unit != INTERSTITIAL && unit != REWARDED_VIDEO) {
            engine::Log::Warning("IronSource SDK: unknown ad unit " + unit);
            continue;
        }
        // A unit named twice is set up once.
        if (IsAdUnitInitialized(unit)) continue;
        adUnits_.push_back(unit);
        Info("initialised for " + unit);
        // Must come after the unit is added to the list, because the load checks that list and
        // would otherwise return without doing anything.
        if (unit == REWARDED_VIDEO) LoadRewardedVideo();
    }
}

bool IronSource::IsAdUnitInitialized(const std::string& adUnit) const {
    return std::find(adUnits_.begin(), adUnits_.end(), adUnit) != adUnits_.end();
}

void IronSource::SetConsent(bool consent) {
    consent_ = consent;
    Info(std::string("consent ") + (consent ? "given" : "withdrawn"));
}

// An open ad stands still in the background, as the real one does, and goes on from there on return.
void IronSource::OnApplicationPause(bool pauseStatus) {
    const double now = engine::Time::realTime();
    if (show_ && pauseStatus && show_->playingSince) {
        show_->played += now - *show_->playingSince;
        show_->playingSince.reset();
    } else if (show_ && !pauseStatus && !show_->playingSince) {
        show_->playingSince = now;
    }
    paused_ = pauseStatus;
    Info(pauseStatus ? "application paused" : "application resumed");
}

// ---- Banner

void IronSource::LoadBanner(IronSourceBannerSize /*size*/, IronSourceBannerPosition position) {
    ++bannerLoads_;
    if (!IsAdUnitInitialized(BANNER)) {
        // Even an immediate refusal goes through the queue, so handlers run from Tick and never
        // inside the caller's own call.
        PostAfter(0, [this] {
            Raise("BannerAdLoadFailed", OnBannerAdLoadFailed,
                  IronSourceError(IronSourceError::NotInitialized, "Banner ad unit is not initialised"));
        });
        return;
    }
    bannerWanted_ = true;
    // Marks this load as the current one. After two quick loads, numbered 1 and 2, the first
    // answer finds the counter at 2 and gives up silently; DestroyBanner raises the counter for
    // the same effect.
    const int generation = ++bannerGeneration_;
    const bool atTop = position == IronSourceBannerPosition::TOP;
    PostAfter(settings_.latency, [this, generation, atTop] {
        if (generation != bannerGeneration_) return;  // destroyed or replaced meanwhile
        if (!Filled()) {
            bannerLoaded_ = false;
            // The previous strip is hidden but not deleted, and with bannerLoaded_ false
            // DisplayBanner will not bring it back.
            if (banner_) banner_->SetVisible(false);
            Raise("BannerAdLoadFailed", OnBannerAdLoadFailed,
                  IronSourceError(IronSourceError::NoFill, "No fill"));
            return;
        }
        bannerLoaded_ = true;
        banner_ = std::make_unique<BannerStrip>(atTop, [this] { ClickBanner(); });
        // A HideBanner call made during the load still counts: the banner arrives loaded but
        // hidden.
        banner_->SetVisible(bannerWanted_);
        Raise("BannerAdLoaded", OnBannerAdLoaded);
    });
}

void IronSource::HideBanner() {
    bannerWanted_ = false;
    if (banner_) banner_->SetVisible(false);
}

void IronSource::DisplayBanner() {
    // Before the load has answered, this just records the wish, which the answer then follows.
    bannerWanted_ = true;
    if (banner_ && bannerLoaded_) banner_->SetVisible(true);
}

void IronSource::DestroyBanner() {
    ++bannerGeneration_;
    bannerWanted_ = false;
    bannerLoaded_ = false;
    banner_.reset();
}

bool IronSource::IsBannerDisplayed() const {
    return banner_ && banner_->IsVisible();
}

void IronSource::ClickBanner() {
    if (!IsBannerDisplayed()) return;
    PostAfter(0, [this] { Raise("BannerAdClicked", OnBannerAdClicked); });
}

// ---- Interstitial

void IronSource::LoadInterstitial() {
    interstitialLoads_.push_back(engine::Time::realTime());
    if (!IsAdUnitInitialized(INTERSTITIAL)) {
        PostAfter(0, [this] {
            Raise(
                "InterstitialAdLoadFailed", OnInterstitialAdLoadFailed,
                IronSourceError(IronSourceError::NotInitialized, "Interstitial ad unit is not initialised"));
        });
        return;
    }
    if (interstitialLoading_) return;  // the load under way answers for both
    interstitialLoading_ = true;
    PostAfter(settings_.latency, [this] {
        interstitialLoading_ = false;
        if (Filled()) {
            interstitialReady_ = true;
            Raise("InterstitialAdReady", OnInterstitialAdReady);
        } else {
            Raise("InterstitialAdLoadFailed", OnInterstitialAdLoadFailed,
                  IronSourceError(IronSourceError::NoFill, "No fill"));
        }
    });
}

bool IronSource::IsInterstitialReady() const {
    return interstitialReady_;
}

void IronSource::ShowInterstitial() {
    auto fail = [this](int code, std::string text) {
        PostAfter(0, [this, code, text = std::move(text)] {
            Raise("InterstitialAdShowFailed", OnInterstitialAdShowFailed, IronSourceError(code, text));
        });
    };
    // The checks run from cheapest loss to greatest: with another ad open or none ready, neither
    // the loaded ad nor a scripted show is used up. A scripted failure uses up both.
    if (screen_) return fail(IronSourceError::AlreadyShowing, "An ad is already showing");
    if (!interstitialReady_) return fail(IronSourceError::NoAdsToShow, "No ads to show");
    interstitialReady_ = false;
    ScriptedShow script = NextShow(settings_.interstitialShows);
    if (script.outcome == ShowOutcome::Failed) return fail(IronSourceError::ShowFailed, "Show failed");
    OpenScreen(false, script);
}

// ---- Rewarded video

void IronSource::LoadRewardedVideo() {
    // Callers can ask freely after a show or at init: a load under way or a video already waiting
    // makes this a no-op.
    if (!IsAdUnitInitialized(REWARDED_VIDEO) || rewardedLoading_ || rewardedAvailable_) return;
    rewardedLoading_ = true;
    PostAfter(settings_.latency, [this] {
        if (!Filled()) {
            // Still loading, as far as anyone asks, until the next try.
            PostAfter(RewardedVideoRetrySeconds, [this] {
                // Cleared just before the new attempt, or the check at the top would turn it away.
                // With a latency of 1 second, failed attempts start about 3 seconds apart.
                rewardedLoading_ = false;
                LoadRewardedVideo();
            });
            return;
        }
        rewardedLoading_ = false;
        rewardedAvailable_ = true;
        Raise("RewardedVideoAvailabilityChanged", OnRewardedVideoAvailabilityChanged, true);
    });
}

bool IronSource::IsRewardedVideoAvailable() const {
    return rewardedAvailable_;
}

void IronSource::ShowRewardedVideo() {
    auto fail = [this](int code, std::string text) {
        PostAfter(0, [this, code, text = std::move(text)] {
            Raise("RewardedVideoAdShowFailed", OnRewardedVideoAdShowFailed, IronSourceError(code, text));
        });
    };
    if (screen_) return fail(IronSourceError::AlreadyShowing, "An ad is already showing");
    if (!rewardedAvailable_) return fail(IronSourceError::NoAdsToShow, "No ads to show");
    rewardedAvailable_ = false;
    // Posted before the outcome is known, so listeners hear that availability is gone ahead of
    // either the opened or the failed event.
    PostAfter(
        0, [this] { Raise("RewardedVideoAvailabilityChanged", OnRewardedVideoAvailabilityChanged, false); });
    ScriptedShow script = NextShow(settings_.rewardedShows);
    if (script.outcome == ShowOutcome::Failed) {
        fail(IronSourceError::ShowFailed, "Show failed");
        // The failed show used up the video, so a replacement is fetched at once.
        LoadRewardedVideo();
        return;
    }
    OpenScreen(true, script);
}

// ---- Full-screen shows

void IronSource::OpenScreen(bool rewarded, const ScriptedShow& script) {
    Info(std::string(rewarded ? "rewarded video" : "interstitial") + " shown (" +
         MediationSettings::OutcomeName(script.outcome) + (script.click ? ", click" : "") + ")");
    screen_ = std::make_unique<AdScreen>(
        rewarded ? AdScreen::Kind::RewardedVideo : AdScreen::Kind::Interstitial, [this] { PressClose(); },
        [this] { ClickAd(); });
    show_ = Show{rewarded, script, script.outcome == ShowOutcome::Closed};
    if (!paused_) show_->playingSince = engine::Time::realTime();
    const bool reportStart = script.outcome != ShowOutcome::Silent;
    PostAfter(0, [this, rewarded, reportStart] {
        if (rewarded) {
            Raise("RewardedVideoAdOpened", OnRewardedVideoAdOpened);
            if (reportStart) Raise("RewardedVideoAdStarted", OnRewardedVideoAdStarted);
        } else {
            Raise("InterstitialAdOpened", OnInterstitialAdOpened);
            if (reportStart) Raise("InterstitialAdShowSucceeded", OnInterstitialAdShowSucceeded);
        }
    });
    if (script.click) ClickAd();
}

void IronSource::ClickAd() {
    if (!show_) return;
    if (show_->rewarded)
        PostAfter(0,
                  [this] { Raise("RewardedVideoAdClicked", OnRewardedVideoAdClicked, RewardedPlacement()); });
    else
        PostAfter(0, [this] { Raise("InterstitialAdClicked", OnInterstitialAdClicked); });
}

void IronSource::PressClose() {
    // An interstitial's button is inactive during the countdown, so a press then is ignored.
    if (IsCloseButtonShown()) CloseScreen();
}

bool IronSource::IsCloseButtonShown() const {
    return screen_ && screen_->IsCloseButtonShown();
}

std::optional<double> IronSource::FullScreenAdSecondsLeft() const {
    if (!show_) return std::nullopt;
    const double left = ShowLength() - show_->Played(engine::Time::realTime());
    return left > Epsilon ? left : 0;
}

// Needs an open show. The settings are read on each call, so a duration changed while an ad is
// open applies to that ad.
double IronSource::ShowLength() const {
    return show_->rewarded ? settings_.rewardedDuration : settings_.interstitialCloseDelay;
}

std::optional<engine::Vector2> IronSource::CloseButtonScreenPoint() const {
    if (!IsCloseButtonShown()) return std::nullopt;
    return screen_->CloseButtonScreenPoint();
}

std::optional<engine::Vector2> IronSource::AdBodyScreenPoint() const {
    if (!screen_) return std::nullopt;
    return screen_->BodyScreenPoint();
}

std::optional<engine::Vector2> IronSource::BannerScreenPoint() const {
    if (!IsBannerDisplayed()) return std::nullopt;
    return banner_->ScreenPoint();
}

// The player left the ad (a rewarded video before its end: no reward).
void IronSource::CloseScreen() {
    // Read before the reset below, which destroys the show it comes from.
    const bool rewarded = show_->rewarded;
    show_.reset();
    screen_.reset();
    if (rewarded) {
        PostAfter(0, [this] { Raise("RewardedVideoAdClosed", OnRewardedVideoAdClosed); });
        LoadRewardedVideo();
    } else {
        PostAfter(0, [this] { Raise("InterstitialAdClosed", OnInterstitialAdClosed); });
    }
}

void IronSource::FinishRewardedVideo() {
    const bool late = show_->script.outcome == ShowOutcome::Late;
    show_.reset();
    screen_.reset();
    // One post carries all the events, so they arrive in the same Tick in a fixed order: ended,
    // rewarded, closed. A Late show leaves the reward out here.
    PostAfter(0, [this, late] {
        Raise("RewardedVideoAdEnded", OnRewardedVideoAdEnded);
        if (!late) Raise("RewardedVideoAdRewarded", OnRewardedVideoAdRewarded, RewardedPlacement());
        Raise("RewardedVideoAdClosed", OnRewardedVideoAdClosed);
    });
    // Queued after the closing post, so the late reward follows the closed event even with a delay
    // of 0.
    if (late)
        PostAfter(settings_.lateRewardDelay, [this] {
            Raise("RewardedVideoAdRewarded", OnRewardedVideoAdRewarded, RewardedPlacement());
        });
    LoadRewardedVideo();
}

void IronSource::AdvanceShow(double now) {
    // Paused, nothing moves: not the countdown, not the video, not a player leaving it.
    if (!show_ || !show_->playingSince) return;
    if (show_->closeAtOnce) return CloseScreen();
    const double elapsed = show_->Played(now);
    const double duration = ShowLength();
    if (show_->rewarded) {
        // A duration of 0 counts as fully played instead of dividing by zero. For a 30-second
        // video at 7.5 seconds, the bar stands at 0.25 and the text says 23 seconds.
        screen_->SetProgress(duration > 0 ? elapsed / duration : 1, duration - elapsed);
        // Finishing deletes the screen and the show, so nothing may touch them afterwards.
        if (elapsed + Epsilon >= duration) FinishRewardedVideo();
        return;
    }
    const double left = duration - elapsed;
    screen_->SetCountdown(left);
    if (left > Epsilon) return;
    screen_->ShowCloseButton();
    // Without automatic completion the ad stays open until its close button is pressed.
    if (AutoComplete()) CloseScreen();
}

// ---- Scripting and delivery

void IronSource::QueueInterstitialShow(ShowOutcome outcome, bool click) {
    settings_.interstitialShows.push_back({outcome, click});
}

void IronSource::QueueRewardedVideoShow(ShowOutcome outcome, bool click) {
    settings_.rewardedShows.push_back({outcome, click});
}

ScriptedShow IronSource::NextShow(std::deque<ScriptedShow>& queue) {
    // An empty script falls back to a default ScriptedShow.
    if (queue.empty()) return {};
    ScriptedShow next = queue.front();
    queue.pop_front();
    return next;
}

bool IronSource::Filled() const {
    // The certain cases draw no random number, so they leave the engine's random sequence as it
    // was. A fill of 0.3 succeeds when the draw is below 0.3.
    if (settings_.fill >= 1) return true;
    if (settings_.fill <= 0) return false;
    return engine::Random::value() < settings_.fill;
}

bool IronSource::AutoComplete() const {
    // An explicit setting wins over what the renderer suggests.
    if (settings_.autoComplete) return *settings_.autoComplete;
    // Nobody can press a close button in a headless run.
    const auto* renderer = engine_->FindService<engine::Renderer>();
    return !renderer || !renderer->initialized() || renderer->headless();
}

void IronSource::PostAfter(double seconds, std::function<void()> fn) {
    seconds = std::max(0.0, seconds);
    Post post{engine::Time::realTime() + seconds, engine::Time::frameCount(), std::move(fn)};
    // After every post due at the same time: events keep the order they were posted in.
    auto at = std::upper_bound(posts_.begin(), posts_.end(), post,
                               [](const Post& a, const Post& b) { return a.due < b.due; });
    const double due = post.due;
    posts_.insert(at, std::move(post));
    deliveries_.push_back(engine_->StartRoutine(DeliverAt(due)));
}

engine::Routine IronSource::DeliverAt(double due) {
    // A routine's wait is counted in single precision and may end a hair early: wait again until the post
    // is due by the measure DeliverDue uses.
    do {
        co_await engine::WaitForSecondsRealtime(float(std::max(0.0, due - engine::Time::realTime())));
    } while (engine::Time::realTime() + Epsilon < due);
    DeliverDue();
}

void IronSource::DeliverDue() {
    const double now = engine::Time::realTime();
    const auto frame = engine::Time::frameCount();
    // Only what was due when the frame began, in the order due: the first delivery of a frame takes every
    // post due by then, and an answer posted by a handler waits for a later frame.
    std::vector<Post> due;
    for (auto it = posts_.begin(); it != posts_.end() && it->due <= now + Epsilon;) {
        if (it->frame < frame) {
            due.push_back(std::move(*it));
            it = posts_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(deliveries_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    for (auto& post : due) engine::Scene::Guard("mediation SDK event", post.fn);
}

void IronSource::Tick() {
    AdvanceShow(engine::Time::realTime());
}

}  // namespace sdk::mediation

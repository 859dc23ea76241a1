#pragma once
// Stand-in for the ads mediation SDK: initialisation per ad unit, a banner at the bottom of the screen,
// interstitials loaded on request, rewarded videos that the SDK keeps loaded by itself, consent and
// application pause. Loads answer after a latency with a fill chance (the engine's random); shows
// display a full-screen ad over everything. Every event is delivered on the main thread in a later
// engine frame, as the real SDK posts its callbacks to the game loop.
//
// One per running engine; it starts from the process-wide defaults (see MediationSettings) and can be
// scripted by tests. The app key is kept, never logged.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "sdk/mediation/IronSourceBannerPosition.h"
#include "sdk/mediation/IronSourceBannerSize.h"
#include "sdk/mediation/IronSourceError.h"
#include "sdk/mediation/IronSourcePlacement.h"
#include "sdk/mediation/MediationSettings.h"

namespace sdk::mediation {

class AdScreen;
class BannerStrip;

class IronSource : public engine::Service {
public:
    // The SDK's fixed ad unit names.
    static constexpr const char* BANNER = "banner";
    static constexpr const char* INTERSTITIAL = "interstitial";
    static constexpr const char* REWARDED_VIDEO = "rewardedvideo";
    // How long the SDK waits before trying again to fill a rewarded video it could not fill.
    static constexpr double RewardedVideoRetrySeconds = 2;

    IronSource();
    ~IronSource() override;
    IronSource(const IronSource&) = delete;
    IronSource& operator=(const IronSource&) = delete;

    // The SDK of the running engine.
    static IronSource& Agent();

    // SDK operations.
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits);
    void SetConsent(bool consent);
    void OnApplicationPause(bool pauseStatus);
    // Every call loads a new banner; it shows once loaded, unless hidden in between.
    void LoadBanner(IronSourceBannerSize size, IronSourceBannerPosition position);
    void HideBanner();
    void DisplayBanner();
    void DestroyBanner();
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial();
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo();

    // SDK events.
    engine::Event<> OnBannerAdLoaded;
    engine::Event<IronSourceError> OnBannerAdLoadFailed;
    engine::Event<> OnBannerAdClicked;
    engine::Event<> OnInterstitialAdReady;
    engine::Event<IronSourceError> OnInterstitialAdLoadFailed;
    engine::Event<> OnInterstitialAdOpened;
    engine::Event<> OnInterstitialAdShowSucceeded;
    engine::Event<IronSourceError> OnInterstitialAdShowFailed;
    engine::Event<> OnInterstitialAdClicked;
    engine::Event<> OnInterstitialAdClosed;
    engine::Event<bool> OnRewardedVideoAvailabilityChanged;
    engine::Event<> OnRewardedVideoAdOpened;
    engine::Event<> OnRewardedVideoAdStarted;
    engine::Event<> OnRewardedVideoAdEnded;
    engine::Event<IronSourcePlacement> OnRewardedVideoAdRewarded;
    engine::Event<IronSourceError> OnRewardedVideoAdShowFailed;
    engine::Event<IronSourcePlacement> OnRewardedVideoAdClicked;
    engine::Event<> OnRewardedVideoAdClosed;

    // Process-wide defaults each new SDK starts from (the --ads option sets them).
    static void SetDefaults(MediationSettings settings);
    static const MediationSettings& Defaults();
    static void ResetDefaults();

    // Scripting.
    MediationSettings& settings() { return settings_; }
    void SetLatency(double seconds) { settings_.latency = seconds; }
    void SetFill(double chance) { settings_.fill = chance; }
    void SetInterstitialCloseDelay(double seconds) { settings_.interstitialCloseDelay = seconds; }
    void SetRewardedVideoDuration(double seconds) { settings_.rewardedDuration = seconds; }
    void SetLateRewardDelay(double seconds) { settings_.lateRewardDelay = seconds; }
    void SetAutoComplete(bool on) { settings_.autoComplete = on; }
    void QueueInterstitialShow(ShowOutcome outcome, bool click = false);
    void QueueRewardedVideoShow(ShowOutcome outcome, bool click = false);
    // As the player would: tap the banner, the open ad's body or its close button (when it is shown).
    void ClickBanner();
    void ClickAd();
    void PressClose();

    // Inspection.
    bool IsAdUnitInitialized(const std::string& adUnit) const;
    int initCount() const { return initCount_; }
    bool UsesAppKey(const std::string& appKey) const { return !appKey_.empty() && appKey_ == appKey; }
    std::optional<bool> consent() const { return consent_; }
    bool consentGivenBeforeInit() const { return consentBeforeInit_; }
    bool isPaused() const { return paused_; }
    int bannerLoadCount() const { return bannerLoads_; }
    // Unscaled times of the interstitial load requests.
    const std::vector<double>& interstitialLoadTimes() const { return interstitialLoads_; }
    bool IsBannerDisplayed() const;
    bool IsFullScreenAdShowing() const { return screen_ != nullptr; }
    bool IsCloseButtonShown() const;
    // Seconds of the open ad still to play: an interstitial's countdown, a rewarded video's progress.
    std::optional<double> FullScreenAdSecondsLeft() const;
    std::optional<engine::Vector2> CloseButtonScreenPoint() const;
    std::optional<engine::Vector2> AdBodyScreenPoint() const;
    std::optional<engine::Vector2> BannerScreenPoint() const;
    // The names of the events delivered so far, in order.
    const std::vector<std::string>& deliveredEvents() const { return delivered_; }

private:
    struct Post {
        double due;
        std::int64_t frame;  // posted in
        std::function<void()> fn;
    };
    struct Show {
        bool rewarded;
        ScriptedShow script;
        bool closeAtOnce;
        // Time played before the last pause, and since when it plays again (none while paused).
        double played = 0;
        std::optional<double> playingSince;
        double Played(double now) const { return played + (playingSince ? now - *playingSince : 0); }
    };

    void PostAfter(double seconds, std::function<void()> fn);
    template <class... Args, class... Values>
    void Raise(const char* name, engine::Event<Args...>& event, Values&&... values) {
        delivered_.push_back(name);
        event.Invoke(std::forward<Values>(values)...);
    }
    // Events wait as routines of the engine; each delivers every post due by then.
    engine::Routine DeliverAt(double due);
    void DeliverDue();
    // The open ad's countdown or progress, each frame.
    void Tick();
    void AdvanceShow(double now);
    double ShowLength() const;
    bool Filled() const;
    bool AutoComplete() const;
    ScriptedShow NextShow(std::deque<ScriptedShow>& queue);
    void OpenScreen(bool rewarded, const ScriptedShow& script);
    void CloseScreen();
    void FinishRewardedVideo();
    void LoadRewardedVideo();

    engine::Engine* engine_;
    int systemId_ = 0;
    MediationSettings settings_;
    std::deque<Post> posts_;
    std::vector<engine::RoutineHandle> deliveries_;
    std::vector<std::string> delivered_;

    std::string appKey_;
    std::vector<std::string> adUnits_;
    int initCount_ = 0;
    std::optional<bool> consent_;
    bool consentBeforeInit_ = false;
    bool paused_ = false;

    int bannerLoads_ = 0;
    int bannerGeneration_ = 0;
    bool bannerWanted_ = false;
    bool bannerLoaded_ = false;
    std::unique_ptr<BannerStrip> banner_;

    std::vector<double> interstitialLoads_;
    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;

    bool rewardedLoading_ = false;
    bool rewardedAvailable_ = false;

    std::optional<Show> show_;
    std::unique_ptr<AdScreen> screen_;
};

}  // namespace sdk::mediation

#pragma once
// Stand-in for the rating-dialog package: it keeps the prompt's conditions and state, decides when the
// conditional show may prompt, and shows the prompt through the app's alert adapter. "Rate" opens the
// store page and never asks again, "later" waits the postpone cooldown, "no" never asks again.
//
// Its state lives in the settings store under "ZestKit_AppRater_" keys. Delays are wall-clock seconds;
// a stored time later than now (the clock was set back) is moved to now, so a wait is never negative
// nor longer than its full delay.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "sdk/apprating/IAlertAdapter.h"
#include "sdk/apprating/RatingConditions.h"
#include "sdk/apprating/RatingSettings.h"
#include "sdk/apprating/RatingTexts.h"

namespace sdk::apprating {

class AppRating : public engine::Service {
public:
    static constexpr const char* InstallTimeKey = "ZestKit_AppRater_InstallTime";
    static constexpr const char* LaunchTimeKey = "ZestKit_AppRater_LaunchTime";
    static constexpr const char* RunsKey = "ZestKit_AppRater_Runs";
    static constexpr const char* EventsKey = "ZestKit_AppRater_Events";
    static constexpr const char* PostponedAtKey = "ZestKit_AppRater_PostponedAt";
    static constexpr const char* RatedKey = "ZestKit_AppRater_Rated";
    static constexpr const char* DeclinedKey = "ZestKit_AppRater_Declined";

    // The shared instance of this app run.
    static AppRating& Instance() { return engine::Engine::Current().GetService<AppRating>(); }

    // The store page of the app on the platform the program behaves as (Android: the market link);
    // empty when that platform's identifier is.
    static std::string StoreAddress(const std::string& appStoreId, const std::string& playStoreId);

    // Counts one app run per engine run (initialising again in the same run counts nothing).
    void Initialize(const std::string& storeAddress, const RatingConditions& conditions,
                    const RatingTexts& texts, const RatingSettings& settings);
    bool initialized() const { return initialized_; }
    const std::string& storeAddress() const { return storeAddress_; }
    const RatingConditions& conditions() const { return conditions_; }
    const RatingTexts& texts() const { return texts_; }
    const RatingSettings& settings() const { return settings_; }

    // The dialog to show; `owner` is the object whose life it shares (none once it is destroyed).
    void SetAlertAdapter(engine::Object* owner, IAlertAdapter* adapter);

    // One of the app's custom events, counted toward the minimum.
    void IncrementEventCount();

    // Prompts when every condition holds; true when it showed.
    bool Show();
    // Prompts whatever the conditions (also after rate or no); true when it showed.
    bool ForceShow();
    // Whether the conditions hold now, without showing.
    bool ShouldShow();

    // Scripting for tests: the wall clock in seconds since the epoch.
    void SetClock(std::function<std::int64_t()> now) { clock_ = std::move(now); }
    std::int64_t Now() const;
    // Scripting for tests: whether the internet is reachable (the engine's reachability by default).
    void SetReachability(std::function<bool()> reachable) { reachable_ = std::move(reachable); }
    bool IsReachable() const;

private:
    bool ShowAlert(const char* call);
    // Seconds since the time under `key`, after moving a future time back to now.
    std::int64_t SecondsSince(const char* key, std::int64_t now) const;
    static std::int64_t ReadTime(const char* key, std::int64_t fallback);
    static void WriteTime(const char* key, std::int64_t value);

    bool initialized_ = false;
    bool launched_ = false;
    std::string storeAddress_;
    RatingConditions conditions_;
    RatingTexts texts_;
    RatingSettings settings_;
    engine::Handle<engine::Object> adapterOwner_;
    IAlertAdapter* adapter_ = nullptr;
    std::function<std::int64_t()> clock_;
    std::function<bool()> reachable_;
};

}  // namespace sdk::apprating

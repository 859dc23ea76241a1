#include "sdk/apprating/AppRating.h"

#include <chrono>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/SettingsStore.h"

namespace sdk::apprating {

using engine::SettingsStore;

namespace {

void Say(const std::string& text) {
    engine::Log::Info("AppRating: " + text);
}

}  // namespace

std::string AppRating::StoreAddress(const std::string& appStoreId, const std::string& playStoreId) {
    // Only the iPhone player gets the App Store link; any other platform, desktop and editor
    // included, takes the market link.
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer)
        return appStoreId.empty() ? "" : "itms-apps://itunes.apple.com/app/id" + appStoreId;
    return playStoreId.empty() ? "" : "market://details?id=" + playStoreId;
}

std::int64_t AppRating::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool AppRating::IsReachable() const {
    return reachable_ ? reachable_() : engine::Application::IsNetworkReachable();
}

// Gives the fallback for a missing key and for text that std::stoll rejects or that overflows 64
// bits, so a damaged setting never throws into the game.
std::int64_t AppRating::ReadTime(const char* key, std::int64_t fallback) {
    // Times are kept as text: the store's ints are 32 bits.
    const std::string text = SettingsStore::GetString(key);
    if (text.empty()) return fallback;
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return fallback;
    }
}

void AppRating::WriteTime(const char* key, std::int64_t value) {
    SettingsStore::SetString(key, std::to_string(value));
}

std::int64_t AppRating::SecondsSince(const char* key, std::int64_t now) const {
    std::int64_t since = ReadTime(key, now);
    if (since > now) {
        // The clock went back: count from now rather than wait until the old time comes round again.
        WriteTime(key, now);
        since = now;
    }
    // A stored time is only text in a file: one far in the past saturates instead of overflowing.
    std::int64_t elapsed = 0;
    if (__builtin_sub_overflow(now, since, &elapsed)) return std::numeric_limits<std::int64_t>::max();
    return elapsed;
}

void AppRating::Initialize(const std::string& storeAddress, const RatingConditions& conditions,
                           const RatingTexts& texts, const RatingSettings& settings) {
    storeAddress_ = storeAddress;
    conditions_ = conditions;
    texts_ = texts;
    settings_ = settings;
    initialized_ = true;
    // A second call in the same run replaces the address, conditions and texts above but leaves
    // the run count and launch time alone.
    if (!launched_) {
        launched_ = true;
        const std::int64_t now = Now();
        // The fallback of -1 marks a time that is missing or unreadable, so a valid install time
        // is kept across runs.
        if (ReadTime(InstallTimeKey, -1) < 0) WriteTime(InstallTimeKey, now);
        WriteTime(LaunchTimeKey, now);
        SettingsStore::SetInt(RunsKey, SettingsStore::GetInt(RunsKey, 0) + 1);
    }
    Say("initialized for " + (storeAddress.empty() ? std::string("no store address") : storeAddress));
}

void AppRating::SetAlertAdapter(engine::Object* owner, IAlertAdapter* adapter) {
    // The adapter is a plain pointer, so it is followed only while this handle still finds its
    // owner. A null owner clears both.
    adapterOwner_ = owner;
    adapter_ = owner ? adapter : nullptr;
}

void AppRating::IncrementEventCount() {
    SettingsStore::SetInt(EventsKey, SettingsStore::GetInt(EventsKey, 0) + 1);
}

bool AppRating::ShouldShow() {
    if (!initialized_) return false;
    if (SettingsStore::GetInt(RatedKey, 0) || SettingsStore::GetInt(DeclinedKey, 0)) return false;
    if (conditions_.requireInternetConnection && !IsReachable()) return false;
    if (SettingsStore::GetInt(RunsKey, 0) < conditions_.minimumAppRuns) return false;
    if (SettingsStore::GetInt(EventsKey, 0) < conditions_.minimumCustomEvents) return false;
    // One reading serves all the waits below, so they are compared against the same moment.
    const std::int64_t now = Now();
    // All at once, so that one wait failing does not leave another counting from a future time.
    for (const char* key : {InstallTimeKey, LaunchTimeKey, PostponedAtKey})
        if (SettingsStore::HasKey(key)) SecondsSince(key, now);
    // The limit itself passes: with a delay of 3600, 3599 seconds refuse and 3600 allow.
    if (SecondsSince(InstallTimeKey, now) < conditions_.delayAfterInstallInSeconds) return false;
    if (SecondsSince(LaunchTimeKey, now) < conditions_.delayAfterLaunchInSeconds) return false;
    // Without the key test, a player who never chose "later" would read as 0 seconds since
    // postponing, and a positive cooldown would block the prompt for good.
    if (SettingsStore::HasKey(PostponedAtKey) &&
        SecondsSince(PostponedAtKey, now) < conditions_.postponeCooldownInSeconds)
        return false;
    return true;
}

bool AppRating::Show() {
    if (!ShouldShow()) {
        Say(initialized_ ? "conditions not met, no prompt" : "not initialized, no prompt");
        return false;
    }
    return ShowAlert("Show");
}

bool AppRating::ForceShow() {
    return ShowAlert("ForceShow");
}

// True means the alert was handed to the adapter, not that the player has answered. The call name
// only labels the log lines.
bool AppRating::ShowAlert(const char* call) {
    // Without an address "rate" would open nothing; better no prompt than a dead button.
    if (storeAddress_.empty()) {
        engine::Log::Warning(std::string("AppRating: ") + call +
                             ": no store address, the prompt is not shown");
        return false;
    }
    if (!adapterOwner_.get() || !adapter_) {
        engine::Log::Warning(std::string("AppRating: ") + call +
                             ": no alert adapter, the prompt is not shown");
        return false;
    }
    Alert alert;
    alert.title = texts_.title;
    alert.message = texts_.message;
    alert.positive = AlertButton{texts_.rateButton, [this] {
                                     Say("rate");
                                     // Stored before the store page opens, so it records the tap
                                     // on the button, not a finished rating.
                                     SettingsStore::SetInt(RatedKey, 1);
                                     engine::UrlOpener::Get().Open(storeAddress_);
                                 }};
    alert.neutral = AlertButton{texts_.postponeButton, [this] {
                                    Say("later");
                                    // The clock is read when the button is tapped, so the cooldown
                                    // does not include the time the dialog stood open.
                                    WriteTime(PostponedAtKey, Now());
                                }};
    alert.negative = AlertButton{texts_.rejectButton, [] {
                                     Say("no");
                                     SettingsStore::SetInt(DeclinedKey, 1);
                                 }};
    // Set before Show so that the adapter already holds the action when its dialog closes.
    // Dismissing writes no key and so starts no cooldown.
    adapter_->SetOnDismiss([] { Say("dismissed"); });
    Say(std::string(call) + ": prompt shown");
    adapter_->Show(alert);
    return true;
}

}  // namespace sdk::apprating

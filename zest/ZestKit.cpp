#include "zest/ZestKit.h"

#include "base/ZestLog.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/SettingsStore.h"
#include "zest/TenjinWrapper.h"
#include "zest/ZestAnalytics.h"
#include "zest/ZestAppRater.h"
#include "zest/ads/ZestAds.h"
#include "zest/crosspromo/ZestCrossPromo.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace Zest {

using Ads::ZestAds;
using Analytics::TenjinWrapper;
using Analytics::ZestAnalytics;

namespace {

// The range runs from tab to carriage return, codes 9 to 13. Comparing directly avoids the locale
// and the undefined behaviour of std::isspace for negative char values.
bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A signed 32-bit decimal: white space around it and one leading sign allowed, nothing else.
std::optional<int> ParseInt32(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    // The sign is taken off by hand because std::from_chars does not accept a plus sign.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches empty text, text of white space only and a lone sign such as "-".
    if (text.empty()) return std::nullopt;
    // A second sign or a space between digits ends here, so "+-5" and "1 0" are refused.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // Read in 64 bits so that a value too large for int can be compared with the limit below.
    // Digits that exceed even 64 bits make from_chars report an error.
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The negative side reaches one further: "-2147483648" is accepted while "2147483648" is
    // refused. The minimum is widened before it is negated, because its negation does not fit in
    // an int.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                        : std::numeric_limits<int>::max();
    if (magnitude > static_cast<std::uint64_t>(limit)) return std::nullopt;
    return static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                     : static_cast<std::int64_t>(magnitude));
}

// Empty fields are kept, so "30;;3" gives "30", "" and "3", and empty text gives one empty field.
// The views point into the given text and are valid only as long as it is.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, at - start));
        // After a trailing separator this equals the text's length; find then reports nothing and
        // substr yields a last, empty field.
        start = at + 1;
    }
}

}  // namespace

void ZestKit::OnGameStarted(int level) {
    ZestAnalytics::OnGameStarted(level);
}

void ZestKit::OnGameFinished(int level, bool levelComplete, float score) {
    // Analytics first: it reads the counters and raises the event the rating prompt decides on.
    ZestAnalytics::OnGameFinished(level, levelComplete, score);
    // Called for each finished game, whether or not the level was completed.
    ZestAds::OnGamePlayed();
}

void ZestKit::TrackCustomEvent(const std::string& eventName) {
    ZestAnalytics::TrackCustomEvent(eventName);
}

void ZestKit::ShowBanner(std::function<void(float)> callback) {
    ZestAds::ShowBanner(std::move(callback));
}

void ZestKit::HideBanner() {
    ZestAds::HideBanner();
}

void ZestKit::ShowInterstitial(std::function<void()> callback, bool ignoreConditions) {
    ZestAds::ShowInterstitial(std::move(callback), ignoreConditions);
}

bool ZestKit::IsInterstitialAvailable() {
    return ZestAds::IsInterstitialAvailable();
}

void ZestKit::ShowRewardedVideo(std::function<void(bool)> callback) {
    ZestAds::ShowRewardedVideo(std::move(callback));
}

bool ZestKit::IsRewardedVideoAvailable() {
    return ZestAds::IsRewardedVideoAvailable();
}

void ZestKit::SetInterstitialAdsDisplayConditions(int delayInSecondsBeforeFirstInterstitialAd,
                                                  int delayInSecondsBetweenInterstitialAds,
                                                  int maxGamesBetweenInterstitialAds) {
    ZestAds::SetInterstitialAdsDisplayConditions(delayInSecondsBeforeFirstInterstitialAd,
                                                 delayInSecondsBetweenInterstitialAds,
                                                 maxGamesBetweenInterstitialAds);
}

// The fields are the delay before the first ad, the delay between ads and the maximum number of
// games between them. "30; 45 ;3" sets 30, 45 and 3, as white space around a number is allowed.
// Fields after the third are ignored, while "30;45" and "30;x;3" end in the warning.
void ZestKit::SetInterstitialAdsDisplayConditions(std::string_view adConfig) {
    const auto fields = Split(adConfig, ';');
    if (fields.size() >= 3) {
        const auto first = ParseInt32(fields[0]);
        const auto between = ParseInt32(fields[1]);
        const auto games = ParseInt32(fields[2]);
        // Tests whether each number could be read, not its value, so a 0 is accepted.
        if (first && between && games) {
            SetInterstitialAdsDisplayConditions(*first, *between, *games);
            return;
        }
    }
    ZestLog::LogW(TAG, "Interstitial ads display conditions \"" + std::string(adConfig) +
                           "\" are not valid; the current conditions stay.");
}

bool ZestKit::GetVibration() {
    // The default of 1 means vibration is on until the player's choice is stored. A stored value
    // other than 1 reads as off.
    return engine::SettingsStore::GetInt(VibrationKey, 1) == 1;
}

void ZestKit::SetVibration(bool isOn) {
    engine::SettingsStore::SetInt(VibrationKey, isOn ? 1 : 0);
}

void ZestKit::PlayHaptic() {
    // No fallback to a plain vibration on devices without haptics.
    if (GetVibration()) engine::Haptics::Get().PlayMedium();
}

void ZestKit::TrackTenjinCustomEvent(const std::string& eventName) {
    // Goes straight to TenjinWrapper, unlike TrackCustomEvent, which goes through ZestAnalytics.
    TenjinWrapper::TrackTenjinCustomEvent(eventName);
}

void ZestKit::ShowCrossPromo(std::function<void(const CrossPromo::AssetModel&)> onSuccess,
                             std::function<void()> onFailure) {
    CrossPromo::ZestCrossPromo::Show(std::move(onSuccess), std::move(onFailure));
}

void ZestKit::HideCrossPromo() {
    CrossPromo::ZestCrossPromo::Hide();
}

void ZestKit::TryToShowAppRater() {
    AppRater::ZestAppRater::TryToShow();
}

// ZestBehaviour calls this on a resume once its Start has succeeded. Without subscribers it does
// nothing.
void ZestKit::InvokeAppResumed() {
    if (AppResumed.HasSubscribers()) AppResumed.Invoke();
}

}  // namespace Zest

/*
 * Holds platforms and their keys in two parallel vectors, where one position addresses both.
 * AddPlatform alone grows them, and the position it or IndexOf returns is what the other calls
 * expect.
 */
#include "sdk/gameanalytics/GameAnalyticsSettings.h"

#include <algorithm>

namespace sdk::gameanalytics {

int GameAnalyticsSettings::IndexOf(engine::RuntimePlatform platform) const {
    // Finds the first match, so a platform added twice is reached here only by its earlier entry.
    auto it = std::find(platforms_.begin(), platforms_.end(), platform);
    return it == platforms_.end() ? -1 : int(it - platforms_.begin());
}

int GameAnalyticsSettings::AddPlatform(engine::RuntimePlatform platform) {
    // Both vectors must grow together, or later positions would point at another platform's keys.
    platforms_.push_back(platform);
    entries_.emplace_back();
    return int(platforms_.size()) - 1;
}

void GameAnalyticsSettings::UpdateGameKey(int index, std::string key) {
    entries_.at(index).gameKey = std::move(key);
}
void GameAnalyticsSettings::UpdateSecretKey(int index, std::string key) {
    entries_.at(index).secretKey = std::move(key);
}
void GameAnalyticsSettings::UpdateBuild(int index, std::string build) {
    entries_.at(index).build = std::move(build);
}
// The reference points into the vector, so a later AddPlatform may invalidate it.
const std::string& GameAnalyticsSettings::gameKey(int index) const {
    return entries_.at(index).gameKey;
}
const std::string& GameAnalyticsSettings::secretKey(int index) const {
    return entries_.at(index).secretKey;
}
const std::string& GameAnalyticsSettings::build(int index) const {
    return entries_.at(index).build;
}

}  // namespace sdk::gameanalytics

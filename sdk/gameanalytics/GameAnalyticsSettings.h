#pragma once
// The game-analytics SDK's settings object: per platform a game key, a secret key and a build text,
// kept in step by index, and the switches for the SDK's own information lines.
#include <string>
#include <vector>

#include "engine/platform/Application.h"

namespace sdk::gameanalytics {

class GameAnalyticsSettings {
public:
    const std::vector<engine::RuntimePlatform>& platforms() const { return platforms_; }
    // The platform's position in the list, or -1.
    int IndexOf(engine::RuntimePlatform platform) const;
    // Appends the platform with empty keys and build; returns its position.
    int AddPlatform(engine::RuntimePlatform platform);

    // Out-of-range positions raise std::out_of_range.
    void UpdateGameKey(int index, std::string key);
    void UpdateSecretKey(int index, std::string key);
    void UpdateBuild(int index, std::string build);
    const std::string& gameKey(int index) const;
    const std::string& secretKey(int index) const;
    const std::string& build(int index) const;

    // The SDK's information lines for each event, in player builds and in the editor.
    bool infoLogBuild = true;
    bool infoLogEditor = true;

private:
    struct Entry {
        std::string gameKey;
        std::string secretKey;
        std::string build;
    };
    std::vector<engine::RuntimePlatform> platforms_;
    std::vector<Entry> entries_;
};

}  // namespace sdk::gameanalytics

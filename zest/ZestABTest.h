#pragma once
// The game's remotely tunable values, with built-in defaults that hold whenever the remote
// configuration has no value or cannot be asked.
#include <cstdint>
#include <string>

namespace Zest {

class ZestABTest {
public:
    static constexpr const char* TAG = "ZestABTest";

    static constexpr std::int64_t DefaultDifficulty = 2;
    static constexpr std::int64_t DefaultLevelsPlayedToShowUnlock = 5;
    static constexpr std::int64_t DefaultLevelsPlayedToShowOffer = 2;
    static constexpr std::int64_t DefaultInterstitialAfterLevel = 3;
    static constexpr const char* DefaultInterstitialAdsDisplayConditions = "30;30;2";

    static std::int64_t Difficulty();
    static std::int64_t LevelsPlayedToShowUnlock();
    static std::int64_t LevelsPlayedToShowOffer();
    static std::int64_t InterstitialAfterLevel();
    static std::string InterstitialAdsDisplayConditions();

    // Registers the defaults and starts the fetch.
    static void InitABTest();
    // The fetched values have been received and are being activated. Set by the fetch's report on a
    // later frame; read by polling.
    static bool IsInitialized();
};

}  // namespace Zest

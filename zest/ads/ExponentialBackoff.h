#pragma once
// Runs the waits of every ExpBackoff sequence; the scene's build makes its shared instance before the
// publisher's start-up.
#include <functional>
#include <memory>
#include <string>

#include "base/Singleton.h"
#include "zest/ads/ExpBackoff.h"

namespace Zest::Ads {

class ExponentialBackoff : public Singleton<ExponentialBackoff> {
public:
    static constexpr const char* TAG = "ExponentialBackoff";

    static std::unique_ptr<ExpBackoff> CreateExpBackoff(std::function<void()> callback,
                                                        const std::string& name);
};

}  // namespace Zest::Ads

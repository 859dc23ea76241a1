/*
 * Creates retry sequences that their caller owns; releasing the returned pointer also ends a
 * pending wait.
 */
#include "zest/ads/ExponentialBackoff.h"

#include <utility>

namespace Zest::Ads {

std::unique_ptr<ExpBackoff> ExponentialBackoff::CreateExpBackoff(std::function<void()> callback,
                                                                 const std::string& name) {
    return std::make_unique<ExpBackoff>(std::move(callback), name);
}

}  // namespace Zest::Ads

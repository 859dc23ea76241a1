/*
 * Pairs a numeric code with a description; a default-constructed error holds code 0 and an empty
 * text.
 */
#pragma once
// What the mediation SDK reports with a failed load or show.
#include <string>
#include <utility>

namespace sdk::mediation {

class IronSourceError {
public:
    // The codes are plain ints, so an error can also carry a number that is not listed here.
    static constexpr int NoFill = 509;
    static constexpr int NotInitialized = 508;
    static constexpr int ShowFailed = 520;
    static constexpr int NoAdsToShow = 1022;
    static constexpr int AlreadyShowing = 526;

    IronSourceError() = default;
    IronSourceError(int code, std::string description) : code_(code), description_(std::move(description)) {}

    int GetCode() const { return code_; }
    const std::string& GetDescription() const { return description_; }

private:
    int code_ = 0;
    std::string description_;
};

}  // namespace sdk::mediation

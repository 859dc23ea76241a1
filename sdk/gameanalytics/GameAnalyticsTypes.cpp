/*
 * Turns each of the four event enums into the text of its enumerator through overloads of one
 * function, picked by the argument's type. The overloads keep no state and hand out string
 * literals, so the pointers stay valid for the whole run and callers must not free them. A value
 * outside the listed enumerators comes back as "Undefined".
 */
#include "sdk/gameanalytics/GameAnalyticsTypes.h"

namespace sdk::gameanalytics {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at one
// added to the enum but not here.
const char* Name(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined:
            return "Undefined";
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached when the value was cast from a number with no enumerator, such as 9; without it the
    // function would end without a result.
    return "Undefined";
}

const char* Name(AdAction action) {
    switch (action) {
        case AdAction::Undefined:
            return "Undefined";
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::Request:
            return "Request";
        case AdAction::Loaded:
            return "Loaded";
    }
    return "Undefined";
}

const char* Name(AdType type) {
    switch (type) {
        case AdType::Undefined:
            return "Undefined";
        case AdType::Video:
            return "Video";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Playable:
            return "Playable";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::OfferWall:
            return "OfferWall";
        case AdType::Banner:
            return "Banner";
    }
    return "Undefined";
}

const char* Name(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Undefined:
            return "Undefined";
        case ErrorSeverity::Debug:
            return "Debug";
        case ErrorSeverity::Info:
            return "Info";
        case ErrorSeverity::Warning:
            return "Warning";
        case ErrorSeverity::Error:
            return "Error";
        case ErrorSeverity::Critical:
            return "Critical";
    }
    return "Undefined";
}

}  // namespace sdk::gameanalytics

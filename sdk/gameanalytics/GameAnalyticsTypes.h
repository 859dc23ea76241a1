#pragma once
// The kinds and outcomes the game-analytics events carry.
namespace sdk::gameanalytics {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class ErrorSeverity { Undefined, Debug, Info, Warning, Error, Critical };

// The enumerator's name, as written to the event record.
const char* Name(ProgressionStatus status);
const char* Name(AdAction action);
const char* Name(AdType type);
const char* Name(ErrorSeverity severity);

}  // namespace sdk::gameanalytics

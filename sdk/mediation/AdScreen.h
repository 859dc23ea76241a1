#pragma once
// The full-screen ad the stand-in displays for an interstitial or a rewarded video: an opaque backdrop
// over everything (it takes every press, so the game underneath gets none), the ad's body, a countdown
// or progress bar and a close button. Pressing the body reports a click and opens nothing.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sdk::mediation {

class AdScreen {
public:
    enum class Kind { Interstitial, RewardedVideo };
    static constexpr int SortingOrder = 32767;

    AdScreen(Kind kind, std::function<void()> onClose, std::function<void()> onClick);
    ~AdScreen();
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    Kind kind() const { return kind_; }
    // Interstitial: the seconds left before the close button appears.
    void SetCountdown(double secondsLeft);
    // Rewarded video: how much has played, and the seconds left.
    void SetProgress(double fraction, double secondsLeft);
    void ShowCloseButton();
    bool IsCloseButtonShown() const;

    // Screen points (output pixels, origin bottom left) of the close button and the ad's body.
    engine::Vector2 CloseButtonScreenPoint() const;
    engine::Vector2 BodyScreenPoint() const;
    engine::GameObject* root() const { return root_.get(); }

private:
    Kind kind_;
    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::Button> close_;
    engine::Handle<engine::Button> body_;
    engine::Handle<engine::Text> status_;
    engine::Handle<engine::Image> progress_;
    int shownSeconds_ = -1;
};

}  // namespace sdk::mediation

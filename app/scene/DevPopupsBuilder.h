#pragma once
// The animated popups of the developer mode: the message popup, the rating question and the feedback
// popup, each on a canvas of its own above the game's screens.
namespace engine {
class InputField;
}

namespace Zest {
class PopupController;
class RatePopup;
class FeedbackPopupManager;
}  // namespace Zest

namespace app::scene {

struct DevPopups {
    Zest::PopupController* message = nullptr;
    Zest::RatePopup* rate = nullptr;
    Zest::FeedbackPopupManager* feedback = nullptr;
};

DevPopups BuildDevPopups();

}  // namespace app::scene

#pragma once
// The in-game display and the start, lose and tutorial overlays, with every field set, joined to the game
// flow. The display keeps to the top and bottom strips so the board's tubes stay clear, and the overlays'
// full-screen parts take no presses so that drags reach the board.
#include "app/art/CanvasOrder.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
}

namespace Zest {
class BackButton;
class GameController;
class GameScene;
class LoseScene;
class StartScene;
class TutorialController;
}  // namespace Zest

namespace app::scene {

// Canvas orders, from the one table.
inline constexpr int GameDisplaySortingOrder = art::CanvasOrder::GameDisplay;
inline constexpr int StartSortingOrder = art::CanvasOrder::Start;
inline constexpr int TutorialSortingOrder = art::CanvasOrder::Tutorial;
inline constexpr int LoseSortingOrder = art::CanvasOrder::Lose;

// Reference units (1080 wide), measured from the top or the bottom edge of the screen.
inline constexpr float TopRowCenter = 90;   // coins, caption, best score
inline constexpr float KeyRowCenter = 220;  // the chest-key slots
inline constexpr float KeySlotSize = 100;
inline constexpr float KeySlotSpacing = 120;
inline constexpr float StageBarCenter = 350;  // under the level progress
inline constexpr engine::Vector2 StageBarSize{520, 72};
inline constexpr float PerfectCenter = 480;        // the praise banner, above the board
inline constexpr float TutorialTitleCenter = 470;  // under the stage bar
inline constexpr float ButtonRowCenter = 240;      // above the banner (BoardLayout::BannerHeight)
inline constexpr float RoundButtonSize = 150;
inline constexpr float RoundButtonOffsetX = 360;  // left and right of the middle
inline constexpr float HintButtonOffsetX = 180;   // between the middle and the right-hand button
inline constexpr float UndoButtonOffsetX = 180;   // between the left-hand button and the middle
inline constexpr float StartPromptCenter = 400;   // between the board and the button row
// The video mark on the rewarded-video buttons, its middle this far in from their upper right corner.
inline constexpr float VideoBadgeSize = 60;
inline constexpr float VideoBadgeInset = 18;
// The count of free undos, on a disc in the same corner of the undo button.
inline constexpr float UndoCountSize = 64;

struct GameScreens {
    Zest::GameScene* gameScene = nullptr;
    Zest::StartScene* startScene = nullptr;
    Zest::LoseScene* loseScene = nullptr;
    Zest::TutorialController* tutorial = nullptr;
    // The phone's back button: closes the topmost open panel.
    Zest::BackButton* backButton = nullptr;
};

// Builds the four and the back button into the running engine and sets the game flow's screen fields. The art
// is drawn only when the renderer is up.
GameScreens BuildGameScreens(Zest::GameController* game, engine::ParticleSystem* winParticle);

}  // namespace app::scene

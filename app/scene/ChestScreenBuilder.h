#pragma once
// The chest bonus screen as a template: the win screen copies it for every visit and destroys the copy
// afterwards, so each visit starts from this look.
#include "app/art/CanvasOrder.h"

namespace engine {
class GameObject;
}

namespace app::scene {

inline constexpr int ChestSortingOrder = art::CanvasOrder::Chest;

// Reference units (1080 wide). The panel fits a 1080 x 1920 screen above the banner: it sits ChestPanelLift
// over the middle, its bottom clear of the banner; rows are placed by their centre's distance from the
// panel's top.
inline constexpr float ChestPanelWidth = 1000;
inline constexpr float ChestPanelHeight = 1720;
inline constexpr float ChestPanelLift = 65;
inline constexpr float ChestCellSize = 260;
inline constexpr float ChestCellSpacing = 35;
inline constexpr float ChestGridCenter = 845;  // centre of the 3 x 3 grid
inline constexpr float ChestClosedSize = 210;
inline constexpr float ChestWatchCenter = 1460;  // the watch button, and the close button in its place
inline constexpr float ChestWatchWidth = 640;
inline constexpr float ChestCloseWidth = 560;
inline constexpr float ChestButtonHeight = 170;

// An inactive template (its root kept out of the live scene) of the whole screen with its own overlay
// canvas; the root carries the ChestTreasureController. The art is drawn only when the renderer is up.
engine::GameObject* BuildChestScreenTemplate();

}  // namespace app::scene

#pragma once
// The win screen with every field set, joined to the game flow. Its panel holds, top to bottom: the coins
// held, the praise line and the stars, the extras row (progress toward the next skin, or the promotion
// button, or the smile when there is nothing to promote), the plain reward, the video reward (or the
// rating button), the decline button and the replay.
#include <string>

#include "app/art/CanvasOrder.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace Zest {
class GameController;
class WinScene;
}  // namespace Zest

namespace app::scene {

// Canvas orders, from the one table.
inline constexpr int WinSortingOrder = art::CanvasOrder::Win;

// Reference units, measured from the panel's top edge.
inline constexpr engine::Vector2 WinPanel{940, 1600};
inline constexpr float WinCheeringCenter = 235;
inline constexpr float WinStarsCenter = 445;
inline constexpr float WinExtrasCenter = 700;
inline constexpr float WinPlainRewardCenter = 920;
inline constexpr float WinVideoButtonCenter = 1110;
inline constexpr engine::Vector2 WinVideoButtonSize{720, 200};
inline constexpr float WinNoThanksCenter = 1300;
inline constexpr engine::Vector2 WinNoThanksSize{520, 140};
inline constexpr float WinRetryCenter = 1460;
inline constexpr engine::Vector2 WinRetrySize{400, 140};
inline constexpr float WinCoinsCenter = 90;  // the coins held

// Parts that the daily win screen shares. The coins held, at the top of a win panel: the counter, and the
// coin icon the coin flights land on.
struct CoinsHeld {
    engine::Text* counter;
    engine::Transform* coinIcon;
};
CoinsHeld BuildCoinsHeld(engine::Transform* panel);
// A coin and its amount ("+20") on the row `name`, centred `fromTop` units down the panel; returns the
// amount's text, named `amountName`.
engine::Text* BuildRewardRow(engine::Transform* panel, const char* name, const char* amountName,
                             float fromTop, const std::string& amount);
// The rewarded-video button: the play mark at the left end of its face, a coin with the amount, and the
// multiplier badge on its corner.
struct VideoRewardButton {
    engine::Button* button;
    engine::Text* amount;
    engine::Text* multiply;
};
VideoRewardButton BuildVideoRewardButton(engine::Transform* panel, const char* name, const char* amountName,
                                         float fromTop);

// Builds it into the running engine and sets the game flow's field.
Zest::WinScene* BuildWinScreen(Zest::GameController* game);

}  // namespace app::scene

#pragma once
// The daily challenge's widgets, joined to the game flow: its Daily button (a calendar and the streak) on
// the start overlay, the way back to the levels in the game screen's button row, "Come back tomorrow" and
// the daily win screen. Built after the game screens, the win screen and its coin flight.
namespace Zest {
class DailyChallenge;
class GameController;
}  // namespace Zest

namespace app::scene {

Zest::DailyChallenge* BuildDailyScreens(Zest::GameController* game);

}  // namespace app::scene

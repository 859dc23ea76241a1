#pragma once
// The states of play. The game flow holds the current one (GameController::GameState) and hands the
// board a query for it.

namespace Zest {

enum class GameState { NONE = 0, READY = 1, PLAY = 2, ANIMATE = 3, WIN = 4, LOSE = 5 };

}  // namespace Zest

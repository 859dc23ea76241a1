#pragma once
// The state of play. The game flow sets it; the board reads it (boxes take balls only in PLAY).

namespace Zest {

enum class GameState { NONE = 0, READY = 1, PLAY = 2, ANIMATE = 3, WIN = 4, LOSE = 5 };

// Where the current state lives, below the flow, so that the board can read it without knowing the flow;
// the flow's static field GameController::GameState refers to it.
class CurrentGameState {
public:
    static inline GameState Value = GameState::NONE;
};

}  // namespace Zest

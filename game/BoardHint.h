#pragma once
// The hint: the solver's next move on the model, marked on the board by a ring round the ball to pick
// and an arrow over the box to drop it in, until it is cleared.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "puzzle/BallMove.h"
#include "puzzle/BallSortSolver.h"

namespace engine {
class GameObject;
}

namespace Zest {

class BallController;
class Board;
class BoardViews;
class BoxController;

class BoardHint {
public:
    // The solver's next move on the model as it stands, as box indices; none when won or stuck.
    std::optional<BallMove> NextMove(const Board& board);
    // Marks the next move on the views; `arrowArt` draws the arrow (a plain one where it is unset).
    void Show(const Board& board, const BoardViews& views,
              const std::function<std::shared_ptr<engine::Texture>()>& arrowArt);
    void Clear();
    BallController* Ball() const;
    BoxController* Box() const;

private:
    BallSortSolver solver;
    engine::Handle<BallController> hintBall;
    engine::Handle<BoxController> hintBox;
    engine::Handle<engine::GameObject> hintRing;
    engine::Handle<engine::GameObject> hintArrow;
};

}  // namespace Zest

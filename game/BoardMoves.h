#pragma once
// The player's moves on the board: the one ball lifted over its box (by a tap, or carried by a finger),
// where a ball let go or tapped off goes, and taking the last move back. Each move changes the model
// first, then the boxes show it; the level controller checks the board after each.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace Zest {

class BallController;
class Board;
class BoardViews;
class BoxController;

class BoardMoves {
public:
    // The ball lifted over its box (by a tap, or carried by a finger); none while every ball rests.
    BallController* Lifted() const;
    void Forget();

    // The top ball of box `from` onto box `to` by the board's rule: the model, then the boxes. The ball
    // that moved, or none with nothing changed. Another lifted ball goes back first.
    BallController* Move(Board& board, const BoardViews& views, int from, int to);
    // The box that would take the ball if it were let go with its drawn centre at this point: another
    // box with room, or none.
    BoxController* DropTargetAt(const BoardViews& views, const BallController& ball, engine::Vector2 screen,
                                const engine::Camera& camera) const;
    // A finger takes the ball: a ball lifted by a tap goes back, unless it is this one.
    void BeginDrag(BallController* ball);
    // With nothing lifted: lifts the top ball of box `box` when it has one to give (not solved).
    void LiftTop(const Board& board, const BoardViews& views, int box);
    // A ball let go or tapped off: onto box `to` when it is another box and the board is in play (refused
    // with a shake when the move is not allowed), else back into its slot (gently for a tap).
    void Drop(Board& board, const BoardViews& views, BallController* ball, int to, bool gently, bool playing);

    // There is a move to take back, and no ball is landing or being dragged.
    bool CanUndo(const Board& board, const BoardViews& views) const;
    // The last move's ball goes back on top of the box it came from, as a drop (a tap-lifted ball is put
    // back first). False when it cannot.
    bool Undo(Board& board, const BoardViews& views);

private:
    engine::Handle<BallController> liftedBall;
};

}  // namespace Zest

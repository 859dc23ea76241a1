#include "game/BoardMoves.h"

#include <vector>

#include "game/BallController.h"
#include "game/BoardViews.h"
#include "game/BoxController.h"
#include "puzzle/Board.h"

namespace Zest {

BallController* BoardMoves::Lifted() const {
    return liftedBall.get();
}

void BoardMoves::Forget() {
    liftedBall = nullptr;
}

BallController* BoardMoves::Move(Board& board, const BoardViews& views, int fromBox, int toBox) {
    if (!board.CanMove(fromBox, toBox) || !views.Shows(board)) return nullptr;
    BoxController* from = views.Box(fromBox);
    BoxController* to = views.Box(toBox);
    if (!from || !to) return nullptr;
    const std::vector<BallController*> balls = from->GetBalls();
    if (balls.empty()) return nullptr;
    BallController* ball = balls.back();
    // One ball over the board at a time: another one lifted goes home before this one moves.
    if (BallController* held = liftedBall.get(); held && held != ball) held->PutBack(false);
    liftedBall = nullptr;
    board.Move(fromBox, toBox);
    ball->EndLift();
    to->AddBall(ball);
    // The source box's next ball becomes touchable; then the ball belongs to its new box.
    from->EnableColliderForTopBall();
    ball->Init(ball->BallId(), to);
    return ball;
}

BoxController* BoardMoves::DropTargetAt(const BoardViews& views, const BallController& ball,
                                        engine::Vector2 screen, const engine::Camera& camera) const {
    BoxController* box = views.Box(views.ColumnAtScreenPoint(screen, camera));
    if (!box || box == ball.BelongToBox() || !box->CanAddMoreBall()) return nullptr;
    return box;
}

void BoardMoves::BeginDrag(BallController* ball) {
    if (BallController* held = liftedBall.get(); held && held != ball) held->PutBack(false);
    liftedBall = ball;
}

void BoardMoves::LiftTop(const Board& board, const BoardViews& views, int index) {
    if (index < 0 || index >= board.BoxCount() || !views.Shows(board)) return;
    if (board.IsEmpty(index) || board.IsSolved(index)) return;
    BoxController* box = views.Box(index);
    if (!box) return;
    const std::vector<BallController*> balls = box->GetBalls();
    if (balls.empty()) return;
    liftedBall = balls.back();
    balls.back()->Lift();
}

void BoardMoves::Drop(Board& board, const BoardViews& views, BallController* ball, int to, bool gently,
                      bool playing) {
    if (liftedBall.get() == ball) liftedBall = nullptr;
    BoxController* home = ball->BelongToBox();
    const int from = views.IndexOf(home);
    const bool otherBox = to >= 0 && to != from && from >= 0 && home->IsTopBall(ball);
    if (otherBox && playing) {
        if (Move(board, views, from, to)) return;
        ball->Refuse();
    } else if (gently) {
        ball->PutBack(true);
    } else {
        // A drag that found no box: the ball flies home from where it was let go.
        ball->Return();
    }
}

bool BoardMoves::CanUndo(const Board& board, const BoardViews& views) const {
    if (board.IsWon() || !board.CanUndo() || !views.Shows(board)) return false;
    if (const BallController* held = liftedBall.get(); held && held->IsDragged()) return false;
    return !views.AnyBallLanding();
}

bool BoardMoves::Undo(Board& board, const BoardViews& views) {
    if (!CanUndo(board, views)) return false;
    const BallMove last = board.History().back();
    BoxController* from = views.Box(last.from);
    BoxController* to = views.Box(last.to);
    if (!from || !to) return false;
    const std::vector<BallController*> balls = to->GetBalls();
    if (balls.empty()) return false;
    if (BallController* held = liftedBall.get()) held->PutBack(false);
    liftedBall = nullptr;
    BallController* ball = balls.back();
    board.Undo();
    // The way it came, as a drop: over the old box's mouth and down into its slot.
    from->AddBall(ball);
    to->EnableColliderForTopBall();
    ball->Init(ball->BallId(), from);
    return true;
}

}  // namespace Zest

#pragma once
// The board as the player sees it: boxes with a capacity and ball ids bottom first, the move rule, the
// win check and the moves made so far (the last one can be taken back). The scene's boxes and balls show
// this model; every move on the board goes through it.
#include <optional>
#include <vector>

#include "puzzle/BallBoard.h"
#include "puzzle/BallMove.h"

namespace Zest {

class Data;

class Board {
public:
    // As a level file describes it: one full box per list, then the empty boxes with the first list's
    // capacity. The record must have been validated (LevelReader).
    static Board FromLevel(const Data& data);

    // Adds a box at the end and returns its index. Raises std::invalid_argument when it would hold more
    // balls than its capacity or the capacity is negative.
    int AddBox(int capacity, std::vector<int> balls = {});

    int BoxCount() const { return int(boxes_.size()); }
    int Capacity(int box) const;
    // Bottom first.
    const std::vector<int>& Balls(int box) const;
    bool IsEmpty(int box) const;
    bool HasRoom(int box) const;
    // Full, and one id throughout.
    bool IsSolved(int box) const;
    // Every box empty or solved.
    bool IsWon() const;

    // The top ball of a non-empty, unsolved box onto any other box with room; no colour rule.
    bool CanMove(int from, int to) const;
    // Returns false and changes nothing when the move is not allowed.
    bool Move(int from, int to);
    // Takes back the last move (also one that completed a box) and returns it; none without history.
    std::optional<BallMove> Undo();
    bool CanUndo() const { return !history_.empty(); }
    // The moves made, oldest first.
    const std::vector<BallMove>& History() const { return history_; }

    // The solver's view of the same boxes. Raises std::invalid_argument where the solver cannot take
    // the board (a box of capacity 0, a negative id).
    BallBoard ToBallBoard() const;

    friend bool operator==(const Board&, const Board&) = default;

private:
    struct Box {
        int capacity = 0;
        std::vector<int> balls;
        friend bool operator==(const Box&, const Box&) = default;
    };
    bool Valid(int box) const { return box >= 0 && box < BoxCount(); }
    const Box& At(int box) const;

    std::vector<Box> boxes_;
    std::vector<BallMove> history_;
};

}  // namespace Zest

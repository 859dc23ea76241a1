#pragma once
// A board under the game's move rule: the top ball of any box may go onto any other box with
// room, whatever its id. Won when every box is empty or solved (full, one id throughout).
#include <optional>
#include <vector>

#include "puzzle/BallMove.h"

namespace Zest {

class BallBoard {
public:
    BallBoard() = default;
    // Each box has its own capacity; contents run bottom to top. Raises std::invalid_argument
    // when a box holds more than its capacity, a capacity is below 1 or an id is negative.
    BallBoard(std::vector<int> capacities, std::vector<std::vector<int>> boxes);

    // As a level file describes it: every listed box starts full, and the empty boxes take the
    // capacity of the first list.
    static BallBoard FromLevel(const std::vector<std::vector<int>>& boxes, int emptyBoxes);

    int BoxCount() const { return static_cast<int>(boxes_.size()); }
    int Capacity(int box) const { return capacities_[box]; }
    const std::vector<int>& Box(int box) const { return boxes_[box]; }

    bool IsEmpty(int box) const { return boxes_[box].empty(); }
    bool IsFull(int box) const { return static_cast<int>(boxes_[box].size()) == capacities_[box]; }
    bool IsSolved(int box) const;
    bool IsWon() const;

    bool CanMove(BallMove move) const;
    // Returns false and leaves the board alone when the move is not legal.
    bool Apply(BallMove move);
    std::vector<BallMove> LegalMoves() const;

    friend bool operator==(const BallBoard&, const BallBoard&) = default;

private:
    std::vector<int> capacities_;
    std::vector<std::vector<int>> boxes_;
};

}  // namespace Zest

/*
 * Keeps each box as a vector whose back is the top ball, validates the layout on construction,
 * then moves one ball at a time. Apply and LegalMoves both defer to CanMove, so one test decides
 * what is legal.
 */
#include "puzzle/BallBoard.h"

#include <stdexcept>
#include <utility>

namespace Zest {

BallBoard::BallBoard(std::vector<int> capacities, std::vector<std::vector<int>> boxes)
    : capacities_(std::move(capacities)), boxes_(std::move(boxes)) {
    // Must come first, since the loop below indexes capacities_ by box.
    if (capacities_.size() != boxes_.size()) throw std::invalid_argument("one capacity per box");
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (capacities_[i] < 1) throw std::invalid_argument("capacity below 1");
        if (static_cast<int>(boxes_[i].size()) > capacities_[i])
            throw std::invalid_argument("box holds more than its capacity");
        for (int id : boxes_[i])
            if (id < 0) throw std::invalid_argument("negative ball id");
    }
}

BallBoard BallBoard::FromLevel(const std::vector<std::vector<int>>& boxes, int emptyBoxes) {
    if (emptyBoxes < 0) throw std::invalid_argument("negative empty box count");
    if (emptyBoxes > 0 && boxes.empty()) throw std::invalid_argument("empty boxes need a first box");
    std::vector<int> capacities;
    for (const auto& box : boxes) capacities.push_back(static_cast<int>(box.size()));
    std::vector<std::vector<int>> contents = boxes;
    for (int i = 0; i < emptyBoxes; ++i) {
        // Lists of 4 and 2 balls plus one empty box give capacities 4, 2, 4. An empty first list
        // gives 0, which the constructor rejects.
        capacities.push_back(capacities.front());
        contents.emplace_back();
    }
    return BallBoard(std::move(capacities), std::move(contents));
}

bool BallBoard::IsSolved(int box) const {
    const auto& balls = boxes_[box];
    // Capacities are at least 1, so a full box has a front ball to compare with.
    if (!IsFull(box)) return false;
    for (int id : balls)
        if (id != balls.front()) return false;
    return true;
}

bool BallBoard::IsWon() const {
    // A board with no boxes counts as won.
    for (int i = 0; i < BoxCount(); ++i)
        if (!IsEmpty(i) && !IsSolved(i)) return false;
    return true;
}

bool BallBoard::CanMove(BallMove move) const {
    const int n = BoxCount();
    // Range checks precede IsEmpty and IsFull, which index unchecked.
    if (move.from < 0 || move.from >= n || move.to < 0 || move.to >= n || move.from == move.to) return false;
    return !IsEmpty(move.from) && !IsFull(move.to);
}

bool BallBoard::Apply(BallMove move) {
    if (!CanMove(move)) return false;
    // CanMove has ruled out from == to, so these are two different vectors.
    boxes_[move.to].push_back(boxes_[move.from].back());
    boxes_[move.from].pop_back();
    return true;
}

std::vector<BallMove> BallBoard::LegalMoves() const {
    std::vector<BallMove> moves;
    // Moves come out ordered by from, then to.
    for (int from = 0; from < BoxCount(); ++from)
        for (int to = 0; to < BoxCount(); ++to)
            if (CanMove({from, to})) moves.push_back({from, to});
    return moves;
}

}  // namespace Zest

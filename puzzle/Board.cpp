/*
 * Keeps the boxes and the move history behind a puzzle board. Index checks gather in At, which
 * throws, while CanMove tests indices itself and answers false, so a bad move is refused rather
 * than raised. Move asks CanMove, shifts one ball and records the step; Undo replays the latest
 * step backwards. ToBallBoard copies the boxes out for the solver and leaves the history behind.
 */
#include "puzzle/Board.h"

#include <stdexcept>
#include <string>

#include "puzzle/Data.h"

namespace Zest {

Board Board::FromLevel(const Data& data) {
    Board board;
    // Each listed box starts full, its capacity being its ball count. With lists of 4 and
    // EmptyBoxes 2, two empty boxes of capacity 4 follow.
    for (const std::vector<int>& ids : data.Boxes) board.AddBox(int(ids.size()), ids);
    for (int i = 0; i < data.EmptyBoxes; ++i) board.AddBox(int(data.Boxes.front().size()));
    return board;
}

int Board::AddBox(int capacity, std::vector<int> balls) {
    if (capacity < 0) throw std::invalid_argument("a box cannot have a negative capacity");
    if (int(balls.size()) > capacity)
        throw std::invalid_argument("a box of capacity " + std::to_string(capacity) + " cannot hold " +
                                    std::to_string(balls.size()) + " balls");
    boxes_.push_back({capacity, std::move(balls)});
    return BoxCount() - 1;
}

const Board::Box& Board::At(int box) const {
    if (!Valid(box)) throw std::out_of_range("no box " + std::to_string(box) + " on the board");
    return boxes_[std::size_t(box)];
}

int Board::Capacity(int box) const {
    return At(box).capacity;
}

const std::vector<int>& Board::Balls(int box) const {
    return At(box).balls;
}

bool Board::IsEmpty(int box) const {
    return At(box).balls.empty();
}

bool Board::HasRoom(int box) const {
    const Box& b = At(box);
    return int(b.balls.size()) < b.capacity;
}

// A partly filled box is not solved even with one id: three balls of id 5 in a capacity of 4 fail
// the size test.
bool Board::IsSolved(int box) const {
    const Box& b = At(box);
    if (b.balls.empty() || int(b.balls.size()) < b.capacity) return false;
    for (int id : b.balls)
        if (id != b.balls.front()) return false;
    return true;
}

bool Board::IsWon() const {
    for (int i = 0; i < BoxCount(); ++i)
        if (!IsEmpty(i) && !IsSolved(i)) return false;
    return true;
}

bool Board::CanMove(int from, int to) const {
    // Both Valid tests come first because the later calls throw on a bad index.
    return Valid(from) && Valid(to) && from != to && !IsEmpty(from) && !IsSolved(from) && HasRoom(to);
}

bool Board::Move(int from, int to) {
    if (!CanMove(from, to)) return false;
    std::vector<int>& source = boxes_[std::size_t(from)].balls;
    boxes_[std::size_t(to)].balls.push_back(source.back());
    source.pop_back();
    history_.push_back({from, to});
    return true;
}

// Skips CanMove, which would refuse to take a ball out of a box the last move completed.
std::optional<BallMove> Board::Undo() {
    if (history_.empty()) return std::nullopt;
    const BallMove last = history_.back();
    history_.pop_back();
    // The reverse always fits: the source box lost exactly this ball.
    std::vector<int>& target = boxes_[std::size_t(last.to)].balls;
    boxes_[std::size_t(last.from)].balls.push_back(target.back());
    target.pop_back();
    return last;
}

BallBoard Board::ToBallBoard() const {
    std::vector<int> capacities;
    std::vector<std::vector<int>> contents;
    for (const Box& box : boxes_) {
        capacities.push_back(box.capacity);
        contents.push_back(box.balls);
    }
    return BallBoard(std::move(capacities), std::move(contents));
}

}  // namespace Zest

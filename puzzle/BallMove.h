#pragma once

namespace Zest {

// One move: the top ball of box `from` goes onto box `to` (indices into the board's boxes).
struct BallMove {
    int from = 0;
    int to = 0;

    friend bool operator==(const BallMove&, const BallMove&) = default;
};

}  // namespace Zest

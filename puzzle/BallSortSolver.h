#pragma once
// Finds short solutions and hints for ball-sort boards. The search is A* over canonical states
// (boxes of one capacity are interchangeable, so their order is sorted away) with a lower bound
// that never overestimates: every ball outside the single-id bottom run kept for its id must
// move at least once, and twice if it sits in that box above another id. When the optimal
// search runs out of room, weighted A* takes over; its answer comes with a proven bound,
// moves / lowerBound.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/BallBoard.h"
#include "puzzle/BallMove.h"
#include "puzzle/StateTable.h"

namespace Zest {

// Keeps its search memory between calls; use one instance per thread.
class BallSortSolver {
public:
    enum class Status { Solved, Unsolvable, LimitReached };
    enum class Mode { Optimal, Bounded };

    // Budgets count stored states, so answers do not depend on the machine's speed. The
    // defaults settle boards of up to about 9 ids of 4 optimally when that is quick; past
    // that the optimal search would only go on for long, so it hands over early to the first
    // bounded search, which on such boards answers within some 60'000 states.
    struct Limits {
        std::size_t optimalNodes = 50'000;
        // Weights of the bounded searches tried in turn after the optimal search gives up (in
        // steps of 0.25 from 1 to 16), each with boundedNodes states. Higher weights answer
        // sooner with longer solutions.
        std::vector<double> weights = {1.5, 2.0, 3.0};
        std::size_t boundedNodes = 200'000;
    };
    // Small budgets for a hint during play: every position of the shipped levels gets one.
    static Limits HintLimits();

    struct Result {
        Status status = Status::LimitReached;
        Mode mode = Mode::Optimal;
        // moves.size() <= bound * shortest: 1 for a shortest answer, moves / lowerBound for a
        // bounded one.
        double bound = 1.0;
        // shortest >= lowerBound.
        int lowerBound = 0;
        std::vector<BallMove> moves;
        // States stored by all searches of this call.
        std::size_t nodes = 0;
    };

    // Raises std::invalid_argument for boards past the state encoding's reach (more than 254
    // boxes, 255 ball ids, 4095 balls or a capacity above 255). Answers longer than 65535
    // moves are not searched for.
    Result Solve(const BallBoard& board, const Limits& limits);
    Result Solve(const BallBoard& board) { return Solve(board, Limits{}); }
    // The first move of the answer Solve gives with these limits; none when the board is won,
    // cannot be won, or the limits were hit.
    std::optional<BallMove> NextMove(const BallBoard& board, const Limits& limits);
    std::optional<BallMove> NextMove(const BallBoard& board) { return NextMove(board, HintLimits()); }

    // The search's lower bound on the number of moves a board needs.
    static int LowerBound(const BallBoard& board);

private:
    enum class Outcome { Found, Exhausted, Limit };

    void Prepare(const BallBoard& board);
    bool CountsFit() const;
    std::vector<std::uint8_t> EncodeBoard(const BallBoard& board);
    void SwapBoxes(std::uint8_t* slots, std::uint8_t* counts, int a, int b) const;
    void Canonicalise(std::uint8_t* slots, std::uint8_t* counts);
    int Resort(std::uint8_t* slots, std::uint8_t* counts, int box, int& other, bool lost) const;
    int Evaluate(const std::uint8_t* slots, const std::uint8_t* counts, bool& won) const;
    void ParentSavings(const std::uint8_t* slots, const std::uint8_t* counts);
    int ChildSaving(const std::uint8_t* slots, const std::uint8_t* counts, int from, int to,
                    int colour) const;
    void Pack(const std::uint8_t* slots, std::uint8_t* packed) const;
    void Unpack(const std::uint8_t* packed, std::uint8_t* slots, std::uint8_t* counts) const;
    Outcome Search(int weight4, std::size_t nodeLimit, std::uint32_t& goal, int& lowestF);
    std::vector<BallMove> Path(const BallBoard& board, std::uint32_t goal);

    // Layout of the board, boxes sorted by capacity ("internal" order).
    int boxCount_ = 0;
    int totalSlots_ = 0;
    int slotSpan_ = 0;  // totalSlots_ rounded up to whole words; the box counts follow
    int totalBalls_ = 0;
    int bits_ = 8;
    std::size_t stateBytes_ = 0;
    std::vector<int> original_;  // internal box -> the caller's box
    std::vector<int> order_;     // canonical position -> the caller's box, for the last board encoded
    std::vector<std::uint8_t> capacity_;
    std::vector<int> offset_;
    std::vector<int> groupStart_;
    std::vector<int> groupEnd_;
    std::vector<int> ids_;          // dense id - 1 -> the caller's id
    std::vector<int> colourCount_;  // by dense id
    std::vector<int> keepBoxes_;    // by dense id: boxes it can fill at most
    bool singleKeep_ = true;
    bool quickBound_ = false;
    std::vector<std::uint8_t> start_;

    // Search state, kept between calls so a hint allocates nothing once warm.
    StateTable table_;
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint16_t> g_;
    std::vector<std::uint16_t> h_;
    std::vector<std::uint8_t> lastTo_;
    // The move into each state, in the canonical box order of its parent.
    struct Step {
        std::uint8_t from = 0;
        std::uint8_t to = 0;
    };
    std::vector<Step> move_;
    std::vector<std::uint8_t> closed_;
    std::vector<std::uint64_t> heap_;
    int weight4_ = 4;
    std::vector<std::uint8_t> work_;
    std::vector<std::uint8_t> child_;
    std::vector<std::uint8_t> packed_;
    mutable std::vector<int> best_;
    // For the children of one parent: by id, its three best boxes (-1 for none) and their
    // savings; by box, its saving and whether one id fills it.
    std::vector<int> topSaving_;
    std::vector<int> topBox_;
    std::vector<int> boxSaving_;
    std::vector<std::uint8_t> boxWhole_;
    mutable std::vector<std::pair<int, int>> runs_;
};

}  // namespace Zest

#pragma once
// Makes the shipped levels: for each (set, level) a fixed seed, random boards drawn from it in
// turn, and the first board that has no box already solved and whose solution length fits the
// level's band in the curve. Same seed, same level, on every machine.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/LevelCurve.h"
#include "puzzle/BallSortSolver.h"

namespace Zest {

class LevelGenerator {
public:
    struct Level {
        int difficulty = 0;
        int id = 0;
        LevelCurve::Plan plan;
        int emptyBoxes = 0;
        // Bottom ball first, as in the level file.
        std::vector<std::vector<int>> boxes;
        Zest::BallSortSolver::Result solution;
        int attempts = 0;
    };

    // The budgets every shipped level is solved with, here and by the check of the shipped
    // files, so both arrive at the same solution.
    static Zest::BallSortSolver::Limits SolverLimits();
    static std::uint64_t Seed(int difficulty, int id);

    // Raises std::runtime_error when no board fits within the attempt budget (a curve that
    // asks for the impossible).
    Level Generate(int difficulty, int id);
    // A board of this plan drawn from this seed, the way a shipped level is drawn from its own (the
    // level's difficulty and id are left 0).
    Level Generate(const LevelCurve::Plan& plan, std::uint64_t seed);

    // {"EmptyBoxes":N,"Boxes":[[...],...]}
    static std::string LevelJson(const Level& level);
    // One entry per level, in id order.
    static std::string ManifestJson(int difficulty, const std::vector<Level>& levels);

    static constexpr int kMaxAttempts = 20000;

private:
    Zest::BallSortSolver solver_;
};

}  // namespace Zest

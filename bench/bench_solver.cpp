// The level solver against the shipped levels: a full solve of each, and hints (the next move)
// from positions partway through play, as the game would ask for them.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/BallSortSolver.h"
#include "puzzle/LevelGenerator.h"

namespace fs = std::filesystem;
using Zest::BallBoard;
using Zest::BallMove;
using Zest::BallSortSolver;

namespace {

BallSortSolver::Limits LevelLimits() {
    return Zest::LevelGenerator::SolverLimits();
}

// One shipped level with its place in the folders and its solution, found under LevelLimits.
// MidGame follows the solution's moves, and BM_HintHardestLevel compares its node counts.
struct Level {
    int difficulty = 0;
    int id = 0;
    BallBoard board;
    BallSortSolver::Result solution;
};

// The list is built on the first call and kept until the program ends, so pointers into it stay
// valid. Callers fetch it before their timed loop, which keeps the loading and the first solves
// out of the measurement.
const std::vector<Level>& Levels() {
    static const std::vector<Level> levels = [] {
        std::vector<Level> all;
        BallSortSolver solver;
        // The environment variable replaces the resources folder of the source tree that was set
        // at build time.
        const char* resources = std::getenv("BALLSORT_RESOURCES");
        const fs::path root = fs::path(resources ? resources : BALLSORT_SOURCE_DIR "/resources") / "Levels";
        // Folders and files are numbered from 0 without gaps, as the first missing number ends the
        // search: with Difficulty_0 and Difficulty_2 alone, only the first is read.
        for (int d = 0;; ++d) {
            const fs::path folder = root / ("Difficulty_" + std::to_string(d));
            if (!fs::exists(folder)) break;
            for (int id = 0;; ++id) {
                std::ifstream in(folder / (std::to_string(id) + ".json"));
                if (!in) break;
                std::stringstream text;
                text << in.rdbuf();
                // Malformed JSON, or a missing key in the at() calls below, throws, so a broken
                // level file is not silently skipped.
                const auto json = nlohmann::json::parse(text.str());
                Level level{d,
                            id,
                            BallBoard::FromLevel(json.at("Boxes").get<std::vector<std::vector<int>>>(),
                                                 json.at("EmptyBoxes").get<int>()),
                            {}};
                level.solution = solver.Solve(level.board, LevelLimits());
                all.push_back(std::move(level));
            }
        }
        return all;
    }();
    return levels;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes the values by copy, because sorting must not disturb the caller's order, which may match
// another list. The index is p * size rounded down and held to the last element: of 1000 values,
// 0.5 reads index 500, 0.99 reads 990 and 1.0 reads 999, the maximum. The list must not be empty.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

// A position partway through play: some way along a solution, then a few moves of the
// player's own.
BallBoard MidGame(const Level& level, std::mt19937_64& random) {
    // Draws again whenever the position turns out to be won, since a finished board has no next
    // move to ask for.
    for (;;) {
        BallBoard board = level.board;
        const auto& moves = level.solution.moves;
        // Stops between a quarter and just under three quarters of the way: 40 moves give 10 to
        // 29. The max keeps the modulo from dividing by zero for solutions shorter than two moves.
        const std::size_t along = moves.size() / 4 + random() % std::max<std::size_t>(1, moves.size() / 2);
        for (std::size_t i = 0; i < along; ++i) board.Apply(moves[i]);
        for (int stray = static_cast<int>(random() % 3); stray > 0; --stray) {
            // The legal moves are listed again for each stray move, as the one before has changed
            // the board.
            const auto legal = board.LegalMoves();
            board.Apply(legal[random() % legal.size()]);
        }
        if (!board.IsWon()) return board;
    }
}

// Draws 1000 positions from the given levels before timing starts, then asks for a hint on each. A
// level can be drawn many times; with a single level in the list, all the positions come from it.
void Hints(benchmark::State& state, const std::vector<const Level*>& levels) {
    std::mt19937_64 random(1234);
    std::vector<BallBoard> positions;
    for (int i = 0; i < 1000; ++i) positions.push_back(MidGame(*levels[random() % levels.size()], random));

    BallSortSolver solver;
    std::vector<double> times;
    // States stored per hint: the machine-independent side of the times.
    std::vector<double> nodes;
    int none = 0;
    for (auto _ : state) {
        // Cleared per iteration, so the counters describe the last pass and not a mixture of
        // several.
        times.clear();
        nodes.clear();
        none = 0;
        for (const auto& position : positions) {
            const auto start = std::chrono::steady_clock::now();
            const auto result = solver.Solve(position, BallSortSolver::HintLimits());
            times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            nodes.push_back(static_cast<double>(result.nodes));
            // Adds 1 for a search that ended without a solution; its time and nodes still count in
            // the percentiles.
            none += result.status != BallSortSolver::Status::Solved;
            benchmark::DoNotOptimize(result);
        }
    }
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["p99_ms"] = Percentile(times, 0.99);
    state.counters["max_ms"] = Percentile(times, 1.0);
    state.counters["p99_nodes"] = Percentile(nodes, 0.99);
    state.counters["no_hint"] = none;
}

void BM_SolveShippedLevels(benchmark::State& state) {
    const auto& levels = Levels();
    BallSortSolver solver;
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        for (const auto& level : levels) {
            const auto start = std::chrono::steady_clock::now();
            const auto result = solver.Solve(level.board, LevelLimits());
            times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            benchmark::DoNotOptimize(result);
        }
    }
    // Times were pushed in the order of the levels, so the index of the slowest time also names
    // its level.
    const auto worst = std::max_element(times.begin(), times.end()) - times.begin();
    double total = 0;
    for (double t : times) total += t;
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["total_ms"] = total;
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["worst_ms"] = times[worst];
    state.SetLabel("worst: set " + std::to_string(levels[worst].difficulty) + " level " +
                   std::to_string(levels[worst].id));
}

void BM_HintSampledLevels(benchmark::State& state) {
    std::vector<const Level*> all;
    for (const auto& level : Levels()) all.push_back(&level);
    Hints(state, all);
}

// The level whose own solve stores the most states.
void BM_HintHardestLevel(benchmark::State& state) {
    // Stored nodes decide instead of times, so the choice does not depend on how fast the machine
    // is. On a tie the earlier level wins.
    const auto& levels = Levels();
    const Level* hardest = &*std::max_element(
        levels.begin(), levels.end(),
        [](const Level& a, const Level& b) { return a.solution.nodes < b.solution.nodes; });
    state.SetLabel("set " + std::to_string(hardest->difficulty) + " level " + std::to_string(hardest->id));
    Hints(state, {hardest});
}

// Solvable random boards of nine ids of four with two empty boxes, with the default limits, and
// with the bounded search alone (the optimal search given a single state) for the lengths.
void BM_SolveRandomNineColours(benchmark::State& state) {
    std::mt19937_64 random(99);
    std::vector<BallBoard> boards;
    BallSortSolver solver;
    BallSortSolver::Limits boundedOnly;
    boundedOnly.optimalNodes = 1;
    std::vector<std::size_t> boundedMoves;
    // Deals that the bounded search can't solve are thrown away and drawn again. Boards and
    // boundedMoves grow together, so the same index refers to the same deal in both.
    while (boards.size() < 100) {
        std::vector<int> balls;
        for (int id = 0; id < 9; ++id) balls.insert(balls.end(), 4, id);
        std::shuffle(balls.begin(), balls.end(), random);
        std::vector<std::vector<int>> boxes(9);
        // Deals the 36 shuffled balls four to a box: balls 0 to 3 go to box 0, and ball 35 to box
        // 8.
        for (std::size_t i = 0; i < balls.size(); ++i) boxes[i / 4].push_back(balls[i]);
        BallBoard board = BallBoard::FromLevel(boxes, 2);
        const auto bounded = solver.Solve(board, boundedOnly);
        if (bounded.status != BallSortSolver::Status::Solved) continue;
        boundedMoves.push_back(bounded.moves.size());
        boards.push_back(std::move(board));
    }
    std::vector<double> times;
    std::vector<double> nodes;
    double moves = 0;
    double optimal = 0;
    double longer = 0;
    for (auto _ : state) {
        times.clear();
        nodes.clear();
        moves = optimal = longer = 0;
        for (std::size_t i = 0; i < boards.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const auto result = solver.Solve(boards[i]);
            times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            nodes.push_back(static_cast<double>(result.nodes));
            moves += static_cast<double>(result.moves.size());
            optimal += result.mode == BallSortSolver::Mode::Optimal;
            // Counts the boards where the default limits did worse than the bounded search, by
            // failing or by needing more moves; 0 means that it never happened.
            longer +=
                result.status != BallSortSolver::Status::Solved || result.moves.size() > boundedMoves[i];
        }
    }
    double boundedTotal = 0;
    for (std::size_t m : boundedMoves) boundedTotal += static_cast<double>(m);
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["max_ms"] = Percentile(times, 1.0);
    state.counters["max_nodes"] = Percentile(nodes, 1.0);
    state.counters["optimal"] = optimal;
    state.counters["moves"] = moves;
    state.counters["bounded_moves"] = boundedTotal;
    state.counters["longer"] = longer;
}

}  // namespace

// One iteration is enough for these four, because each already covers a whole set of solves and
// takes its percentiles from within that set.
BENCHMARK(BM_SolveShippedLevels)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintSampledLevels)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintHardestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveRandomNineColours)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

#include "puzzle/LevelGenerator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "puzzle/LevelRandom.h"

namespace Zest {

Zest::BallSortSolver::Limits LevelGenerator::SolverLimits() {
    // A small optimal search settles the short levels; the long ones soon fall through to
    // weighted search instead of burning a large optimal budget first.
    Zest::BallSortSolver::Limits limits;
    limits.optimalNodes = 5'000;
    limits.weights = {2.0, 3.0};
    limits.boundedNodes = 60'000;
    return limits;
}

std::uint64_t LevelGenerator::Seed(int difficulty, int id) {
    return 0xBA115027'00000000ull + static_cast<std::uint64_t>(difficulty) * 1000 +
           static_cast<std::uint64_t>(id);
}

LevelGenerator::Level LevelGenerator::Generate(int difficulty, int id) {
    try {
        Level level = Generate(LevelCurve::At(difficulty, id), Seed(difficulty, id));
        level.difficulty = difficulty;
        level.id = id;
        return level;
    } catch (const std::runtime_error&) {
        throw std::runtime_error("no board fits the band of level " + std::to_string(id) + " of set " +
                                 std::to_string(difficulty));
    }
}

LevelGenerator::Level LevelGenerator::Generate(const LevelCurve::Plan& plan, std::uint64_t seed) {
    Level level;
    level.plan = plan;
    level.emptyBoxes = level.plan.emptyBoxes;
    const int colours = level.plan.colours;
    const int capacity = level.plan.capacity;

    LevelRandom random(seed);
    std::vector<int> balls;
    for (int colour = 0; colour < colours; ++colour) balls.insert(balls.end(), capacity, colour);

    const auto limits = SolverLimits();
    for (level.attempts = 1; level.attempts <= kMaxAttempts; ++level.attempts) {
        random.Shuffle(balls);
        std::vector<std::vector<int>> boxes(colours);
        for (int i = 0; i < colours; ++i)
            boxes[i].assign(balls.begin() + i * capacity, balls.begin() + (i + 1) * capacity);
        const bool anySolved = std::any_of(boxes.begin(), boxes.end(), [](const std::vector<int>& box) {
            return std::all_of(box.begin(), box.end(), [&](int id) { return id == box.front(); });
        });
        if (anySolved) continue;

        auto result = solver_.Solve(Zest::BallBoard::FromLevel(boxes, level.emptyBoxes), limits);
        if (result.status != Zest::BallSortSolver::Status::Solved) continue;
        const int moves = static_cast<int>(result.moves.size());
        if (moves < level.plan.minMoves || moves > level.plan.maxMoves) continue;
        level.boxes = std::move(boxes);
        level.solution = std::move(result);
        return level;
    }
    throw std::runtime_error("no board fits the band of the plan");
}

std::string LevelGenerator::LevelJson(const Level& level) {
    nlohmann::ordered_json json;
    json["EmptyBoxes"] = level.emptyBoxes;
    json["Boxes"] = level.boxes;
    return json.dump();
}

std::string LevelGenerator::ManifestJson(int difficulty, const std::vector<Level>& levels) {
    // One level per line, so a regenerated set reads well in a diff.
    std::string text = "{\"Difficulty\":" + std::to_string(difficulty) + ",\"Levels\":[\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        const auto& solution = level.solution;
        nlohmann::ordered_json entry;
        entry["Id"] = level.id;
        entry["Colours"] = level.plan.colours;
        entry["Capacity"] = level.plan.capacity;
        entry["Boxes"] = static_cast<int>(level.boxes.size()) + level.emptyBoxes;
        entry["EmptyBoxes"] = level.emptyBoxes;
        entry["Moves"] = static_cast<int>(solution.moves.size());
        entry["Optimal"] = solution.mode == Zest::BallSortSolver::Mode::Optimal;
        entry["Bound"] = std::round(solution.bound * 1000) / 1000;
        entry["LowerBound"] = solution.lowerBound;
        entry["Band"] = {level.plan.minMoves, level.plan.maxMoves};
        text += entry.dump();
        text += i + 1 < levels.size() ? ",\n" : "\n";
    }
    text += "]}\n";
    return text;
}

}  // namespace Zest

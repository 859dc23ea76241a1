// levelgen: writes the shipped level sets. Every level has its own seed, so the output is the
// same whatever the thread count or the order the levels finish in.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "puzzle/LevelCurve.h"
#include "puzzle/LevelGenerator.h"

using Zest::LevelCurve;
using Zest::LevelGenerator;

namespace {

// Binary mode keeps line ends the same on each platform. A file that could not be opened also ends
// in the exception, because writing to it sets the stream's fail state.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Writes resources/Levels/Difficulty_{d}/{id}.json and a manifest per set.");
    std::string out = std::string(BALLSORT_SOURCE_DIR) + "/resources/Levels";
    std::vector<int> difficulties;
    int levels = LevelCurve::kLevels;
    // hardware_concurrency may return 0 when the count is unknown, and at least one worker is
    // needed.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("--out", out, "Levels folder")->capture_default_str();
    app.add_option("--difficulty", difficulties, "Sets to write (default all)")
        ->check(CLI::Range(0, LevelCurve::kDifficulties - 1));
    app.add_option("--levels", levels, "Levels per set")
        ->check(CLI::Range(1, LevelCurve::kLevels))
        ->capture_default_str();
    app.add_option("--jobs", jobs, "Worker threads")->check(CLI::PositiveNumber)->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    if (difficulties.empty())
        for (int d = 0; d < LevelCurve::kDifficulties; ++d) difficulties.push_back(d);

    const auto started = std::chrono::steady_clock::now();
    std::vector<std::pair<int, int>> work;
    // Items go in set by set with ids rising, and results keep the same positions. In a full
    // default run item 415 is set 2, level 15.
    for (int d : difficulties)
        for (int id = 0; id < levels; ++id) work.emplace_back(d, id);
    std::vector<LevelGenerator::Level> results(work.size());
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::string failure;
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            // Each thread has its own generator, so no solver is shared between threads.
            LevelGenerator generator;
            // The atomic increment hands each index to a single worker, which therefore writes its
            // result slot without a lock. Surplus workers find no index left and finish at once.
            for (std::size_t i; (i = next++) < work.size();) {
                try {
                    results[i] = generator.Generate(work[i].first, work[i].second);
                } catch (const std::exception& e) {
                    // An exception leaving a thread would end the process, so it is kept as text.
                    // The worker carries on with the next level, and a later failure replaces the
                    // earlier message.
                    std::lock_guard lock(failureLock);
                    failure = e.what();
                }
            }
        });
    // After the joins, results and failure can be read without the lock. Nothing has been written
    // yet, so a failed generation leaves the existing level files as they were.
    for (auto& worker : workers) worker.join();
    if (!failure.empty()) {
        std::fprintf(stderr, "levelgen: %s\n", failure.c_str());
        return 1;
    }

    try {
        for (int d : difficulties) {
            const auto folder = std::filesystem::path(out) / ("Difficulty_" + std::to_string(d));
            std::filesystem::create_directories(folder);
            // Old files past the new range would break the contiguous-range rule.
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path().extension() == ".json") std::filesystem::remove(entry.path());
            // The results are scanned in id order, which gives the manifest the order it promises.
            // The old manifest went with the other .json files above and is written again once the
            // set is complete.
            std::vector<LevelGenerator::Level> set;
            long attempts = 0;
            int optimal = 0;
            for (const auto& level : results)
                if (level.difficulty == d) {
                    WriteFile(folder / (std::to_string(level.id) + ".json"),
                              LevelGenerator::LevelJson(level));
                    attempts += level.attempts;
                    optimal += level.solution.mode == Zest::BallSortSolver::Mode::Optimal;
                    set.push_back(level);
                }
            WriteFile(folder / "manifest.json", LevelGenerator::ManifestJson(d, set));
            std::printf("Difficulty_%d: %zu levels, %d solved optimally, %ld boards drawn\n", d, set.size(),
                        optimal, attempts);
        }
    } catch (const std::exception& e) {
        // Sets finished before the error stay on disk.
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%.1f s with %u threads\n", seconds, jobs);
    return 0;
}

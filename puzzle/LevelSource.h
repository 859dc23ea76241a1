#pragma once
// Where a board comes from: the level files of a difficulty, the fallback when a level has no usable
// file, and a small board in the code, so that there is always a board to play. The difficulty is passed
// in (the game's A/B value); one whose folder has no level gives way to the default one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/Data.h"

namespace Zest {

class LevelSource {
public:
    static constexpr const char* TAG = "LevelController";
    // The game's tag, for the line that names each level tried.
    static constexpr const char* LoadTag = "GAME";
    // A level id with no file falls back this many levels.
    static constexpr int FallbackStep = 30;

    explicit LevelSource(std::int64_t defaultDifficulty) : defaultDifficulty_(defaultDifficulty) {}

    // The board of a level. An id without a usable file falls back to the next existing level 30, 60, ...
    // below it, then to level 0, then to the default difficulty's level 0, then to the built-in board.
    Data Load(int levelId, std::int64_t difficulty);
    // The file's board alone, quietly: none when the file is missing or not a level (for making ahead).
    static std::optional<Data> Peek(int levelId, std::int64_t difficulty);
    // The ids Load tries after levelId, in order, given the ids that have a file: the existing ones below
    // it with the same remainder by 30, highest first, then 0.
    static std::vector<int> FallbackIds(int levelId, const std::vector<int>& existing);
    // The level ids that have a file in the difficulty's folder, ascending.
    static std::vector<int> LevelIds(std::int64_t difficulty);
    // The board shown when neither the difficulty's folder nor the default one has a usable level 0.
    static Data BuiltInLevel();

private:
    // The level file's record, or none when there is no file or it is not a level. The file's text when
    // it was read already.
    static std::optional<Data> ReadLevel(std::int64_t difficulty, int levelId, std::optional<std::string> text);
    // The difficulty when its folder has levels, else the default one (warned once per value). Its file of
    // levelId is read on the way when it is there (into `text`).
    std::int64_t UsableDifficulty(int levelId, std::int64_t difficulty, std::optional<std::string>& text);

    std::int64_t defaultDifficulty_;
    std::optional<std::int64_t> warnedDifficulty_;
};

}  // namespace Zest

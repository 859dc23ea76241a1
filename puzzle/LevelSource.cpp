#include "puzzle/LevelSource.h"

#include <algorithm>
#include <exception>

#include "base/ZestLog.h"
#include "engine/storage/Resources.h"
#include "puzzle/LevelReader.h"

namespace Zest {

Data LevelSource::BuiltInLevel() {
    Data data;
    data.EmptyBoxes = 2;
    data.Boxes = {{1, 1, 0}, {0, 0, 1}};
    return data;
}

std::vector<int> LevelSource::LevelIds(std::int64_t difficulty) {
    const std::string folder = "Levels/Difficulty_" + std::to_string(difficulty);
    std::vector<int> ids;
    for (const std::string& path : engine::Resources::LoadAllPaths(folder)) {
        const std::string name = path.substr(path.rfind('/') + 1);
        // Plain decimal ids only; nine digits always fit an int.
        if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (name.size() > 1 && name.front() == '0') continue;
        ids.push_back(std::stoi(name));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int> LevelSource::FallbackIds(int levelId, const std::vector<int>& existing) {
    std::vector<int> out;
    if (levelId > 0) {
        // Past the last file the levels repeat 30 at a time: every existing id below with the same
        // remainder, highest first, read straight from the folder's list.
        const int remainder = levelId % FallbackStep;
        for (auto it = existing.rbegin(); it != existing.rend(); ++it) {
            const int id = *it;
            if (id > 0 && id < levelId && id % FallbackStep == remainder) out.push_back(id);
        }
    }
    // Level 0 is the last one to try.
    if (levelId != 0) out.push_back(0);
    return out;
}

std::int64_t LevelSource::UsableDifficulty(int levelId, std::int64_t difficulty, std::optional<std::string>& text) {
    if (difficulty == defaultDifficulty_) return difficulty;
    // The level asked for is there, so the folder has levels: no need to list it on every load. Read
    // now, it is not looked for again.
    if (levelId >= 0 && (text = engine::Resources::LoadText(LevelReader::PathOf(difficulty, levelId))))
        return difficulty;
    if (!LevelIds(difficulty).empty()) return difficulty;
    // A remote value with no levels behind it would leave every board empty for the whole run.
    if (warnedDifficulty_ != difficulty) {
        ZestLog::LogW(TAG, "No levels for difficulty " + std::to_string(difficulty) + "; playing difficulty " +
                               std::to_string(defaultDifficulty_) + ".");
        warnedDifficulty_ = difficulty;
    }
    return defaultDifficulty_;
}

Data LevelSource::Load(int levelId, std::int64_t asked) {
    std::optional<std::string> text;
    const std::int64_t difficulty = UsableDifficulty(levelId, asked, text);
    std::optional<Data> data;
    auto tryLevel = [&data](std::int64_t folder, int id, std::optional<std::string> known = {}) {
        ZestLog::Log(LoadTag, "LOAD LEVEL:" + std::to_string(id) + " DIFFICULTY: " + std::to_string(folder));
        if (id >= 0) data = ReadLevel(folder, id, std::move(known));
        return data.has_value();
    };
    bool loaded = tryLevel(difficulty, levelId, std::move(text));
    if (!loaded)
        for (int id : FallbackIds(levelId, LevelIds(difficulty)))
            if ((loaded = tryLevel(difficulty, id))) break;
    // Without its level 0 a difficulty has nothing behind it: the default one's level 0, then a board
    // that ships in the code, so the player always has something to play.
    if (!loaded && difficulty != defaultDifficulty_) loaded = tryLevel(defaultDifficulty_, 0);
    if (loaded) return std::move(*data);
    ZestLog::LogE(TAG, "No level file for level " + std::to_string(levelId) + " in difficulty " +
                           std::to_string(difficulty) + "; playing the built-in board.");
    return BuiltInLevel();
}

std::optional<Data> LevelSource::Peek(int levelId, std::int64_t difficulty) {
    const std::optional<std::string> text = engine::Resources::LoadText(LevelReader::PathOf(difficulty, levelId));
    if (!text) return std::nullopt;
    try {
        return LevelReader::Read(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Data> LevelSource::ReadLevel(std::int64_t difficulty, int levelId, std::optional<std::string> text) {
    const std::string path = LevelReader::PathOf(difficulty, levelId);
    if (!text) text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    try {
        return LevelReader::Read(*text);
    } catch (const std::exception& e) {
        // A damaged file is treated as a missing one, so the player still gets a board.
        ZestLog::LogE(TAG, "Level file " + path + " is not a valid level: " + e.what());
        return std::nullopt;
    }
}

}  // namespace Zest

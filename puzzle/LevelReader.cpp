#include "puzzle/LevelReader.h"

#include <stdexcept>

#include "base/JsonUtils.h"

namespace Zest {

std::string LevelReader::PathOf(std::int64_t difficulty, int levelId) {
    return "Levels/Difficulty_" + std::to_string(difficulty) + "/" + std::to_string(levelId);
}

Data LevelReader::Read(const std::string& text) {
    Data data = JsonUtils::DeserializeObject<Data>(text);
    // The empty boxes take the first list's capacity, so they need one.
    if (data.EmptyBoxes > 0 && data.Boxes.empty())
        throw std::invalid_argument("empty boxes but no listed box to size them");
    return data;
}

}  // namespace Zest

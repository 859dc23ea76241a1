/*
 * Builds level resource paths and turns level text into a checked record, testing the box counts
 * first, then each box and its ids, and throwing at the first rule broken.
 */
#include "puzzle/LevelReader.h"

#include <stdexcept>

#include "base/JsonUtils.h"

namespace Zest {

std::string LevelReader::PathOf(std::int64_t difficulty, int levelId) {
    return "Levels/Difficulty_" + std::to_string(difficulty) + "/" + std::to_string(levelId);
}

Data LevelReader::Read(const std::string& text) {
    Data data = JsonUtils::DeserializeObject<Data>(text);
    // Counted before anything is built: a huge count must not turn into boxes.
    if (data.EmptyBoxes < 0) throw std::invalid_argument("a negative number of empty boxes");
    // The negative check has passed, and || stops at a large EmptyBoxes, so the subtraction stays
    // between 0 and MaxBoxes: 3 empty boxes leave room for 11 listed ones.
    if (data.EmptyBoxes > MaxBoxes || int(data.Boxes.size()) > MaxBoxes - data.EmptyBoxes)
        throw std::invalid_argument("more than " + std::to_string(MaxBoxes) + " boxes");
    if (data.Boxes.empty() && data.EmptyBoxes == 0) throw std::invalid_argument("no box at all");
    // The empty boxes take the first list's capacity, so they need one.
    if (data.EmptyBoxes > 0 && data.Boxes.empty())
        throw std::invalid_argument("empty boxes but no listed box to size them");
    // Lists of different lengths pass, since each is held only to the range 1 to MaxCapacity.
    for (const std::vector<int>& box : data.Boxes) {
        if (box.empty() || int(box.size()) > MaxCapacity)
            throw std::invalid_argument("a box of " + std::to_string(box.size()) +
                                        " balls; a box holds 1 to " + std::to_string(MaxCapacity));
        for (int id : box)
            if (id < 0 || id >= BallIdCount)
                throw std::invalid_argument("ball id " + std::to_string(id) + "; ids go from 0 to " +
                                            std::to_string(BallIdCount - 1));
    }
    return data;
}

}  // namespace Zest

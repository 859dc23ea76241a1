#pragma once
// The record of one level file: the filled boxes, bottom ball first, and how many boxes start empty.
#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Zest {

class Data {
public:
    int EmptyBoxes = 0;
    std::vector<std::vector<int>> Boxes;
};

void to_json(nlohmann::json& json, const Data& data);
void from_json(const nlohmann::json& json, Data& data);

}  // namespace Zest

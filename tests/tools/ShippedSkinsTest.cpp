// Every ball id a shipped level uses has a template in every ball skin, so no skin drops a ball.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

fs::path Resources() {
    const char* resources = std::getenv("BALLSORT_RESOURCES");
    return fs::path(resources ? resources : BALLSORT_SOURCE_DIR "/resources");
}

TEST(ShippedSkins, EverySkinHasATemplateForEveryIdTheLevelsUse) {
    std::set<int> used;
    for (auto& set : fs::directory_iterator(Resources() / "Levels")) {
        for (auto& file : fs::directory_iterator(set.path())) {
            if (file.path().filename() == "manifest.json") continue;
            std::ifstream in(file.path());
            auto level = nlohmann::json::parse(in);
            for (auto& box : level["Boxes"])
                for (auto& id : box) used.insert(id.get<int>());
        }
    }
    ASSERT_FALSE(used.empty());
    int skins = 0;
    for (auto& skin : fs::directory_iterator(Resources() / "Balls")) {
        ++skins;
        for (int id : used)
            EXPECT_TRUE(fs::exists(skin.path() / (std::to_string(id) + ".json")))
                << "skin " << skin.path().filename() << " lacks ball id " << id;
    }
    EXPECT_EQ(skins, 12);
}

}  // namespace

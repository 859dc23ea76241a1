#include "engine/storage/Resources.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "support/TempDataFolder.h"

#include "tests/engine/platform/ScopedAppInfo.h"
#include "tests/engine/platform/ScopedEnv.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree holds the awkward cases: 10 made before 3, a .json and a .png of the same name,
        // a hidden file, a nested folder, and names that differ only in their extension.
        for (const char* file :
             {"Levels/D/0.json", "Levels/D/1.json", "Levels/D/2.json", "Levels/D/10.json", "Levels/D/3.json",
              "Levels/D/3.png", "Levels/D/.gitkeep", "Levels/D/sub/4.json", "Texts/a.json", "Texts/b.txt",
              "Texts/c.png", "Texts/d.txt", "Texts/d.json", "Texts/e.bytes", "Texts/e.dat"})
            Put(file, std::string("content of ") + file);
        // Lies beside the root and really exists, so "../outside" can fail only because the path
        // is refused, not because nothing is there.
        std::ofstream(top / "outside.json") << "secret";
        Resources::SetRoot(root.string());
    }
    // An empty root drops the explicit setting, so the next lookup falls back to the other
    // sources.
    void TearDown() override { Resources::SetRoot(""); }
    void Put(const std::string& rel, const std::string& text) {
        fs::path p = root / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    // Declared before root, which is built from it; members are initialized in this order.
    const testsupport::TempDataFolder top{"resources"};
    const fs::path root = top / "resources";
};

TEST_F(ResourcesTest, LoadTextResolvesTheExtension) {
    struct Case {
        const char* path;
        const char* file;  // null: none
    } cases[] = {
        {"Texts/a", "Texts/a.json"},
        {"Texts/b", "Texts/b.txt"},
        {"Texts/c", "Texts/c.png"},
        {"Texts/d", "Texts/d.json"},   // .json before .txt
        {"Texts/e", "Texts/e.bytes"},  // other extensions in name order
        {"Texts/a.json", "Texts/a.json"},
        {"./Texts//a", "Texts/a.json"},
        {"Texts/missing", nullptr},
        {"Texts", nullptr},
        {"", nullptr},
    };
    // Find and LoadText must agree: both give the same file or both give nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto text = Resources::LoadText(c.path);
        if (c.file) {
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, std::string("content of ") + c.file);
            EXPECT_EQ(Resources::Find(c.path).value_or(""), (root / c.file).string());
        } else {
            EXPECT_FALSE(text.has_value());
            EXPECT_FALSE(Resources::Find(c.path).has_value());
        }
    }
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRejected) {
    // An absolute path, tried with and without its extension, so that neither the direct name nor
    // the extension search gets out.
    const std::string outside = (top / "outside").string();
    for (const std::string& path : {std::string("../outside"), std::string("Texts/../../outside"),
                                    std::string("Texts/../a"), outside, outside + ".json"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::LoadText(path).has_value());
        EXPECT_FALSE(Resources::Find(path).has_value());
    }
    EXPECT_TRUE(Resources::LoadAllPaths("..").empty());
    EXPECT_TRUE(Resources::LoadAllPaths("Levels/../..").empty());
    EXPECT_TRUE(Resources::LoadAllPaths(root.string()).empty());
}

TEST_F(ResourcesTest, LoadAllPathsListsFilesOnceInNaturalOrder) {
    // 3 is there once although 3.json and 3.png both exist, 10 comes after 3, and .gitkeep and
    // sub/4.json are left out.
    const std::vector<std::string> expected = {"Levels/D/0", "Levels/D/1", "Levels/D/2", "Levels/D/3",
                                               "Levels/D/10"};
    EXPECT_EQ(Resources::LoadAllPaths("Levels/D"), expected);
    // A slash at the end must not show up doubled in the results.
    EXPECT_EQ(Resources::LoadAllPaths("Levels/D/"), expected);
    EXPECT_TRUE(Resources::LoadAllPaths("Levels/Nothing").empty());
    EXPECT_TRUE(Resources::LoadAllPaths("Texts/a").empty());  // a file, not a folder
}

TEST_F(ResourcesTest, RootComesFromTheSettingElseTheVariableElseTheInstalledFolder) {
    const fs::path cwd = fs::current_path();
    // The link leads to the running test binary, whose folder surely exists and so can play the
    // installed folder.
    const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    // An installed folder named the way an install tree names it: up and back into this folder.
    const std::string installed = "../" + exeDir.filename().string();
    struct Case {
        const char* name;
        engine::AppInfo info;
        std::string expected;
    } cases[] = {
        {"NamedVariable", {.resourcesVariable = "TEST_ENGINE_RESOURCES"}, "/from/env"},
        {"NoVariableNamed", {}, (cwd / "resources").string()},
        {"OtherVariable", {.resourcesVariable = "TEST_ENGINE_OTHER"}, (cwd / "resources").string()},
        {"OwnFolderName", {.resourcesFolder = "assets"}, (cwd / "assets").string()},
        {"InstalledBesideTheExecutable", {.installedResources = installed}, exeDir.string()},
        {"InstalledFolderMissing", {.installedResources = "../no-such-share"}, (cwd / "resources").string()},
        {"VariableBeforeInstalled",
         {.resourcesVariable = "TEST_ENGINE_RESOURCES", .installedResources = installed},
         "/from/env"},
    };
    // Set during every case, so "NoVariableNamed" and "OtherVariable" show that a variable counts
    // only if the application names it.
    ScopedEnv env("TEST_ENGINE_RESOURCES", "/from/env");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedAppInfo info(c.info);
        // An explicit root is tried first in each case and then cleared, so the fallback is worked
        // out under this case's info and not left over from the one before.
        Resources::SetRoot(root.string());
        EXPECT_EQ(Resources::Root(), root.string());
        Resources::SetRoot("");
        EXPECT_EQ(Resources::Root(), c.expected);
    }
}

// A level or settings asset larger than the cap, or a FIFO, a folder or a link to a device in its place,
// is not read: nothing waits and nothing fills the memory.
TEST_F(ResourcesTest, OnlyRegularFilesUpToTheCapAreRead) {
    const fs::path big = root / "Levels/D/5.json";
    { std::ofstream(big) << "x"; }
    fs::resize_file(big, engine::FileReader::MaxTextResourceBytes + 1);  // sparse: no disk used
    ASSERT_EQ(mkfifo((root / "Levels/D/6.json").c_str(), 0600), 0);
    fs::create_directories(root / "Levels/D/7.json");
    fs::create_symlink("/dev/zero", root / "Levels/D/8.json");
    engine::LogCapture log;
    for (const char* path : {"Levels/D/5", "Levels/D/6", "Levels/D/7", "Levels/D/8"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::LoadText(path));
    }
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "is larger than 8388608 bytes"));
    fs::resize_file(big, engine::FileReader::MaxTextResourceBytes);
    const auto text = Resources::LoadText("Levels/D/5");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), engine::FileReader::MaxTextResourceBytes);
}

TEST(FileReader, ReadsRegularFilesUpToTheirCapAndNothingElse) {
    const testsupport::TempDataFolder top{"reader"};
    const fs::path file = top / "a.txt";
    std::ofstream(file) << "twelve bytes";
    const fs::path fifo = top / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::size_t cap;
        std::optional<std::string> text;
        std::string error;
    };
    const Case cases[] = {
        {file.string(), 12, "twelve bytes", ""},
        {file.string(), 11, std::nullopt, file.string() + " is larger than 11 bytes"},
        {fifo.string(), 100, std::nullopt, fifo.string() + " is not a regular file"},
        {top.path().string(), 100, std::nullopt, top.path().string() + " is not a regular file"},
        {"/dev/zero", 100, std::nullopt, "/dev/zero is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(engine::FileReader::Read(c.path, c.cap, &error), c.text);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(engine::FileReader::IsReadable(c.path, c.cap), c.error.empty());
    }
}

// As plain text "10" sorts before "2"; by value 2 comes first. The 20 nines exceed what 64 bits
// can hold (about 1.8e19), so the comparison must not rely on converting the digits to such an
// integer.
TEST(NaturalOrder, DigitRunsCompareByValue) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"2", "10", true},
        {"10", "2", false},
        {"a2", "a10", true},
        {"a10", "a2", false},
        {"a10b", "a10c", true},
        {"a", "a1", true},
        {"a1", "a", false},
        {"b", "a10", false},
        {"x", "x", false},
        {"01", "1", true},  // equal by value: plain order decides
        {"1", "01", false},
        {"99999999999999999999", "100000000000000000000", true},
        {"Level_9_b", "Level_10_a", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;

    std::vector<std::string> names = {"10", "b1", "2", "a10", "01", "a2", "1", "b", ""};
    // std::sort needs a strict order, which is why "x" is not less than "x". It is not stable
    // either, so "01" and "1" have a fixed order only because plain text breaks the tie.
    std::sort(names.begin(), names.end(), Resources::NaturalLess);
    EXPECT_EQ(names, (std::vector<std::string>{"", "01", "1", "2", "10", "a2", "a10", "b", "b1"}));
}

}  // namespace

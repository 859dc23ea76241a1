/*
 * Checks the CommonUtils helpers: digit and index arithmetic, random picks, AES encryption carried
 * as Base64 text, and a file search below the Assets folder of the working directory. The cipher
 * is first held against values made by openssl, and EncryptData is then held against that cipher,
 * so a fault shared by encryption and decryption would still show. The search tests change the
 * working directory of the whole process, which is why they run in a fixture that puts it back.
 */
#include "base/CommonUtils.h"

#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Zest::CommonUtils;

namespace {

// Multiples of ten give 10 instead of 0, as 10 and 20 show, while 0 itself stays 0. A negative
// number keeps its sign: -5 gives -5.
TEST(CommonUtilsTest, GetUnitDigit) {
    struct Case {
        int number, digit;
    } cases[] = {{7, 7}, {10, 10}, {11, 1}, {20, 10}, {25, 5}, {0, 0}, {-5, -5}, {101, 1}, {INT_MAX, 7}};
    for (const auto& c : cases) EXPECT_EQ(CommonUtils::GetUnitDigit(c.number), c.digit) << c.number;
}

// An index at or past the size falls back to 0 and does not wrap round: 9 with size 5 gives 0,
// where a modulo would give 4. Size 0 is accepted too.
TEST(CommonUtilsTest, ClaimIndex) {
    EXPECT_EQ(CommonUtils::ClaimIndex(4, 5), 4);
    EXPECT_EQ(CommonUtils::ClaimIndex(5, 5), 0);
    EXPECT_EQ(CommonUtils::ClaimIndex(9, 5), 0);
    EXPECT_EQ(CommonUtils::ClaimIndex(0, 0), 0);
}

TEST(CommonUtilsTest, RandomIncludesBothEnds) {
    EXPECT_EQ(CommonUtils::Random(3, 3), 3);
    engine::Random::InitState(3);
    std::set<int> seen;
    // With three possible values, 300 draws practically cannot miss one, so a missing 2 would mean
    // that the upper end is excluded.
    for (int i = 0; i < 300; ++i) seen.insert(CommonUtils::Random(0, 2));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));

    // An inclusive upper end computed as maximum + 1 would overflow an int here.
    int top = CommonUtils::Random(INT_MAX - 1, INT_MAX);
    EXPECT_TRUE(top == INT_MAX - 1 || top == INT_MAX);
    EXPECT_EQ(CommonUtils::Random(INT_MAX, INT_MAX), INT_MAX);
}

TEST(CommonUtilsTest, RandomizeListLeavesTheSourceAlone) {
    const std::vector<int> source{1, 2, 3, 4, 5, 6};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 50; ++i) {
        std::vector<int> result = CommonUtils::RandomizeList(source);
        EXPECT_TRUE(std::is_permutation(result.begin(), result.end(), source.begin(), source.end()));
        orders.insert(result);
    }
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Six items have 720 orders, so 50 results that are all alike would mean no shuffling took
    // place.
    EXPECT_GT(orders.size(), 1u);
    EXPECT_TRUE(CommonUtils::RandomizeList({}).empty());
}

// Expected values made with: printf '<text>' | openssl enc -aes-128-ecb -K 30313233343536373839616263646566
// -nosalt -a
TEST(CommonUtilsTest, CipherMatchesKnownAesEcbValues) {
    // Only the first sixteen bytes count; they are the bytes passed as -K in the command above.
    CommonUtils::RijndaelManaged cipher("0123456789abcdef and more that is not part of the key");
    struct Case {
        const char* plain;
        const char* base64;
    } cases[] = {
        {"Ball Sort", "60m+MMTSUNPCpgxH44ce7w=="},
        {"", "N3Ii4GGpJMWRzZwn6hY+1A=="},
        {R"({"level":12,"stars":[3,2]})", "O1GjflASPUtfMHUi9440pFs7HfZc3lqpt6riWRCTjOw="},
    };
    // Padding fills the last block, so the 9 bytes of "Ball Sort" become 16, or 24 Base64
    // characters, and the 26 bytes of the level record become 32, or 44 characters.
    for (const auto& c : cases) {
        EXPECT_EQ(CommonUtils::ToBase64(cipher.EncryptFinalBlock(c.plain)), c.base64) << c.plain;
        EXPECT_EQ(cipher.DecryptFinalBlock(CommonUtils::FromBase64(c.base64)), c.plain);
    }
}

// A short key is refused, not padded: fifteen characters raise and sixteen do not.
TEST(CommonUtilsTest, CipherKeyNeedsSixteenBytes) {
    EXPECT_THROW(CommonUtils::RijndaelManaged("0123456789abcde"), std::invalid_argument);
    EXPECT_NO_THROW(CommonUtils::RijndaelManaged("0123456789abcdef"));
}

TEST(CommonUtilsTest, EncryptDataUsesTheDeviceIdentifierWithoutHyphens) {
    std::string key = engine::SystemInfo::deviceUniqueIdentifier();
    // The hyphens have to go before the key is cut to sixteen bytes, because each one removed from
    // that stretch pulls a later character into the key.
    std::erase(key, '-');
    CommonUtils::RijndaelManaged expected(key);
    // The texts include a multi-byte UTF-8 character and a length of 1000, which is not a multiple
    // of the 16-byte block.
    for (const std::string& text :
         std::vector<std::string>{"", "x", "Ball Sort ✓ 0123456789abcdef", std::string(1000, 'z')}) {
        std::string sealed = CommonUtils::EncryptData(text);
        EXPECT_EQ(sealed, CommonUtils::ToBase64(expected.EncryptFinalBlock(text)));
        EXPECT_EQ(CommonUtils::DecryptData(sealed), text);
    }
}

TEST(CommonUtilsTest, DecryptDataRejectsBadInput) {
    // These fail while the Base64 is decoded: a character outside the alphabet, lengths that are
    // not a multiple of four, too much padding, and padding in the middle.
    for (const char* text : {"not base64!", "QQ=", "Q===", "QQ==QQ==", "abc"}) {
        EXPECT_THROW(CommonUtils::DecryptData(text), std::invalid_argument) << text;
    }
    // Valid Base64 but not whole cipher blocks, or nothing at all.
    for (const char* text : {"QUJD", "", "QUJDREVGR0hJSktMTU5PUFE="}) {
        // The long text decodes to 17 bytes, one more than a block. std::runtime_error is not a
        // base of std::invalid_argument, so a caller that wants both kinds of failure has to catch
        // both.
        EXPECT_THROW(CommonUtils::DecryptData(text), std::runtime_error) << text;
    }
}

TEST(CommonUtilsTest, Base64IgnoresLineBreaks) {
    EXPECT_EQ(CommonUtils::FromBase64("QmFs\r\nbCBT b3J0"), "Ball Sort");
    // The length is passed explicitly because a string built from the bare literal would end at
    // its leading zero byte.
    EXPECT_EQ(CommonUtils::ToBase64(std::string("\0\xff", 2)), "AP8=");
}

// Runs each test inside a small project tree, since WhereIs searches from the current directory
// and returns paths relative to it.
class WhereIsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"Assets/Scripts/Game/LevelController.cs", "Assets/Scripts/Game/Ball.cs",
                                 "Assets/Resources/ZestSettings.asset", "Assets/readme.txt"}) {
            // std::ofstream does not create missing folders, so the parents must exist first.
            fs::create_directories((project / file).parent_path());
            std::ofstream(project / file) << "x";
        }
        previous = fs::current_path();
        fs::current_path(project);
    }
    // Runs before the members are destroyed, so the process has left the folder by the time `top`
    // goes away.
    void TearDown() override { fs::current_path(previous); }
    // Declared before `project`, which is built from it during member initialization.
    const testsupport::TempDataFolder top{"whereis"};
    // The working directory itself sits under a folder named "Assets".
    const fs::path project = top / "Assets" / "project";
    fs::path previous;
};

// Patterns are matched against the file name alone: `*` stands for any run of characters and `?`
// for one, so "B?ll.*" finds Ball.cs.
TEST_F(WhereIsTest, FindsTheFirstMatchUnderAssets) {
    EXPECT_EQ(CommonUtils::WhereIs("LevelController.cs"), "Assets/Scripts/Game/LevelController.cs");
    EXPECT_EQ(CommonUtils::WhereIs("*.asset"), "Assets/Resources/ZestSettings.asset");
    EXPECT_EQ(CommonUtils::WhereIs("B?ll.*"), "Assets/Scripts/Game/Ball.cs");
    // Files of a folder come before those of its subfolders.
    EXPECT_EQ(CommonUtils::WhereIs("*"), "Assets/readme.txt");
}

TEST_F(WhereIsTest, RaisesWhenNothingMatches) {
    EXPECT_THROW(CommonUtils::WhereIs("Missing.cs"), std::out_of_range);
    // The working directory is now itself called Assets and has another Assets above it. Neither
    // counts, because the search only looks for one directly below.
    fs::current_path(project / "Assets");  // no Assets folder below this one
    EXPECT_THROW(CommonUtils::WhereIs("LevelController.cs"), std::out_of_range);
}

}  // namespace

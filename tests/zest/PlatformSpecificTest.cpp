/*
 * Checks that a pair of per-platform values answers with its Android half here, whether asked
 * directly, through the untyped wrapper or through the generic base, and that the pair converts to
 * and from JSON by its two member names.
 */
#include "zest/PlatformSpecific.h"
#include "zest/PlatformSpecificString.h"
#include "zest/PlatformSpecificStrings.h"

#include "base/JsonUtils.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

using namespace Zest;

namespace {

TEST(PlatformSpecificTest, ValuePicksTheAndroidMember) {
    PlatformSpecific<int> number(1, 2);
    EXPECT_EQ(number.Value(), 1);

    PlatformSpecificString text("android-key", "ios-key");
    // Through the base the value arrives as std::any, and any_cast needs the exact stored type: a
    // stored const char* would throw here.
    const Wrapper& untyped = text;
    EXPECT_EQ(std::any_cast<std::string>(untyped.value()), "android-key");

    PlatformSpecificStrings lists({"a", "b"}, {"c"});
    std::unique_ptr<PlatformSpecific<>> generic = std::make_unique<PlatformSpecificStrings>(lists);
    EXPECT_EQ(std::any_cast<std::vector<std::string>>(generic->value()),
              (std::vector<std::string>{"a", "b"}));
}

TEST(PlatformSpecificTest, ReadsAndWritesItsTwoMembers) {
    auto read = JsonUtils::DeserializeObject<PlatformSpecificString>(R"({"android":"A","ios":"I"})");
    EXPECT_EQ(read.android, "A");
    EXPECT_EQ(read.ios, "I");
    EXPECT_EQ(JsonUtils::SerializeObject(read), R"({"android":"A","ios":"I"})");

    // A key absent from the JSON leaves its member empty instead of raising an error.
    auto partial = JsonUtils::DeserializeObject<PlatformSpecificStrings>(R"({"ios":["x","y"]})");
    EXPECT_TRUE(partial.android.empty());
    EXPECT_EQ(partial.ios, (std::vector<std::string>{"x", "y"}));

    EXPECT_THROW(JsonUtils::DeserializeObject<PlatformSpecificString>(R"("just text")"),
                 JsonUtils::MemberError);
}

}  // namespace

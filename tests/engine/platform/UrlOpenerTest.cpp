/*
 * Feeds addresses to the URL opener and checks three traces of the outcome: the return value of
 * Open, the list of opened addresses and the log. The cases at the end supply the addresses, and
 * gtest runs the test once for each, with a new engine, so the list starts empty. What decides is
 * the scheme at the very start of the address, compared without regard to case, with something
 * after it.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct UrlCase {
    const char* name;
    std::string url;
    bool opened;
};
// gtest finds this by argument lookup and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << c.name;
}

class PlatformUrlOpener : public ::testing::TestWithParam<UrlCase> {};

// Headless: an address that may be opened is recorded and logged; anything else is refused.
TEST_P(PlatformUrlOpener, OpensWebAndStoreLinksOnly) {
    const UrlCase& c = GetParam();
    Engine engine;
    LogCapture log;
    UrlOpener& opener = UrlOpener::Get();

    EXPECT_EQ(opener.Open(c.url), c.opened);
    if (c.opened) {
        EXPECT_EQ(opener.openedUrls(), std::vector<std::string>{c.url});
        EXPECT_TRUE(log.Contains(LogChannel::Info, "Opening URL: " + c.url));
        EXPECT_TRUE(log.Lines(LogChannel::Warning).empty());
    } else {
        EXPECT_TRUE(opener.openedUrls().empty());
        EXPECT_FALSE(log.Contains("Opening URL"));
        EXPECT_EQ(log.Lines(LogChannel::Warning).size(), 1u);
    }
}

// The names become part of the test names, so they must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Platform, PlatformUrlOpener,
    ::testing::Values(UrlCase{"Https", "https://www.instagram.com/zestgames", true},
                      UrlCase{"Http", "http://zestgames.com/privacy", true},
                      UrlCase{"SchemeInCapitals", "HTTPS://zestgames.com", true},
                      UrlCase{"PlayStore", "market://details?id=com.zestgames.ballsort", true},
                      UrlCase{"AppStore", "itms-apps://itunes.apple.com/app/id1234567890", true},
                      UrlCase{"LocalFile", "file:///etc/passwd", false},
                      UrlCase{"Script", "javascript:alert(document.cookie)", false},
                      UrlCase{"OtherScheme", "ftp://zestgames.com/file", false},
                      UrlCase{"SchemeLookalike", "https-evil://zestgames.com", false},
                      UrlCase{"LeadingSpace", " https://zestgames.com", false},
                      UrlCase{"NoScheme", "www.zestgames.com", false},
                      UrlCase{"NothingAfterScheme", "https://", false}, UrlCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#include "sdk/apprating/AppRating.h"

#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempDataFolder.h"

namespace {

using sdk::apprating::Alert;
using sdk::apprating::AppRating;
using sdk::apprating::RatingConditions;

// A dialog that keeps what it was shown; the test presses its answers.
class RecordingAdapter : public engine::Script<RecordingAdapter>, public sdk::apprating::IAlertAdapter {
public:
    void SetOnDismiss(std::function<void()> action) override { onDismiss = std::move(action); }
    void HandleEvent(const std::string&, const std::string&) override {}
    void Dismiss() override {
        if (onDismiss) onDismiss();
    }
    void Show(const Alert& alert) override {
        ++shows;
        last = alert;
    }
    // Dismisses before it runs the answer's handler, so the dismiss action has finished by then.
    // An absent button, or one without a handler, only dismisses.
    void Press(const std::optional<sdk::apprating::AlertButton>& button) {
        Dismiss();
        if (button && button->handler) button->handler();
    }

    std::function<void()> onDismiss;
    int shows = 0;
    // Empty until the first Show, so tests assert that the prompt was shown before they
    // dereference it.
    std::optional<Alert> last;
};

constexpr std::int64_t Install = 1'800'000'000;  // seconds since the epoch

class AppRatingTest : public ::testing::Test {
protected:
    AppRatingTest() : folder("apprating", testsupport::TempDataFolder::AppData) {
        engine::Log::SetEchoToStderr(false);
        // Opened here and not in Launch, so what one run writes is still there for the next.
        engine::SettingsStore::Open((folder / "settings.db").string());
        Launch();
    }
    ~AppRatingTest() override {
        // The engine goes while the store is still open. The folder is a member and is destroyed
        // after this body, when the database in it is already closed.
        engine_.reset();
        engine::SettingsStore::Close();
    }

    // A new app run on the same install, the wall clock where it was.
    void Launch() {
        // Without this reset, make_unique would build the second engine while the first one still
        // exists.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        // The dialog belongs to the engine just made, so the pointer is renewed with each launch;
        // one kept from before would dangle.
        adapter = engine::GameObject::Create("dialog")->AddComponent<RecordingAdapter>();
        // The lambdas read now and online at each call, so a test just assigns to the members and
        // need not install them again.
        rating().SetClock([this] { return now; });
        rating().SetReachability([this] { return online; });
        rating().SetAlertAdapter(adapter, adapter);
    }

    static AppRating& rating() { return AppRating::Instance(); }

    void Initialize(RatingConditions c) {
        rating().Initialize("market://details?id=com.zestgames.ballsort", c,
                            {"T", "M", "Rate", "Later", "No"}, {});
    }

    // Uses one delay for both the install and the launch wait, so a single step of the clock
    // passes both. The run and event minimums keep their defaults.
    static RatingConditions Delays(int delay, int cooldown) {
        RatingConditions c;
        c.delayAfterInstallInSeconds = delay;
        c.delayAfterLaunchInSeconds = delay;
        c.postponeCooldownInSeconds = cooldown;
        c.requireInternetConnection = true;
        return c;
    }

    testsupport::TempDataFolder folder;
    std::unique_ptr<engine::Engine> engine_;
    RecordingAdapter* adapter = nullptr;
    std::int64_t now = Install;
    bool online = true;
};

TEST_F(AppRatingTest, TheStoreAddressIsTheMarketLinkOfThePackage) {
    EXPECT_EQ(AppRating::StoreAddress("1000000000", "com.zestgames.ballsort"),
              "market://details?id=com.zestgames.ballsort");
    // An empty package gives an empty address even though the other argument is filled in.
    EXPECT_EQ(AppRating::StoreAddress("1000000000", ""), "");
}

TEST_F(AppRatingTest, TheConditionalShowWaitsForEveryCondition) {
    struct Case {
        const char* what;
        RatingConditions conditions;
        std::int64_t secondsLater;
        bool online;
        bool shown;
        // Seconds from the install to this launch; 0: this is the install's first launch.
        std::int64_t installedBefore = 0;
    };
    RatingConditions runs = Delays(0, 0);
    runs.minimumAppRuns = 2;
    RatingConditions events = Delays(0, 0);
    events.minimumCustomEvents = 1;
    RatingConditions anyNetwork = Delays(0, 0);
    anyNetwork.requireInternetConnection = false;
    const Case cases[] = {
        {"before the delay", Delays(60, 0), 59, true, false},
        {"at the delay", Delays(60, 0), 60, true, true},
        {"offline", Delays(60, 0), 600, false, false},
        {"offline, no network needed", anyNetwork, 0, false, true},
        {"one run of two", runs, 0, true, false},
        {"no custom event yet", events, 0, true, false},
        {"a day after the install, just launched", Delays(60, 0), 59, true, false, 86400},
        {"a day after the install, a minute into the run", Delays(60, 0), 60, true, true, 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SettingsStore::DeleteAll();
        now = Install;
        Launch();
        Initialize(c.conditions);
        if (c.installedBefore > 0) {
            now += c.installedBefore;
            Launch();
            Initialize(c.conditions);
        }
        now += c.secondsLater;
        online = c.online;
        EXPECT_EQ(rating().Show(), c.shown);
        EXPECT_EQ(adapter->shows, c.shown ? 1 : 0);
    }
}

TEST_F(AppRatingTest, RunsAndEventsAreCountedInTheStoreAcrossLaunches) {
    RatingConditions c = Delays(0, 0);
    c.minimumAppRuns = 2;
    c.minimumCustomEvents = 2;
    Initialize(c);
    // A repeated Initialize must not count a second run, which is why the total after the relaunch
    // is 2 and not 3.
    Initialize(c);  // the same run
    rating().IncrementEventCount();
    EXPECT_FALSE(rating().Show());
    Launch();
    Initialize(c);
    // Both runs are there now, but the events still stand at 1 of 2, so the event minimum alone
    // holds the prompt back.
    EXPECT_FALSE(rating().Show());
    rating().IncrementEventCount();
    EXPECT_TRUE(rating().Show());
    EXPECT_EQ(engine::SettingsStore::GetInt(AppRating::RunsKey), 2);
    EXPECT_EQ(engine::SettingsStore::GetInt(AppRating::EventsKey), 2);
}

TEST_F(AppRatingTest, TheShownAlertCarriesTheTextsAndThreeAnswers) {
    Initialize(Delays(0, 0));
    ASSERT_TRUE(rating().Show());
    const Alert& a = *adapter->last;
    EXPECT_EQ(a.title, "T");
    EXPECT_EQ(a.message, "M");
    ASSERT_TRUE(a.positive && a.neutral && a.negative);
    EXPECT_EQ(a.positive->title, "Rate");
    EXPECT_EQ(a.neutral->title, "Later");
    EXPECT_EQ(a.negative->title, "No");
}

TEST_F(AppRatingTest, RateOpensTheStorePageAndNeverAsksAgain) {
    Initialize(Delays(0, 0));
    ASSERT_TRUE(rating().Show());
    adapter->Press(adapter->last->positive);
    EXPECT_EQ(engine::UrlOpener::Get().openedUrls(),
              std::vector<std::string>{"market://details?id=com.zestgames.ballsort"});
    // Ten years outlast any delay, and the relaunch shows that the answer was read back from the
    // store and not just remembered by the object.
    now += 10 * 365 * 86400;
    Launch();
    Initialize(Delays(0, 0));
    EXPECT_FALSE(rating().Show());
    // The buttons of the settings and win screens still reach it.
    EXPECT_TRUE(rating().ForceShow());
}

TEST_F(AppRatingTest, NoThanksNeverAsksAgain) {
    Initialize(Delays(0, 0));
    ASSERT_TRUE(rating().Show());
    adapter->Press(adapter->last->negative);
    // The cooldown is 0 here, so no wait can explain the refusal; it comes from the answer itself.
    now += 10 * 365 * 86400;
    EXPECT_FALSE(rating().Show());
    EXPECT_TRUE(engine::UrlOpener::Get().openedUrls().empty());
}

TEST_F(AppRatingTest, MaybeLaterHoldsUntilTheCooldown) {
    Initialize(Delays(0, 86400));
    ASSERT_TRUE(rating().Show());
    adapter->Press(adapter->last->neutral);
    // One second short of the 86400 second cooldown. The next step reaches it exactly, and that is
    // enough.
    now += 86399;
    EXPECT_FALSE(rating().Show());
    now += 1;
    EXPECT_TRUE(rating().Show());
    EXPECT_TRUE(engine::UrlOpener::Get().openedUrls().empty());
}

TEST_F(AppRatingTest, AClockSetBackNeitherWaitsNegativeNorLocksThePromptOut) {
    Initialize(Delays(60, 86400));
    now += 60;
    ASSERT_TRUE(rating().Show());
    adapter->Press(adapter->last->neutral);
    // A year back: the waits count from the new now, at most their full length.
    now -= 365 * 86400;
    // The postponement now lies about a year in the future. A plain difference would stay negative
    // for that year and block the prompt, yet one cooldown from the new now has to be enough.
    EXPECT_FALSE(rating().Show());
    now += 86400;
    EXPECT_TRUE(rating().Show());
}

// Stored times and clocks at the ends of the range: every wait counts as long over, none overflows.
TEST_F(AppRatingTest, TimesAtTheEndsOfTheRangeCountAsLongAgo) {
    constexpr auto Min = std::numeric_limits<std::int64_t>::min();
    constexpr auto Max = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* key;
        std::int64_t stored, clock;
    };
    const Case cases[] = {{AppRating::PostponedAtKey, Min, Install},
                          {AppRating::PostponedAtKey, -1000, Max},
                          {AppRating::InstallTimeKey, Min, Install},
                          {AppRating::InstallTimeKey, Min + 1, Max}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored) + " at " + std::to_string(c.clock));
        engine::SettingsStore::SetString(AppRating::InstallTimeKey, std::to_string(Install));
        engine::SettingsStore::SetString(c.key, std::to_string(c.stored));
        now = c.clock;
        Initialize(Delays(0, 86400));
        engine::SettingsStore::SetString(AppRating::LaunchTimeKey, std::to_string(Min));
        EXPECT_TRUE(rating().ShouldShow());
    }
}

TEST_F(AppRatingTest, WithoutAStoreAddressNothingIsShown) {
    engine::LogCapture capture;
    // Asked before any Initialize, so there is no address yet. The empty address passed below
    // counts as none too, even for the forced show.
    EXPECT_FALSE(rating().ForceShow());
    EXPECT_FALSE(rating().Show());
    rating().Initialize("", Delays(0, 0), {}, {});
    EXPECT_FALSE(rating().ForceShow());
    EXPECT_EQ(adapter->shows, 0);
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Warning, "ForceShow: no store address"));
}

TEST_F(AppRatingTest, ADestroyedAdapterIsNotUsed) {
    Initialize(Delays(0, 0));
    engine::Destroy(adapter->gameObject());
    // Runs a frame so that the destruction is carried out before the prompt is asked for.
    engine_->Frame();
    EXPECT_FALSE(rating().ForceShow());
}

}  // namespace

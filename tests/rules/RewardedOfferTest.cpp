// Each rewarded video pays exactly once, through the rules, whatever the ads network does: every kind of
// offer against every outcome, a second press, the screen gone during the video.
#include "rules/RewardedOffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sdk/mediation/ShowOutcome.h"
#include "tests/rules/RulesTestRun.h"
#include "tests/sdk/VideoOutcomes.h"
#include "zest/ZestKit.h"

namespace rules_test {
namespace {

using sdk::mediation::ShowOutcome;
using Zest::RewardedOffer;
using Kind = RewardedOffer::Kind;

struct KindCase {
    Kind kind;
    const char* name;
    // The ledger entry a watched video makes ("" for a reward that is not coins).
    const char* coins;
    bool repeats;
};

const KindCase kKinds[] = {
    {Kind::WinScreen, "win screen", "winvideo 200", false},
    {Kind::Chest, "chest", "", true},
    {Kind::Shop, "shop", "shopvideo 200", true},
    {Kind::Skip, "skip", "", false},
    {Kind::Hint, "hint", "", true},
    {Kind::Undo, "undo", "", true},
    {Kind::ExtraTube, "extra tube", "", true},
    {Kind::ShopTutorial, "unlock offer", "", false},
    {Kind::Daily, "daily win", "", false},
};

using OutcomeCase = testsupport::VideoOutcome;
constexpr const auto& kOutcomes = testsupport::kVideoOutcomes;

class RewardedOfferTest : public RulesTestRun {
protected:
    // The next video shown goes this way; waits until one is ready.
    void Script(const OutcomeCase& c) {
        Sdk().SetLateRewardDelay(c.lateReward);
        Sdk().QueueRewardedVideoShow(c.outcome);
        ASSERT_TRUE(world.RunUntil([] { return Zest::ZestKit::IsRewardedVideoAvailable(); }, 60 * 30));
    }
};

TEST_F(RewardedOfferTest, EachOutcomePaysOnceOrNotAtAllAndTheOfferFollows) {
    for (const KindCase& k : kKinds) {
        for (const OutcomeCase& o : kOutcomes) {
            SCOPED_TRACE(std::string(k.name) + ", " + o.name);
            const std::vector<std::string> before = PaidCoins();
            Script(o);
            int grants = 0;
            std::vector<bool> answers;
            RewardedOffer offer(k.kind, [&grants] { ++grants; });
            const RewardedOffer::Asked asked = offer.Request([&](bool paid) { answers.push_back(paid); });
            EXPECT_EQ(asked, RewardedOffer::Asked::Yes);
            // While the video runs nothing more can be asked: a second press does nothing.
            EXPECT_FALSE(offer.Live());
            EXPECT_EQ(offer.Request([&](bool paid) { answers.push_back(paid); }),
                      RewardedOffer::Asked::NotLive);
            RunSeconds(20);
            EXPECT_EQ(answers, std::vector<bool>{o.paid});
            std::vector<std::string> expected = before;
            if (o.paid && *k.coins) expected.push_back(k.coins);
            EXPECT_EQ(PaidCoins(), expected);
            EXPECT_EQ(grants, o.paid ? 1 : 0);
            // A kind paid once is off the offer once it paid; every other stays on.
            EXPECT_EQ(offer.Live(), k.repeats || !o.paid);
            ExpectLedgerMatches();
        }
    }
}

// The button pressed again after the video paid (within the win screen's fade, say): a once-only offer
// asks nothing and pays nothing; a repeating one asks and pays again, once per video.
TEST_F(RewardedOfferTest, APressAfterThePaymentPaysOnlyWhatTheKindAllows) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        const std::vector<std::string> before = PaidCoins();
        int grants = 0;
        RewardedOffer offer(k.kind, [&grants] { ++grants; });
        for (int press = 0; press < 2; ++press) {
            Script(kOutcomes[0]);
            const RewardedOffer::Asked asked = offer.Request(nullptr);
            EXPECT_EQ(asked,
                      press == 0 || k.repeats ? RewardedOffer::Asked::Yes : RewardedOffer::Asked::NotLive)
                << "press " << press;
            RunSeconds(20);
        }
        const int videos = k.repeats ? 2 : 1;
        EXPECT_EQ(grants, videos);
        std::vector<std::string> expected = before;
        for (int i = 0; *k.coins && i < videos; ++i) expected.push_back(k.coins);
        EXPECT_EQ(PaidCoins(), expected);
        ExpectLedgerMatches();
    }
}

// The screen closes (or is destroyed) while its video plays: the video still pays when it answers, once,
// and nothing can be asked of the closed offer afterwards.
TEST_F(RewardedOfferTest, AScreenClosedDuringTheVideoIsStillPaidOnce) {
    struct Case {
        const char* name;
        bool destroyed;
    };
    for (const Case c : {Case{"withdrawn", false}, Case{"gone", true}}) {
        SCOPED_TRACE(c.name);
        const std::size_t before = PaidCoins().size();
        Script(kOutcomes[0]);
        auto offer = std::make_unique<RewardedOffer>(Kind::WinScreen);
        int answers = 0;
        ASSERT_EQ(offer->Request([&answers](bool) { ++answers; }), RewardedOffer::Asked::Yes);
        RunSeconds(1);
        offer->Withdraw();
        RewardedOffer kept = *offer;
        if (c.destroyed) offer.reset();
        RunSeconds(20);
        EXPECT_EQ(answers, 1);
        ASSERT_EQ(PaidCoins().size(), before + 1);
        EXPECT_EQ(PaidCoins().back(), "winvideo 200");
        EXPECT_FALSE(kept.Live());
        Script(kOutcomes[0]);
        EXPECT_EQ(kept.Request(nullptr), RewardedOffer::Asked::NotLive);
        ExpectLedgerMatches();
    }
}

// No video ready: nothing is asked, nothing paid, and the offer stays for another try.
TEST_F(RewardedOfferTest, NoVideoReadyAsksNothingAndKeepsTheOffer) {
    // The loaded video goes to a first, closed show; with no fill none comes after it.
    Script({"closed", ShowOutcome::Closed, 0.5, false});
    RewardedOffer first(Kind::Shop);
    ASSERT_EQ(first.Request(nullptr), RewardedOffer::Asked::Yes);
    Sdk().SetFill(0);
    RunSeconds(20);
    ASSERT_FALSE(Zest::ZestKit::IsRewardedVideoAvailable());
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        int grants = 0, answers = 0;
        RewardedOffer offer(k.kind, [&grants] { ++grants; });
        EXPECT_EQ(offer.Request([&answers](bool) { ++answers; }), RewardedOffer::Asked::NoVideo);
        EXPECT_TRUE(offer.Live());
        RunSeconds(1);
        EXPECT_EQ(grants + answers, 0);
    }
    EXPECT_TRUE(PaidCoins().empty());
}

// Withdrawn before any video (the plain reward taken): the button is dead and a press pays nothing.
TEST_F(RewardedOfferTest, AWithdrawnOfferAsksNothing) {
    Script(kOutcomes[0]);
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        RewardedOffer offer(k.kind);
        offer.Withdraw();
        EXPECT_FALSE(offer.Live());
        EXPECT_EQ(offer.Request(nullptr), RewardedOffer::Asked::NotLive);
    }
    EXPECT_TRUE(Zest::ZestKit::IsRewardedVideoAvailable());
    RunSeconds(20);
    EXPECT_TRUE(PaidCoins().empty());
}

}  // namespace
}  // namespace rules_test

#include "zest/crosspromo/ZestCrossPromo.h"

#include "tests/zest/crosspromo/PromoWorld.h"
#include "zest/ZestKit.h"
#include "zest/crosspromo/AssetModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zest::CrossPromo::AssetModel;
using Zest::CrossPromo::ZestCrossPromo;

namespace {

class ZestCrossPromoTest : public zest_test::PromoWorld {
protected:
    ZestCrossPromoTest() { ServeNothing(); }
    std::vector<std::string> answers;
    // who is copied into both callbacks, because Init may call them long after this function has
    // returned.
    void Show(const std::string& who) {
        Zest::ZestKit::ShowCrossPromo([this, who](const AssetModel&) { answers.push_back(who + " shown"); },
                                      [this, who] { answers.push_back(who + " failed"); });
    }
};

TEST_F(ZestCrossPromoTest, ShowBeforeInitFailsAtOnceAndIsAskedAgainByInit) {
    Show("early");
    EXPECT_EQ(answers, std::vector<std::string>{"early failed"});

    engine::LogCapture capture;
    ZestCrossPromo::Init();
    // The remembered request is repeated with the same callbacks; with no view in the scene it fails a
    // frame later, once.
    RunFrames(3);
    EXPECT_EQ(answers, (std::vector<std::string>{"early failed", "early failed"}));
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Warning, "No prefab found."));
}

TEST_F(ZestCrossPromoTest, HideBeforeInitCancelsTheEarlyShow) {
    Show("early");
    Zest::ZestKit::HideCrossPromo();
    ZestCrossPromo::Init();
    RunFrames(3);
    EXPECT_EQ(answers, std::vector<std::string>{"early failed"});
}

TEST_F(ZestCrossPromoTest, TheLatestCallerReplacesTheEarlierOne) {
    Show("first");
    Show("second");
    // Drops the immediate failures of both calls, so what remains comes from the request that Init
    // repeats.
    answers.clear();
    ZestCrossPromo::Init();
    RunFrames(3);
    EXPECT_EQ(answers, std::vector<std::string>{"second failed"});
}

TEST_F(ZestCrossPromoTest, SecondInitWarnsAndShowsAgainAfterAnEarlyShow) {
    Show("early");
    ZestCrossPromo::Init();
    RunFrames(3);
    answers.clear();
    engine::LogCapture capture;
    ZestCrossPromo::Init();
    RunFrames(3);
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Warning, "You already init the cross promotion."));
    EXPECT_EQ(answers, std::vector<std::string>{"early failed"});
    EXPECT_EQ(engine::GameObject::Find("RestClientCrossPromotion"),
              ZestCrossPromo::RestClient()->gameObject());
}

TEST_F(ZestCrossPromoTest, ACallbackMayAskAgainWhileItRuns) {
    bool askedAgain = false;
    // There is no Init and no frame here: the outer failure arrives inside this call, and the
    // inner one inside the outer callback.
    Zest::ZestKit::ShowCrossPromo(nullptr, [&] {
        if (askedAgain) return;
        askedAgain = true;
        Show("inner");
    });
    EXPECT_TRUE(askedAgain);
    EXPECT_EQ(answers, std::vector<std::string>{"inner failed"});
}

}  // namespace

namespace {

class ZestCrossPromoFetchTest : public zest_test::PromoWorld {};

TEST_F(ZestCrossPromoFetchTest, ShowFetchesAgainOnlyAfterATransportFailure) {
    ServeNothing();
    InitAndFinishFirstPass();
    ASSERT_FALSE(Info().HasInternet);
    Zest::ZestKit::ShowCrossPromo(nullptr, nullptr);
    // No frame has run since the show, so the new pass was started by the call itself.
    EXPECT_TRUE(Client().IsRetrieveInfo());

    Relaunch();
    Serve({"a.mp4"}, 1);
    server->SetListingFault(promoserver::Fault::NotFound);
    InitAndFinishFirstPass();
    // A 404 is still an answer from the server, so the show has no reason to fetch again.
    ASSERT_TRUE(Info().HasInternet);
    Zest::ZestKit::ShowCrossPromo(nullptr, nullptr);
    EXPECT_FALSE(Client().IsRetrieveInfo());
    // Gives a request that started late time to reach the server before the count is read.
    RunFrames(30);
    EXPECT_EQ(server->Count("listing"), 1);
}

}  // namespace

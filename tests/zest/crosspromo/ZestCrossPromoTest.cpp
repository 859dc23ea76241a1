#include "zest/crosspromo/ZestCrossPromo.h"

#include "zest/ZestKit.h"
#include "zest/ZestTestRun.h"
#include "zest/crosspromo/AssetModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zest::CrossPromo::AssetModel;
using Zest::CrossPromo::ZestCrossPromo;

namespace {

class ZestCrossPromoTest : public zest_test::ZestTestRun {
protected:
    std::vector<std::string> answers;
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
    // The remembered request is repeated with the same callbacks; without the promotion client it fails.
    EXPECT_EQ(answers, (std::vector<std::string>{"early failed", "early failed"}));
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Warning, "ZestKit/CrossPromotion: "));
}

TEST_F(ZestCrossPromoTest, HideBeforeInitCancelsTheEarlyShow) {
    Show("early");
    Zest::ZestKit::HideCrossPromo();
    ZestCrossPromo::Init();
    EXPECT_EQ(answers, std::vector<std::string>{"early failed"});
}

TEST_F(ZestCrossPromoTest, TheLatestCallerReplacesTheEarlierOne) {
    Show("first");
    Show("second");
    answers.clear();
    ZestCrossPromo::Init();
    EXPECT_EQ(answers, std::vector<std::string>{"second failed"});
}

TEST_F(ZestCrossPromoTest, SecondInitWarnsAndShowsAgainAfterAnEarlyShow) {
    Show("early");
    ZestCrossPromo::Init();
    answers.clear();
    engine::LogCapture capture;
    ZestCrossPromo::Init();
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Warning, "You already init the cross promotion."));
    EXPECT_EQ(answers, std::vector<std::string>{"early failed"});
}

TEST_F(ZestCrossPromoTest, ACallbackMayAskAgainWhileItRuns) {
    bool askedAgain = false;
    Zest::ZestKit::ShowCrossPromo(nullptr, [&] {
        if (askedAgain) return;
        askedAgain = true;
        Show("inner");
    });
    EXPECT_TRUE(askedAgain);
    EXPECT_EQ(answers, std::vector<std::string>{"inner failed"});
}

}  // namespace

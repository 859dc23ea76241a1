// The animated popups as the developer mode builds them: message, rating question and feedback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_keycode.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProductInfo.h"
#include "app/art/Palette.h"
#include "app/scene/DevPopupsBuilder.h"
#include "app/scene/ScreenDimming.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputDriver.h"
#include "engine/platform/Application.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "flow/BackButton.h"
#include "popups/FeedbackPopupManager.h"
#include "popups/PopupAnimation.h"
#include "popups/PopupController.h"
#include "popups/RatePopup.h"
#include "support/HeadlessWorld.h"

namespace {

using testsupport::HeadlessOptions;
using testsupport::HeadlessWorld;
using Zest::FeedbackPopupManager;
using Zest::PopupAnimation;
using Zest::PopupController;
using Zest::RatePopup;

class PopupsTest : public ::testing::Test {
protected:
    PopupsTest() : world(Options()) {}

    HeadlessOptions Options() {
        HeadlessOptions o;
        o.tag = "popups";
        o.errorsFail = true;
        // The version key carries the product's version.
        o.beforeLaunch = [] { engine::Application::SetInfo(app::ProductInfo()); };
        o.onLaunch = [this](HeadlessWorld&) { popups = app::scene::BuildDevPopups(); };
        return o;
    }

    static bool Shown(const engine::Handle<engine::Button>& b) {
        return b && b->gameObject()->activeInHierarchy();
    }
    static bool Open(const PopupAnimation* a) {
        return a->popupPanel->gameObject()->activeInHierarchy() && a->maskPanel->alpha == 1 &&
               a->maskPanel->blocksRaycasts;
    }
    static bool Closed(const PopupAnimation* a) {
        return !a->popupPanel->gameObject()->activeInHierarchy() && !a->maskPanel->blocksRaycasts;
    }
    PopupAnimation* MessageAnim() const { return popups.message->GetComponent<PopupAnimation>(); }

    app::scene::DevPopups popups;
    HeadlessWorld world;
};

TEST_F(PopupsTest, TheCloseButtonShowsOnlyWithoutConfirmButtons) {
    struct Case {
        bool ok, cancel, allowClose;
        bool panel, yes, no, close;
    } cases[] = {
        {false, false, true, false, false, false, true}, {false, false, false, false, false, false, false},
        {true, false, true, true, true, false, false},   {false, true, true, true, false, true, false},
        {true, true, true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ok << c.cancel << c.allowClose);
        popups.message->Show("t", "c", c.ok, c.cancel, true, c.allowClose, nullptr);
        world.RunSeconds(0.5);
        EXPECT_EQ(popups.message->btnPanel->activeSelf(), c.panel);
        EXPECT_EQ(Shown(popups.message->btnYes), c.yes);
        EXPECT_EQ(Shown(popups.message->btnNo), c.no);
        EXPECT_EQ(Shown(popups.message->btnClose), c.close);
        EXPECT_EQ(popups.message->txtTitle->text, "t");
        EXPECT_EQ(popups.message->txtContent->text, "c");
        popups.message->HidePopup(false);
        world.RunSeconds(0.5);
    }
}

// Built as every popup is, the mask darkens the whole window with the popup (the sides beside a portrait
// column too), and no more once it has closed.
TEST_F(PopupsTest, TheMaskDimsTheWholeWindowWhileOpen) {
    EXPECT_EQ(app::scene::ScreenDimming::Strongest(), 0);
    popups.rate->Show();
    world.RunSeconds(0.5);
    EXPECT_NEAR(app::scene::ScreenDimming::Strongest(), app::art::Palette::PanelBackdrop.a, 1e-3);
    popups.rate->HidePopup(false);
    world.RunSeconds(1);
    EXPECT_EQ(app::scene::ScreenDimming::Strongest(), 0);
}

TEST_F(PopupsTest, YesReportsTrueAfterTheHideAnimationAndCloseReportsFalse) {
    std::vector<bool> answers;
    popups.message->Show("t", "c", true, true, true, false, [&](bool ok) { answers.push_back(ok); });
    world.RunSeconds(0.5);
    world.Tap(popups.message->btnYes->transform());
    world.RunSeconds(0.2);
    EXPECT_TRUE(answers.empty());
    world.RunSeconds(0.2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(Closed(MessageAnim()));

    popups.message->Show("t", "c", false, false, true, true, [&](bool ok) { answers.push_back(ok); });
    world.RunSeconds(0.5);
    world.Tap(popups.message->btnClose->transform());
    EXPECT_FALSE(Shown(popups.message->btnClose));
    world.RunSeconds(0.5);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

// The panel pops up from a third of its size with an overshoot while the mask fades in; it shrinks back
// after a short pull, and the mask fades out again once the panel is gone.
TEST_F(PopupsTest, ThePanelPopsWithAnOvershootAndTheMaskFadesBothWays) {
    PopupAnimation* anim = MessageAnim();
    engine::Transform* panel = anim->popupPanel.get();
    popups.message->Show("t", "c", true, true, true, false, nullptr);
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.3f);
    EXPECT_FLOAT_EQ(anim->maskPanel->alpha, 0);
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        world.RunFrames(1);
        largest = std::max(largest, panel->localScale().x);
    }
    EXPECT_GT(largest, 1.02f);  // out-back: past full size before settling
    EXPECT_FLOAT_EQ(panel->localScale().x, 1);
    EXPECT_FLOAT_EQ(anim->maskPanel->alpha, 1);

    anim->HideAnimation();
    largest = 0;
    for (int frame = 0; frame < 18; ++frame) {
        world.RunFrames(1);
        largest = std::max(largest, panel->localScale().x);
    }
    EXPECT_GT(largest, 1.02f);  // in-back: a pull outward before shrinking
    EXPECT_TRUE(Closed(anim));
    // The mask, still opaque when the panel went, fades out in 0.2 s and stays in place, passive.
    EXPECT_GT(anim->maskPanel->alpha, 0.5f);
    world.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(anim->maskPanel->alpha, 0);
    EXPECT_TRUE(anim->maskPanel->gameObject()->activeSelf());
}

TEST_F(PopupsTest, ACloseDuringTheShowAnimationStillClosesAndReportsOnce) {
    int reported = 0;
    popups.message->Show("t", "c", false, false, true, true, [&](bool ok) {
        EXPECT_FALSE(ok);
        ++reported;
    });
    world.RunSeconds(0.1);
    ASSERT_TRUE(MessageAnim()->isAnimating);
    popups.message->HandleOnButton_CloseClicked();
    world.RunSeconds(1);
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(Closed(MessageAnim()));
    world.RunSeconds(1);
    EXPECT_EQ(reported, 1);
    // Nothing is left blocking the screen.
    EXPECT_FALSE(MessageAnim()->maskPanel->blocksRaycasts);
}

TEST_F(PopupsTest, WithoutTheAnimationThePopupOpensAtOnce) {
    popups.message->Show("t", "c", true, false, false, false, nullptr);
    EXPECT_TRUE(Open(MessageAnim()));
    EXPECT_EQ(MessageAnim()->popupPanel->localScale(), engine::Vector3::one());
    bool answer = false;
    popups.message->Show("t", "c", true, false, false, false, [&](bool ok) { answer = ok; });
    world.Tap(popups.message->btnYes->transform());
    world.RunSeconds(0.5);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(Closed(MessageAnim()));
}

TEST_F(PopupsTest, TheSmileIsRememberedForThisVersionOnly) {
    EXPECT_EQ(RatePopup::VersionKey(), "GAME_IS_RATE_FOR_VERSION1.0.0");
    EXPECT_FALSE(RatePopup::IsRateForThisVersion());
    popups.rate->Show();
    world.RunSeconds(0.5);
    world.Tap(popups.rate->BtnSmile->transform());
    world.RunSeconds(0.5);
    EXPECT_TRUE(Closed(popups.rate->PopupAnim.get()));
    EXPECT_EQ(engine::SettingsStore::GetString("GAME_IS_RATE_FOR_VERSION1.0.0"), "TRUE");
    EXPECT_TRUE(RatePopup::IsRateForThisVersion());

    engine::AppInfo next = app::ProductInfo();
    next.version = "1.0.1";
    engine::Application::SetInfo(next);
    EXPECT_FALSE(RatePopup::IsRateForThisVersion());
    engine::Application::SetInfo(app::ProductInfo());
}

TEST_F(PopupsTest, SadClosesTheQuestionAndOpensTheFeedbackWithAnEmptyField) {
    // Left from before: a text, a busy indicator, the cancel and send parts hidden.
    popups.feedback->TxtContent->SetText("left from before");
    popups.feedback->Spiner->SetActive(true);
    popups.feedback->BtnCancel->gameObject()->SetActive(false);
    popups.feedback->TxtSend->SetActive(false);
    popups.rate->Show();
    world.RunSeconds(0.5);
    world.Tap(popups.rate->BtnSad->transform());
    world.RunSeconds(0.5);
    EXPECT_TRUE(Closed(popups.rate->PopupAnim.get()));
    EXPECT_TRUE(Open(popups.feedback->PopupAnimation.get()));
    EXPECT_EQ(popups.feedback->TxtContent->text(), "");
    EXPECT_FALSE(popups.feedback->Spiner->activeSelf());
    EXPECT_TRUE(Shown(popups.feedback->BtnCancel));
    EXPECT_TRUE(popups.feedback->TxtSend->activeSelf());
}

TEST_F(PopupsTest, TypingGoesIntoTheFieldThroughTheInputDriver) {
    popups.feedback->Show();
    world.RunSeconds(0.5);
    engine::InputField* field = popups.feedback->TxtContent.get();
    world.Tap(field->transform());
    ASSERT_TRUE(field->isFocused());
    world.input->TypeText("Helo");
    world.input->PressKey(SDLK_LEFT);
    world.input->TypeText("l\x01\n");  // control characters are dropped
    EXPECT_EQ(field->text(), "Hello");
    EXPECT_EQ(field->caretPosition(), 4);
    EXPECT_EQ(field->textComponent->text, "Hell|o");
    world.input->PressKey(SDLK_END);
    world.input->PressKey(SDLK_BACKSPACE);
    world.input->TypeText("\xC3\xB6!");  // two characters, one of them two bytes
    EXPECT_EQ(field->text(), "Hell\xC3\xB6!");
    field->characterLimit = 8;
    world.input->TypeText("abcdef");
    EXPECT_EQ(engine::InputField::Length(field->text()), 8);
    EXPECT_EQ(field->text(), "Hell\xC3\xB6!ab");
    // A press elsewhere ends the editing and the caret goes.
    world.Tap(popups.feedback->BtnCancel->transform());
    EXPECT_FALSE(field->isFocused());
}

TEST_F(PopupsTest, SendKeepsTheTextInTheDataFolderAndCloses) {
    popups.feedback->Show();
    world.RunSeconds(0.5);
    world.Tap(popups.feedback->TxtContent->transform());
    world.input->TypeText("More levels please");
    world.Tap(popups.feedback->BtnSend->transform());
    world.RunSeconds(0.5);
    EXPECT_TRUE(Closed(popups.feedback->PopupAnimation.get()));
    std::ifstream in(FeedbackPopupManager::FeedbackPath());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const auto entry = nlohmann::json::parse(line);
    EXPECT_EQ(entry["text"], "More levels please");
    EXPECT_EQ(entry["version"], "1.0.0");
}

// A link in place of the feedback file is moved aside, not written through: the file it points at stays.
TEST_F(PopupsTest, SendDoesNotWriteThroughALinkInPlaceOfTheFile) {
    const std::filesystem::path path = FeedbackPopupManager::FeedbackPath();
    const std::filesystem::path outside =
        path.parent_path().parent_path() / ("kept-" + std::to_string(getpid()));
    std::ofstream(outside) << "mine\n";
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::create_symlink(outside, path);
    popups.feedback->Show();
    world.RunSeconds(0.5);
    world.Tap(popups.feedback->TxtContent->transform());
    world.input->TypeText("hello");
    world.Tap(popups.feedback->BtnSend->transform());
    world.RunSeconds(0.5);
    std::ifstream kept(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    std::filesystem::remove(outside);
}

TEST_F(PopupsTest, CancelClosesAndKeepsNothing) {
    popups.feedback->Show();
    world.RunSeconds(0.5);
    world.Tap(popups.feedback->TxtContent->transform());
    world.input->TypeText("never mind");
    world.Tap(popups.feedback->BtnCancel->transform());
    world.RunSeconds(0.5);
    EXPECT_TRUE(Closed(popups.feedback->PopupAnimation.get()));
    EXPECT_FALSE(std::ifstream(FeedbackPopupManager::FeedbackPath()).good());
}

// The back key (Escape) closes the open popup the way its own way out does: a question is declined, a
// closable message closed; a message that offers only "yes" waits for it.
TEST_F(PopupsTest, TheBackKeyTakesThePopupsOwnWayOut) {
    engine::GameObject::Create("BackButton")->AddComponent<Zest::BackButton>();
    std::vector<bool> answers;
    auto answer = [&](bool ok) { answers.push_back(ok); };
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<const PopupAnimation*()> anim;
        bool closes;
        std::vector<bool> answers;
    };
    const std::vector<Case> cases = {
        {"Question",
         [&] { popups.message->Show("t", "c", true, true, true, false, answer); },
         [&] { return MessageAnim(); },
         true,
         {false}},
        {"ClosableMessage",
         [&] { popups.message->Show("t", "c", false, false, true, true, answer); },
         [&] { return MessageAnim(); },
         true,
         {false}},
        {"OnlyYes",
         [&] { popups.message->Show("t", "c", true, false, true, false, answer); },
         [&] { return MessageAnim(); },
         false,
         {}},
        {"Rating", [&] { popups.rate->Show(); }, [&] { return popups.rate->PopupAnim.get(); }, true, {}},
        {"Feedback",
         [&] { popups.feedback->Show(); },
         [&] { return popups.feedback->PopupAnimation.get(); },
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        c.open();
        world.RunSeconds(0.5);
        ASSERT_TRUE(Open(c.anim()));
        world.input->PressKey(SDLK_ESCAPE);
        world.RunSeconds(0.5);
        EXPECT_EQ(Closed(c.anim()), c.closes);
        EXPECT_EQ(answers, c.answers);
        if (!c.closes) {
            world.Tap(popups.message->btnYes->transform());
            world.RunSeconds(0.5);
        }
    }
    // The smile alone stores the answer.
    EXPECT_FALSE(RatePopup::IsRateForThisVersion());
}

}  // namespace

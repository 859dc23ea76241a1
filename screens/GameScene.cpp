#include "screens/GameScene.h"

#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "game/LevelController.h"
#include "screens/NoAdsPanel.h"
#include "screens/PauseScene.h"
#include "screens/SoundController.h"
#include "zest/ZestKit.h"

namespace Zest {

using engine::Tweens::To;

namespace {

void ShowWhole(const engine::Handle<engine::Button>& button, bool isShow) {
    if (button) button->gameObject()->SetActive(isShow);
}

// Out to 1.2 and back twice, then exactly 1 again.
void Pulse(engine::Transform* t) {
    engine::Tweens::DOScale(t, 1.2f, 0.1f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([t] {
        t->SetLocalScale({1, 1, 1});
    });
}

}  // namespace

void GameScene::Awake() {
    SharedInstance = engine::Handle<GameScene>(this);
    const std::pair<engine::Handle<engine::Button>*, void (GameScene::*)()> bindings[] = {
        {&btnResetLevel, &GameScene::HandleOnButton_ResetLevelClick},
        {&btnHint, &GameScene::HandleOnButton_HintClick},
        {&btnSkip, &GameScene::HandleOnButton_SkipClick},
        {&btnPause, &GameScene::HandleOnButton_PauseClick},
        {&btnShop, &GameScene::HandleOnButton_ShopClick},
    };
    for (auto [button, handler] : bindings)
        if (*button) (*button)->onClick.Subscribe(this, [this, handler] { (this->*handler)(); });
    Reset();
}

void GameScene::Reset() {
    if (levelSlider) {
        levelSlider->maxValue = 0;
        levelSlider->SetValueWithoutNotify(0);
    }
    if (txtCurrentLevel) txtCurrentLevel->text = "";
    if (txtNextLevel) txtNextLevel->text = "";
    if (txtGem) txtGem->text = "0";
    if (txtPerfect) {
        txtPerfect->gameObject()->SetActive(false);
        txtPerfect->color.a = 0;
    }
    if (imgStageProgress) imgStageProgress->fillAmount = 0;
    if (textStagePercent) textStagePercent->text = "0%";
    if (txtLevelDesign2) txtLevelDesign2->text = "";
    if (txtMultiplyBestScore) txtMultiplyBestScore->gameObject()->SetActive(false);
    if (txtMultiplyGem) txtMultiplyGem->gameObject()->SetActive(false);
    ShowWhole(btnHint, false);
    if (btnSkip) btnSkip->interactable = true;
    if (chestTreasureKey) chestTreasureKey->SetActive(false);
    ShowChestTreasureKeys(0);
}

void GameScene::SetLevel(int currentLevel) {
    if (txtCurrentLevel) txtCurrentLevel->text = std::to_string(currentLevel + 1);
    if (txtNextLevel) txtNextLevel->text = std::to_string(currentLevel + 2);
    SetLevelProgress(0, 0);
    if (txtLevelDesign2) txtLevelDesign2->text = "Level " + std::to_string(currentLevel + 1);
}

void GameScene::SetLevelProgress(int currentStep, int maxStep) {
    engine::Slider* slider = levelSlider.get();
    if (!slider) return;
    slider->maxValue = float(maxStep);
    To(
        slider, [slider] { return slider->value(); }, [slider](float v) { slider->SetValueWithoutNotify(v); },
        float(currentStep), 0.5f);
}

void GameScene::SetGem(int gems) {
    if (txtGem) txtGem->text = std::to_string(gems);
}

void GameScene::SetBestScore(int bestScore) {
    if (txtBest) txtBest->text = std::to_string(bestScore);
}

void GameScene::ShowChestTreasureKeys(int numberOfKeys) {
    for (std::size_t i = 0; i < chestTreasureKeys.size(); ++i)
        if (chestTreasureKeys[i]) chestTreasureKeys[i]->SetActive(int(i) < numberOfKeys);
}

void GameScene::ShowButtonResetLevel(bool isShow) {
    ShowWhole(btnResetLevel, isShow);
}
void GameScene::ShowButtonSkip(bool isShow) {
    ShowWhole(btnSkip, isShow);
}
void GameScene::ShowButtonShop(bool isShow) {
    ShowWhole(btnShop, isShow);
}
void GameScene::ShowButtonPause(bool isShow) {
    ShowWhole(btnPause, isShow);
}

void GameScene::ShowButtonHint(bool isShow) {
    ShowWhole(btnHint, isShow);
}

void GameScene::PlayWinParticle() {
    if (winParticle) winParticle->Play();
}

engine::Transform* GameScene::GetNextChestTreasureKey() const {
    for (const auto& slot : chestTreasureKeys)
        if (slot && !slot->activeSelf()) return slot->transform();
    return nullptr;
}

void GameScene::FloatUp(engine::Text* target, int added, bool multiplied, float spreadX,
                        std::function<void()> arrive, std::function<void()> finishCallback) {
    engine::GameObject* normal = txtFloatingNormal.get();
    engine::GameObject* chosen = multiplied && txtFloatingMultiply ? txtFloatingMultiply.get() : normal;
    if (!target || !chosen || !normal) {
        // Without the scene's templates the value still lands and the caller still goes on.
        arrive();
        if (finishCallback) finishCallback();
        return;
    }
    engine::Transform* parent = target->transform()->parent();
    engine::GameObject* gain = engine::Instantiate(chosen, parent);
    gain->SetActive(true);
    engine::Transform* t = gain->transform();
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(normal->transform()->localRotation());
    t->SetLocalScale(normal->transform()->localScale());
    if (auto* text = gain->GetComponent<engine::Text>()) text->text = "+" + std::to_string(added);
    engine::Tweens::DOScale(t, 0.8f, 0.7f);
    t->SetSiblingIndex(target->transform()->GetSiblingIndex() - 1);
    const float offset = spreadX > 0 ? engine::Random::Range(-spreadX, spreadX) : 0.0f;
    const engine::Vector3 to = target->transform()->position() + engine::Vector3{offset, 0, 0};
    engine::Handle<engine::Text> targetHandle(target);
    engine::Tweens::DOMove(t, to, 0.7f).OnComplete([gain, targetHandle, arrive, finishCallback] {
        engine::Destroy(gain);
        arrive();
        if (targetHandle) Pulse(targetHandle->transform());
        if (finishCallback) finishCallback();
    });
}

void GameScene::SetBestScoreWithAnimation(int scoreAdded, int bestScore, bool shouldPlayMultiplyEffect,
                                          std::function<void()> finishCallback) {
    engine::Handle<GameScene> self(this);
    FloatUp(
        txtBest.get(), scoreAdded, shouldPlayMultiplyEffect, 0.5f,
        [self, bestScore] {
            if (self) self->SetBestScore(bestScore);
        },
        std::move(finishCallback));
}

void GameScene::SetGemWithAnimation(int gemAdded, int totalGem, bool shouldPlayMultiplyEffect,
                                    std::function<void()> finishCallback) {
    engine::Handle<GameScene> self(this);
    FloatUp(
        txtGem.get(), gemAdded, shouldPlayMultiplyEffect, 0,
        [self, totalGem] {
            if (self) self->SetGem(totalGem);
        },
        std::move(finishCallback));
}

void GameScene::HandleOnButton_ResetLevelClick() {
    SoundController::Play("button");
    GameController::SharedInstance()->ReplayLevelWithAds();
}

void GameScene::HandleOnButton_HintClick() {
    SoundController::Play("button");
    // One hint a board: the button stays hidden until the next one.
    if (auto* level = GameController::SharedInstance()->LevelController.get()) level->HintTaken = true;
    engine::Handle<GameScene> self(this);
    ZestKit::ShowRewardedVideo([self](bool success) {
        if (!success || !self) return;
        if (auto* level = GameController::SharedInstance()->LevelController.get()) level->ShowHint();
    });
    ShowWhole(btnHint, false);
    ZestKit::TrackCustomEvent("RewardedVideo_Hint_Click");
}

void GameScene::HandleOnButton_SkipClick() {
    SoundController::Play("button");
    if (!ZestKit::IsRewardedVideoAvailable()) {
        NoAdsPanel::SharedInstance()->Show();
        return;
    }
    if (btnSkip) btnSkip->interactable = false;
    engine::Handle<GameScene> self(this);
    ZestKit::ShowRewardedVideo([self](bool success) {
        if (!self) return;
        GameController* game = GameController::SharedInstance();
        // A level already left (a win or a reset during the video) must not be skipped a second time.
        if (success && GameController::GameState == GameState::PLAY) {
            if (auto* level = game->LevelController.get()) level->LevelStars = 3;
            game->NextLevel();
        }
        if (self->btnSkip) self->btnSkip->interactable = true;
    });
    ZestKit::TrackCustomEvent("RewardedVideo_Skip_Click");
}

void GameScene::HandleOnButton_PauseClick() {
    SoundController::Play("button");
    PauseScene::SharedInstance()->Show();
}

void GameScene::HandleOnButton_ShopClick() {
    SoundController::Play("button");
    // The shop is not in the game yet; the button only sounds.
}

}  // namespace Zest

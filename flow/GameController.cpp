#include "flow/GameController.h"

#include <cstdint>

#include "base/JsonUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "game/BackgroundController.h"
#include "game/CameraController.h"
#include "game/LevelController.h"
#include "game/PlayerController.h"
#include "screens/GameScene.h"
#include "screens/LoseScene.h"
#include "screens/StartScene.h"
#include "screens/TutorialController.h"
#include "screens/WinScene.h"
#include "shop/ShopManager.h"
#include "zest/ZestABTest.h"
#include "zest/ZestGameConfig.h"
#include "zest/ZestKit.h"
#include "zest/ZestLog.h"

namespace Zest {

using engine::SettingsStore;

int GameController::Level() const {
    return SettingsStore::GetInt(LevelKey, 0);
}
void GameController::SetLevel(int value) {
    SettingsStore::SetInt(LevelKey, value);
    if (GameScene) GameScene->SetLevel(value);
}

int GameController::Gem() const {
    return SettingsStore::GetInt(GemKey, 0);
}
void GameController::SetGem(int value) {
    SettingsStore::SetInt(GemKey, value);
    if (GameScene) GameScene->SetGem(value);
    if (OnGemChanged.HasSubscribers()) OnGemChanged.Invoke(value);
}

int GameController::BestScore() const {
    return SettingsStore::GetInt(BestScoreKey, 0);
}
void GameController::SetBestScore(int value) {
    SettingsStore::SetInt(BestScoreKey, value);
    if (GameScene) GameScene->SetBestScore(value);
}

int GameController::ChestTreasureKeys() const {
    return SettingsStore::GetInt(ChestKeysKey, 0);
}
void GameController::SetChestTreasureKeys(int value) {
    SettingsStore::SetInt(ChestKeysKey, value);
    if (GameScene) GameScene->ShowChestTreasureKeys(value);
}

int GameController::TrackLevelShowChestTreasure() const {
    return SettingsStore::GetInt(TrackChestKey, 0);
}
void GameController::SetTrackLevelShowChestTreasure(int value) {
    SettingsStore::SetInt(TrackChestKey, value);
}

int GameController::TrackLevelShowUnlockShopItem() const {
    return SettingsStore::GetInt(TrackUnlockKey, 0);
}
void GameController::SetTrackLevelShowUnlockShopItem(int value) {
    SettingsStore::SetInt(TrackUnlockKey, value);
}

std::vector<int> GameController::LevelStars() const {
    std::string text = SettingsStore::GetString(StarsKey, "[]");
    try {
        return JsonUtils::DeserializeObject<std::vector<int>>(text);
    } catch (const std::exception&) {
        // A damaged list must not stop the level moves; the next store replaces it.
        ZestLog::LogE(TAG, "Saved stars are not a list of numbers; starting the list again.");
        return {};
    }
}

void GameController::SetLevelStars(const std::vector<int>& value) {
    SettingsStore::SetString(StarsKey, JsonUtils::SerializeObject(value));
}

// One app run, one game flow: the state starts at NONE with the scene's controller.
void GameController::Awake() {
    GameState = Zest::GameState::NONE;
}

void GameController::Start() {
    if (TrackLevelShowUnlockShopItem() == -1) SetTrackLevelShowUnlockShopItem(0);
    WireBoard();
}

namespace {
engine::Routine NoKeyFlight() {
    co_return;
}
}  // namespace

void GameController::WireBoard() {
    Zest::LevelController* level = LevelController.get();
    if (!level || wiredBoard.get() == level) return;
    wiredBoard = level;
    level->OnBallPicked.Subscribe(this, [this] { StartGame(); });
    level->OnBoardChanged.Subscribe(this, [this] { RefreshHintButton(); });
    level->OnLevelWon.Subscribe(this, [this] { SetState(Zest::GameState::WIN); });
    level->HintAllowed = [self = engine::Handle<GameController>(this)] {
        return self && (GameState == Zest::GameState::READY || GameState == Zest::GameState::PLAY) &&
               !self->LevelMoving();
    };
    level->NextChestTreasureKey = []() -> engine::Transform* {
        Zest::GameScene* display = Zest::GameScene::SharedInstance.get();
        return display ? display->GetNextChestTreasureKey() : nullptr;
    };
    level->ShowCollectedChestTreasureKey = [](engine::Transform* keySlot) {
        Zest::GameScene* display = Zest::GameScene::SharedInstance.get();
        return display ? display->ShowCollectedChestTreasureKeyWithAnimation(keySlot) : NoKeyFlight();
    };
    level->PlayWinParticle = [] {
        Zest::GameScene* display = Zest::GameScene::SharedInstance.get();
        if (display) display->PlayWinParticle();
        return display != nullptr;
    };
    ShopManager::SharedInstance()->OnShopItemSelected.Subscribe(
        level, [level](int itemId) { level->ChangeBalls(itemId); });
}

void GameController::SetupFinishedAndStartGame() {
    if (GameState != Zest::GameState::NONE) return;
    SetState(Zest::GameState::READY);
    SetGem(Gem());
    SetBestScore(BestScore());
    SetLevel(Level());
    SetChestTreasureKeys(ChestTreasureKeys());
    ZestKit::SetInterstitialAdsDisplayConditions(ZestABTest::InterstitialAdsDisplayConditions());
    ZestKit::ShowBanner([](float) {});
    LevelController->LoadLevel(Level());
    TutorialController::SharedInstance()->Show(Level() == 0);
}

void GameController::SetState(Zest::GameState state) {
    GameState = state;
    if (GameScene) {
        GameScene->ShowButtonResetLevel(state == Zest::GameState::PLAY);
        GameScene->ShowButtonSkip(state == Zest::GameState::PLAY);
        GameScene->ShowButtonShop(state == Zest::GameState::READY);
        GameScene->ShowButtonPause(state == Zest::GameState::READY);
    }
    RefreshHintButton();
    switch (state) {
        case Zest::GameState::PLAY:
            if (StartScene) StartScene->Hide();
            // The first drag has shown the player how it goes; the how-to overlay would only cover the board.
            TutorialController::SharedInstance()->Show(false);
            ZestKit::OnGameStarted(Level());
            break;
        case Zest::GameState::WIN:
            if (WinScene) {
                engine::Handle<GameController> self(this);
                WinScene->Show([self] {
                    if (self) self->NextLevelWithAds();
                });
            }
            ZestKit::OnGameFinished(Level(), true, float(BestScore()));
            break;
        case Zest::GameState::LOSE:
            if (LoseScene) {
                engine::Handle<GameController> self(this);
                LoseScene->Show([self] {
                    if (self) self->ReplayLevelWithAds();
                });
            }
            ZestKit::OnGameFinished(Level(), false, float(BestScore()));
            break;
        default:
            break;
    }
}

void GameController::StartGame() {
    if (GameState == Zest::GameState::READY) SetState(Zest::GameState::PLAY);
}

void GameController::WinGame() {
    SetState(Zest::GameState::WIN);
}

void GameController::NextLevelWithAds() {
    if (std::int64_t(Level()) < ZestABTest::InterstitialAfterLevel()) {
        NextLevel();
        return;
    }
    engine::Handle<GameController> self(this);
    ZestKit::ShowInterstitial(
        [self] {
            if (self) self->NextLevel();
        },
        false);
}

void GameController::ReplayLevelWithAds() {
    if (std::int64_t(Level()) < ZestABTest::InterstitialAfterLevel()) {
        ReplayLevel();
        return;
    }
    engine::Handle<GameController> self(this);
    ZestKit::ShowInterstitial(
        [self] {
            if (self) self->ReplayLevel();
        },
        false);
}

void GameController::NextLevel() {
    std::vector<int> stars = LevelStars();
    const int level = Level();
    const int earned = LevelController->LevelStars;
    if (level >= 0 && level < int(stars.size()))
        stars[std::size_t(level)] = earned;
    else
        stars.push_back(earned);
    SetLevelStars(stars);
    SetGem(Gem() + ZestGameConfig::RewardsPerLevel);
    SetLevel(level + 1);
    SetTrackLevelShowChestTreasure(TrackLevelShowChestTreasure() + 1);
    SetTrackLevelShowUnlockShopItem(TrackLevelShowUnlockShopItem() + 1);
    CameraController->Reset();
    levelMoving = true;
    RefreshHintButton();
    // The state stays as it is (WIN, or PLAY after a skip) until the camera is back.
    StartRoutine(CameraController->MoveAnimation(
        [this] {
            PlayerController->Reset();
            LevelController->LoadLevel(Level());
            if (BackgroundController) BackgroundController->NextColor();
        },
        [this] { FinishLevelMove(); }));
}

void GameController::FinishLevelMove() {
    levelMoving = false;
    if (StartScene) StartScene->Show();
    SetState(Zest::GameState::READY);
}

void GameController::RefreshHintButton() {
    if (!GameScene) return;
    const bool inPlay =
        (GameState == Zest::GameState::READY || GameState == Zest::GameState::PLAY) && !levelMoving;
    GameScene->ShowButtonHint(inPlay && Level() >= 1 && LevelController && LevelController->CanHint());
}

void GameController::ReplayLevel() {
    SetState(Zest::GameState::READY);
    SetBestScore(0);
    PlayerController->Reset();
    CameraController->Reset();
    LevelController->LoadLevel(Level());
    if (StartScene) StartScene->Show();
}

void GameController::AddScore(int multiply) {
    const int award = multiply * (Level() + 1);
    if (!GameScene) {
        SetBestScore(BestScore() + award);
        return;
    }
    engine::Handle<GameController> self(this);
    GameScene->SetBestScoreWithAnimation(award, BestScore(), multiply > 1, [self, award] {
        if (self) self->SetBestScore(self->BestScore() + award);
    });
}

engine::Routine GameController::StartGetGameInfo() {
    const ZestGameConfig config = ZestGameConfig::Load();
    engine::HttpRequest request;
    request.url = engine::Format(
        "{0}/sdk/game/?bundleId={1}&cpFormat={2}&osType={3}&ZestKitVersion={4}"
        "&filesInCache={5}&adId={6}",
        config.CrossPromoBaseUrl, config.GameInfoBundleId, "BigSquare", "ios", "3.5.0", "",
        "00000000-0000-0000-0000-000000000000");
    request.headers.emplace_back("Authorization", "Token " + config.CrossPromoAccessToken);
    request.timeoutSeconds = 10;
    auto op = engine::HttpClient::Current().Get(request);
    co_await op->Wait();
    const std::string body = op->response().text();
    if (body.empty()) throw std::runtime_error("JSON Empty");
    engine::Log::Error(body);
}

}  // namespace Zest

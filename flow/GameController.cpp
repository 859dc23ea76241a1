#include "flow/GameController.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "base/ZestLog.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "flow/PendingWin.h"
#include "game/BackgroundController.h"
#include "game/CameraController.h"
#include "game/LevelController.h"
#include "game/PlayerController.h"
#include "puzzle/Board.h"
#include "puzzle/Data.h"
#include "rules/GameRules.h"
#include "screens/GameScene.h"
#include "screens/LoseScene.h"
#include "screens/StartScene.h"
#include "screens/TutorialController.h"
#include "screens/WinScene.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "shop/ShopTutorialController.h"
#include "zest/ZestABTest.h"
#include "zest/ZestGameConfig.h"
#include "zest/ZestKit.h"
#include "zest/crosspromo/CrossPromoSettings.h"

namespace Zest {

int GameController::Level() const {
    return PlayerProgress::Level();
}
void GameController::SetLevel(int value) {
    PlayerProgress::SetLevel(value);
}
int GameController::Gem() const {
    return PlayerProgress::Gem();
}
namespace {
// A balance set by hand: recorded as what it changed.
void SetBalance(Ledger::Balance balance, int current, int value) {
    const std::int64_t change = std::int64_t{value} - current;
    PlayerProgress::ChangeBalance(balance, int(std::clamp<std::int64_t>(change, INT32_MIN, INT32_MAX)),
                                  Ledger::Reason::Adjust);
}
}  // namespace

void GameController::SetGem(int value) {
    SetBalance(Ledger::Balance::Coins, Gem(), value);
}
int GameController::BestScore() const {
    return PlayerProgress::BestScore();
}
void GameController::SetBestScore(int value) {
    PlayerProgress::SetBestScore(value);
}
int GameController::ChestTreasureKeys() const {
    return PlayerProgress::ChestTreasureKeys();
}
void GameController::SetChestTreasureKeys(int value) {
    SetBalance(Ledger::Balance::Keys, ChestTreasureKeys(), value);
}
int GameController::TrackLevelShowChestTreasure() const {
    return PlayerProgress::TrackLevelShowChestTreasure();
}
void GameController::SetTrackLevelShowChestTreasure(int value) {
    PlayerProgress::SetTrackLevelShowChestTreasure(value);
}
int GameController::TrackLevelShowUnlockShopItem() const {
    return PlayerProgress::TrackLevelShowUnlockShopItem();
}
void GameController::SetTrackLevelShowUnlockShopItem(int value) {
    PlayerProgress::SetTrackLevelShowUnlockShopItem(value);
}
std::vector<int> GameController::LevelStars() const {
    return PlayerProgress::LevelStars();
}
void GameController::SetLevelStars(const std::vector<int>& value) {
    PlayerProgress::SetLevelStars(value);
}

// Whoever stores a value (the flow, a screen, the shop), the display follows; bound to this component, so
// a later run's flow does not hear for an earlier one.
void GameController::ListenToProgress() {
    PlayerProgress::OnLevelChanged.Subscribe(this, [this](int value) {
        if (GameScene) GameScene->SetLevel(value);
    });
    PlayerProgress::OnGemChanged.Subscribe(this, [this](int value) {
        if (GameScene) GameScene->SetGem(value);
        // Passed on to this component's own event, for listeners that follow the flow and not the
        // stored progress.
        if (OnGemChanged.HasSubscribers()) OnGemChanged.Invoke(value);
    });
    PlayerProgress::OnBestScoreChanged.Subscribe(this, [this](int value) {
        if (GameScene) GameScene->SetBestScore(value);
    });
    PlayerProgress::OnChestTreasureKeysChanged.Subscribe(this, [this](int value) {
        if (GameScene) GameScene->ShowChestTreasureKeys(value);
    });
}

namespace {

// Searches the items still locked, so null means there is no shop, no such index, or an item owned
// by now.
ShopItem* LockedItem(int index) {
    ShopManager* shop = ShopManager::SharedInstance();
    if (!shop) return nullptr;
    for (ShopItem* item : shop->GetNotUnlockedShopItems())
        if (item->Index() == index) return item;
    return nullptr;
}

}  // namespace

ShopAccess GameController::MakeShopAccess() {
    ShopAccess access;
    access.GetNotUnlockedShopItems = [] {
        std::vector<ShopAccess::Item> items;
        ShopManager* shop = ShopManager::SharedInstance();
        if (!shop) return items;
        for (ShopItem* item : shop->GetNotUnlockedShopItems())
            items.push_back({item->Index(), item->Picture()});
        return items;
    };
    access.UnlockItemFree = [](int index) {
        if (ShopItem* item = LockedItem(index)) ShopManager::SharedInstance()->UnlockItemFree(item);
    };
    access.ShowUnlockOffer = [](int index, std::function<void(bool)> finishCallback) {
        ShopItem* item = LockedItem(index);
        if (!item) {
            // Owned since it was chosen: nothing to offer, and nothing the player declined.
            if (finishCallback) finishCallback(true);
            return;
        }
        ShopTutorialController* offer = ShopTutorialController::SharedInstance();
        if (!offer) {
            // A scene without the offer's popup: nothing was offered, so nothing was declined.
            if (finishCallback) finishCallback(true);
            return;
        }
        offer->Show(item, std::move(finishCallback));
    };
    return access;
}

// The screens ask; the flow decides. Subscribed once, when the flow first runs.
void GameController::ListenToScreens() {
    if (GameScene && wiredDisplay.get() != GameScene.get()) {
        wiredDisplay = GameScene;
        GameScene->levelController = LevelController;
        GameScene->OnResetLevelClicked.Subscribe(this, [this] { ReplayLevelWithAds(); });
        GameScene->OnSkipRewarded.Subscribe(this, [this] {
            // A level already left (a win or a reset during the video) must not be skipped a second time.
            if (GameState != Zest::GameState::PLAY || sideBoard) return;
            if (LevelController) LevelController->LevelStars = 3;
            NextLevel();
        });
        GameScene->OnShopClicked.Subscribe(this, [] {
            if (ShopManager* shop = ShopManager::SharedInstance()) shop->Show();
        });
        GameScene->OnUndoClicked.Subscribe(this, [this] { TakeBackMove(true); });
        GameScene->OnUndoRewarded.Subscribe(this, [this] { TakeBackMove(false); });
        GameScene->OnAddTubeRewarded.Subscribe(this, [this] {
            // The board may have been won or left while the video played.
            if (GameState == Zest::GameState::PLAY && !levelMoving && LevelController &&
                LevelController->CanAddExtraTube())
                LevelController->AddExtraTube();
            RefreshBoardButtons();
        });
    }
    if (StartScene && wiredStart.get() != StartScene.get()) {
        wiredStart = StartScene;
        StartScene->OnResetProgressClicked.Subscribe(this, [this] { ResetProgress(); });
    }
    if (WinScene && wiredWin.get() != WinScene.get()) {
        wiredWin = WinScene;
        WinScene->levelController = LevelController;
        WinScene->shop = MakeShopAccess();
        WinScene->OnRetryClicked.Subscribe(this, [this] { ReplayLevelWithAds(); });
    }
}

// One app run, one game flow: the state starts at NONE with the scene's controller.
void GameController::Awake() {
    GameState = Zest::GameState::NONE;
    ListenToProgress();
}

void GameController::Start() {
    ListenToScreens();
    // A win still to be completed at this start brings the counter from -1 to 0 itself.
    const std::optional<PendingWin> pending = PendingWin::Read();
    const bool winPending = pending && pending->level == Level();
    if (TrackLevelShowUnlockShopItem() == -1 && !winPending) SetTrackLevelShowUnlockShopItem(0);
    WireBoard();
    WireShop();
}

namespace {
// A routine that ends at once, so the caller gets something to run even when there is no display
// to animate the key.
engine::Routine NoKeyFlight() {
    co_return;
}
}  // namespace

void GameController::WireBoard() {
    Zest::LevelController* level = LevelController.get();
    if (!level || wiredBoard.get() == level) return;
    wiredBoard = level;
    level->GetGameState = [] { return GameState; };
    level->OnBallPicked.Subscribe(this, [this] {
        StartGame();
        RefreshBoardButtons();
    });
    // A move can be taken back only once its ball has landed.
    level->OnBoardSettled.Subscribe(this, [this] { RefreshBoardButtons(); });
    level->OnBoardChanged.Subscribe(this, [this] {
        RefreshHintButton();
        RefreshBoardButtons();
        RefreshStageProgress();
    });
    level->OnLevelWon.Subscribe(this, [this] { SetState(Zest::GameState::WIN); });
    level->HintAllowed = [self = engine::Handle<GameController>(this)] {
        return self && (GameState == Zest::GameState::READY || GameState == Zest::GameState::PLAY) &&
               !self->LevelMoving();
    };
    level->NextChestTreasureKey = [self = engine::Handle<GameController>(this)]() -> engine::Transform* {
        // A side board's win pays in its own way.
        if (!self || self->sideBoard) return nullptr;
        Zest::GameScene* display = Zest::GameScene::SharedInstance.get();
        return display ? display->GetNextChestTreasureKey() : nullptr;
    };
    level->ShowCollectedChestTreasureKey = [](engine::Transform* keySlot) {
        Zest::GameScene* display = Zest::GameScene::SharedInstance.get();
        // The key is the player's from here; the flight only shows it arriving.
        if (display) display->ExpectChestTreasureKey();
        GameRules::CollectChestKey();
        return display ? display->ShowCollectedChestTreasureKeyWithAnimation(keySlot) : NoKeyFlight();
    };
    level->PlayWinParticle = [] {
        Zest::GameScene* display = Zest::GameScene::SharedInstance.get();
        if (display) display->PlayWinParticle();
        return display != nullptr;
    };
}

void GameController::WireShop() {
    Zest::LevelController* level = LevelController.get();
    ShopManager* shop = Shop.get();
    if (!level || !shop || wiredShop.get() == shop) return;
    wiredShop = shop;
    shop->OnShopItemSelected.Subscribe(
        level, [this, level](int itemId) { level->ChangeBalls(itemId, LevelBoard(Level())); });
}

Data GameController::LevelBoard(int levelId) {
    return levelSource.Load(levelId, ZestABTest::Difficulty());
}

void GameController::LoadLevel(int levelId) {
    LevelController->PlayBoard(LevelBoard(levelId));
}

void GameController::Prewarm(int levelId) {
    if (!LevelController) return;
    if (const std::optional<Data> data = LevelSource::Peek(levelId, ZestABTest::Difficulty()))
        LevelController->Prewarm(*data);
}

void GameController::SetupFinishedAndStartGame() {
    if (GameState != Zest::GameState::NONE) return;
    // The whole scene is there now: the screens built after this flow started get their wiring.
    ListenToScreens();
    WireBoard();
    WireShop();
    SetState(Zest::GameState::READY);
    CompletePendingWin();
    // The stored values stored back and shown (the balances unchanged, so without a ledger entry); a
    // balance changed behind the ledger's back is reported.
    PlayerProgress::LedgerMatches();
    PlayerProgress::ShowBalances();
    SetBestScore(BestScore());
    SetLevel(Level());
    ZestKit::SetInterstitialAdsDisplayConditions(ZestABTest::InterstitialAdsDisplayConditions());
    ZestKit::ShowBanner([](float) {});
    LoadLevel(Level());
    BoardLoaded();
    if (TutorialController* tutorial = TutorialController::SharedInstance()) tutorial->Show(Level() == 0);
}

void GameController::SetState(Zest::GameState state) {
    GameState = state;
    if (GameScene) {
        GameScene->ShowButtonResetLevel(state == Zest::GameState::PLAY);
        GameScene->ShowButtonSkip(state == Zest::GameState::PLAY && !sideBoard);
        // A skin chosen in the shop rebuilds the level's board.
        GameScene->ShowButtonShop(state == Zest::GameState::READY && !sideBoard);
        GameScene->ShowButtonPause(state == Zest::GameState::READY);
    }
    RefreshHintButton();
    RefreshBoardButtons();
    switch (state) {
        case Zest::GameState::PLAY:
            if (StartScene) StartScene->Hide();
            // The first drag has shown the player how it goes; the how-to overlay would only cover the board.
            if (TutorialController* tutorial = TutorialController::SharedInstance()) tutorial->Show(false);
            ZestKit::OnGameStarted(EventLevel());
            break;
        case Zest::GameState::WIN:
            if (sideBoard) {
                if (sideBoard->won) sideBoard->won();
                ZestKit::OnGameFinished(EventLevel(), true, float(BestScore()));
                break;
            }
            // Stored before anything else, so that a run ending on the win screen keeps the win.
            PendingWin::Store(Level(), LevelController ? LevelController->LevelStars : 0);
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
            ZestKit::OnGameFinished(EventLevel(), false, float(BestScore()));
            break;
        default:
            break;
    }
}

// Does nothing outside READY, so the start is reported once per attempt and a pick cannot bring
// back PLAY after a win.
void GameController::StartGame() {
    if (GameState == Zest::GameState::READY) SetState(Zest::GameState::PLAY);
}

void GameController::WinGame() {
    SetState(Zest::GameState::WIN);
}

void GameController::ResetProgress() {
    // Only from the start overlay of a level waiting for its first move.
    if (GameState != Zest::GameState::READY || levelMoving || sideBoard) return;
    SetLevel(0);
    ReplayLevel();
    if (TutorialController* tutorial = TutorialController::SharedInstance()) tutorial->Show(true);
}

void GameController::NextLevelWithAds() {
    if (!GameRules::InterstitialBeforeMove(Level())) {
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
    if (sideBoard || !GameRules::InterstitialBeforeMove(Level())) {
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

void GameController::StoreLevelFinished(int earnedStars) {
    const PlayerProgress::Batch together;
    GameRules::FinishLevel(earnedStars);
    PendingWin::Clear();
}

// Pays a win left over from a run that ended before the player moved on. Needs the stored level
// still unchanged, as the level is what shows whether the win was paid.
void GameController::CompletePendingWin() {
    const std::optional<PendingWin> win = PendingWin::Read();
    if (!win) return;
    if (win->level != Level()) {
        // Another level is stored: this win was completed already, or the progress was changed since.
        ZestLog::LogW(TAG, "Pending win of level " + std::to_string(win->level) + " dropped: the level is " +
                               std::to_string(Level()) + ".");
        PendingWin::Clear();
        return;
    }
    ZestLog::Log(TAG, "Completing the win of level " + std::to_string(win->level) + ".");
    // Uses the stars kept with the win, because the board it was won on is no longer loaded.
    StoreLevelFinished(win->stars);
}

void GameController::NextLevel() {
    StoreLevelFinished(LevelController->LevelStars);
    CameraController->Reset();
    levelMoving = true;
    RefreshHintButton();
    RefreshBoardButtons();
    // The state stays as it is (WIN, or PLAY after a skip) until the camera is back.
    StartRoutine(CameraController->MoveAnimation(
        [this] {
            PlayerController->Reset();
            LoadLevel(Level());
            BoardLoaded();
            if (BackgroundController) BackgroundController->NextColor();
        },
        [this] { FinishLevelMove(); }));
}

void GameController::FinishLevelMove() {
    // Cleared before SetState, whose refreshes would otherwise keep the hint button hidden.
    levelMoving = false;
    if (StartScene) StartScene->Show();
    SetState(Zest::GameState::READY);
}

void GameController::RefreshHintButton() {
    if (!GameScene) return;
    const bool inPlay =
        (GameState == Zest::GameState::READY || GameState == Zest::GameState::PLAY) && !levelMoving;
    GameScene->ShowButtonHint(inPlay && (sideBoard || Level() >= 1) && LevelController &&
                              LevelController->CanHint());
}

void GameController::BoardLoaded() {
    freeUndos = FREE_UNDOS;
    if (GameScene) {
        GameScene->SetFreeUndos(freeUndos);
        GameScene->NewBoardOffers();
    }
    RefreshBoardButtons();
}

void GameController::TakeBackMove(bool free) {
    // A press or a video answered after the level was won or left takes nothing back.
    if (GameState == Zest::GameState::PLAY && !levelMoving && LevelController && LevelController->Undo() &&
        free && freeUndos > 0) {
        // Reached only when a move was really taken back, so a press with nothing to undo costs
        // nothing. An undo earned by a video leaves the count alone, and the check above keeps it
        // from going below zero.
        --freeUndos;
        if (GameScene) GameScene->SetFreeUndos(freeUndos);
    }
    RefreshBoardButtons();
}

void GameController::RefreshBoardButtons() {
    if (!GameScene) return;
    // Includes the controller, so the calls below reach it only when it exists.
    const bool inPlay = GameState == Zest::GameState::PLAY && !levelMoving && LevelController;
    GameScene->ShowButtonUndo(inPlay);
    // The undo button stays visible during play and is merely disabled while there is no move to
    // take back.
    GameScene->SetUndoInteractable(inPlay && LevelController->CanUndo());
    GameScene->ShowButtonAddTube(inPlay && LevelController->CanAddExtraTube());
}

// Shows solved boxes as a share of the boxes that held something at the level's start, so boxes
// that began empty do not count toward the total.
void GameController::RefreshStageProgress() {
    if (!GameScene || !LevelController) return;
    const std::optional<Data>& level = LevelController->LevelData();
    int filled = 0;
    if (level)
        for (const auto& box : level->Boxes) filled += box.empty() ? 0 : 1;
    GameScene->ShowStageProgress(filled > 0);
    // Leaves before the division when no level is loaded or all its boxes are empty.
    if (filled == 0) return;
    const Board& board = LevelController->GetBoard();
    int solved = 0;
    for (int i = 0; i < board.BoxCount(); ++i) solved += board.IsSolved(i) ? 1 : 0;
    // Two solved of five filled gives 0.4. The cap keeps the bar at 1 even if more boxes count as
    // solved than were filled.
    GameScene->SetStageProgress(float(std::min(solved, filled)) / float(filled),
                                GameScene->stageProgressColor);
}

void GameController::ReplayLevel() {
    // A won level played again is not paid.
    if (!sideBoard) PendingWin::Clear();
    SetState(Zest::GameState::READY);
    SetBestScore(0);
    PlayerController->Reset();
    CameraController->Reset();
    if (sideBoard)
        LevelController->PlayBoard(sideBoard->board);
    else
        LoadLevel(Level());
    BoardLoaded();
    if (StartScene) StartScene->Show();
}

bool GameController::PlaySideBoard(SideBoard side) {
    if (GameState != Zest::GameState::READY || levelMoving || sideBoard || !LevelController) return false;
    sideBoard = std::move(side);
    if (TutorialController* tutorial = TutorialController::SharedInstance()) tutorial->Show(false);
    ReplayLevel();
    return true;
}

bool GameController::LeaveSideBoard() {
    if (!sideBoard) return false;
    // The win sequence would end in the level's win.
    if (GameState != Zest::GameState::WIN && LevelController && LevelController->IsWon()) return false;
    sideBoard.reset();
    ReplayLevel();
    if (GameScene) GameScene->SetLevel(Level());
    return true;
}

// Awards points that grow with the level. The new total is stored when the display's animation
// calls back, or at once if there is no display.
void GameController::AddScore(int multiply) {
    // Levels count from 0, so 1 is added to let the first one earn points: level 4 with a
    // multiplier of 2 gives 10.
    const int award = multiply * (Level() + 1);
    if (!GameScene) {
        SetBestScore(BestScore() + award);
        return;
    }
    engine::Handle<GameController> self(this);
    GameScene->SetBestScoreWithAnimation(award, BestScore(), multiply > 1, [self, award] {
        // The score is read again here, so points stored while the animation ran are not
        // overwritten by an older total.
        if (self) self->SetBestScore(self->BestScore() + award);
    });
}

// Runs as a routine, so only this routine waits for the answer. The base address is checked before
// the request with its token is built. The answer is logged and changes no game state; an empty
// one ends the routine with an exception.
engine::Routine GameController::StartGetGameInfo() {
    const ZestGameConfig config = ZestGameConfig::Load();
    // The access token travels only over https (or to this machine), as the promotion client sends it.
    if (!CrossPromo::CrossPromoSettings::MayCarryToken(config.CrossPromoBaseUrl)) {
        ZestLog::LogW(TAG,
                      "Game info not requested: the promotion service's address is neither https nor "
                      "this machine, and the access token is not sent there.");
        co_return;
    }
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

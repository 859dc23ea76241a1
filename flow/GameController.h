#pragma once
// The spine of the game: the game state, the saved progress and the moves between levels.
// Saved values are kept by PlayerProgress; the properties here read and write through it, and the flow
// refreshes the display from PlayerProgress's change events, whoever made the change.
#include <functional>
#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "game/GameState.h"
#include "progress/PlayerProgress.h"
#include "puzzle/Data.h"
#include "puzzle/LevelSource.h"
#include "screens/ShopAccess.h"
#include "zest/ZestABTest.h"

namespace Zest {

class BackgroundController;
class CameraController;
class GameScene;
class LevelController;
class LoseScene;
class PlayerController;
class ShopManager;
class StartScene;
class WinScene;

class GameController : public Singleton<GameController> {
public:
    // NONE until the start-up hands over. The board asks for it through the query the flow hands it.
    static inline Zest::GameState GameState = Zest::GameState::NONE;
    // Raised after every store of Gem with the new total, once the display shows it.
    static inline engine::Event<int> OnGemChanged;

    static constexpr const char* TAG = PlayerProgress::TAG;
    // Undos a board gives for free; each one after asks for a rewarded video.
    static constexpr int FREE_UNDOS = 5;
    static constexpr const char* LevelKey = PlayerProgress::LevelKey;
    static constexpr const char* GemKey = PlayerProgress::GemKey;
    static constexpr const char* BestScoreKey = PlayerProgress::BestScoreKey;
    static constexpr const char* ChestKeysKey = PlayerProgress::ChestKeysKey;
    static constexpr const char* TrackChestKey = PlayerProgress::TrackChestKey;
    static constexpr const char* TrackUnlockKey = PlayerProgress::TrackUnlockKey;
    static constexpr const char* StarsKey = PlayerProgress::StarsKey;

    // Scene references, set by the scene assembly; any of them may be missing (board-only scenes).
    engine::Handle<Zest::LevelController> LevelController;
    engine::Handle<Zest::PlayerController> PlayerController;
    engine::Handle<Zest::BackgroundController> BackgroundController;
    engine::Handle<Zest::CameraController> CameraController;
    engine::Handle<Zest::GameScene> GameScene;
    engine::Handle<Zest::StartScene> StartScene;
    engine::Handle<Zest::WinScene> WinScene;
    engine::Handle<Zest::LoseScene> LoseScene;
    engine::Handle<Zest::ShopManager> Shop;
    // Held for the scene's setup; nothing here reads them.
    engine::Handle<engine::Camera> GameCamera;
    engine::Handle<engine::Camera> UICamera;

    // Saved progress.
    int Level() const;
    void SetLevel(int value);
    int Gem() const;
    void SetGem(int value);
    int BestScore() const;
    void SetBestScore(int value);
    int ChestTreasureKeys() const;
    void SetChestTreasureKeys(int value);
    int TrackLevelShowChestTreasure() const;
    void SetTrackLevelShowChestTreasure(int value);
    int TrackLevelShowUnlockShopItem() const;
    void SetTrackLevelShowUnlockShopItem(int value);
    // A stored text that is not a JSON array of ints reads as empty, with an error line.
    std::vector<int> LevelStars() const;
    void SetLevelStars(const std::vector<int>& value);

    void Awake() override;
    void Start() override;

    void SetupFinishedAndStartGame();
    void SetState(Zest::GameState state);
    void StartGame();
    void WinGame();
    // The start overlay's reset: back to the first level, waiting for the first move; nothing is paid,
    // no star stored, no counter moved.
    void ResetProgress();
    void NextLevelWithAds();
    void NextLevel();
    void ReplayLevelWithAds();
    void ReplayLevel();
    void AddScore(int multiply);
    // Shows the hint button while a level from the second on is in play and the solver has a move.
    void RefreshHintButton();
    // The undo and extra-box buttons: both only in play, undo off while there is nothing to take back,
    // the extra box hidden once the board cannot take one.
    void RefreshBoardButtons();
    int FreeUndos() const { return freeUndos; }
    // The stage bar: the share of the boxes that held balls at the start which are solved now.
    void RefreshStageProgress();
    bool LevelMoving() const { return levelMoving; }
    // The shop as the win screen and the chest bonus reach it: through the shop's shared instances at the
    // time of each call.
    static ShopAccess MakeShopAccess();
    // A board played beside the levels (the daily challenge) on this game screen, with its undo, extra
    // tube and hint but no skip, no shop, no progress reset and no key to find; the level and its progress
    // wait untouched. The publisher layer hears of it as a game under `eventLevel`, and its win goes to
    // `won` in place of the win screen and the next level.
    struct SideBoard {
        Data board;
        int eventLevel = 0;
        std::function<void()> won;
    };
    // Only from a level waiting for its first move (false otherwise); no interstitial on the way.
    bool PlaySideBoard(SideBoard side);
    // Back to the level the player was on, waiting for its first move. Not while the side board's win
    // sequence runs (false then).
    bool LeaveSideBoard();
    bool OnSideBoard() const { return sideBoard.has_value(); }

    // The board of a level at the A/B difficulty, from the level source (which always has one).
    Data LevelBoard(int levelId);
    // Plays that board.
    void LoadLevel(int levelId);
    // Makes the copies for a level's board ahead (quietly: the load says what is wrong with a file, once).
    void Prewarm(int levelId);

    // Diagnostic request to the promotion service; nothing in the game starts it.
    engine::Routine StartGetGameInfo();

private:
    void FinishLevelMove();
    // What finishing the current level stores: the stars entry, the per-level coins, level + 1 and both
    // counters + 1; the pending win is done with.
    void StoreLevelFinished(int earnedStars);
    // A win stored by a run that ended before its level move: its bookkeeping, once.
    void CompletePendingWin();
    // Connects the board's events and hooks to this flow and the display; once per board controller.
    void WireBoard();
    // The shop's skin selection to the board; once per shop. The scene's build hands the shop in
    // (`Shop`), which may come after this flow starts.
    void WireShop();
    void ListenToProgress();
    // Subscribes to each screen the scene has so far, once per screen: the scene is built part by part
    // behind the loading screen, so a screen may come after this flow starts.
    void ListenToScreens();

    // A new board on the screen: its free undos.
    void BoardLoaded();
    void TakeBackMove(bool free);

    // The level number the publisher layer hears: the side board's in its place.
    int EventLevel() const { return sideBoard ? sideBoard->eventLevel : Level(); }

    bool levelMoving = false;
    std::optional<SideBoard> sideBoard;
    int freeUndos = FREE_UNDOS;
    engine::Handle<Zest::LevelController> wiredBoard;
    engine::Handle<Zest::GameScene> wiredDisplay;
    engine::Handle<Zest::StartScene> wiredStart;
    engine::Handle<Zest::WinScene> wiredWin;
    engine::Handle<Zest::ShopManager> wiredShop;
    LevelSource levelSource{ZestABTest::DefaultDifficulty};
};

}  // namespace Zest

#pragma once
// The display that stays on screen while a level is played: level numbers, coins, best score, the chest-key
// slots and the level buttons, and the short effects around them (gain texts, the praise banner, the
// multiplier labels, the stage bar, the key flight). It decides nothing; the game flow pushes values and
// visibility into it and the win sequence drives the key flight.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "rules/RewardedOffer.h"

namespace Zest {

class LevelController;

class GameScene : public engine::Script<GameScene> {
public:
    // Made by the scene's build (SharedInstances::Make); none before it and after the scene.
    static inline engine::Handle<GameScene> SharedInstance;

    engine::Handle<engine::Slider> levelSlider;
    engine::Handle<engine::Text> txtCurrentLevel;
    engine::Handle<engine::Text> txtNextLevel;
    engine::Handle<engine::Text> txtGem;
    engine::Handle<engine::Text> txtPerfect;
    engine::Handle<engine::Text> txtBest;
    // Gain-text templates, taken from the object pool; the normal one also gives every gain text its scale
    // and rotation.
    engine::Handle<engine::GameObject> txtFloatingNormal;
    engine::Handle<engine::GameObject> txtFloatingMultiply;
    engine::Handle<engine::Image> imgStageProgress;
    engine::Handle<engine::Text> textStagePercent;
    engine::Handle<engine::GameObject> stageProgressRoof;
    // The colour the stage bar is drawn in as it fills.
    engine::Color stageProgressColor = engine::Color::white();
    engine::Handle<engine::Text> txtMultiplyBestScore;
    engine::Handle<engine::Text> txtMultiplyGem;
    engine::Handle<engine::Text> txtLevelDesign2;
    engine::Handle<engine::Button> btnResetLevel;
    engine::Handle<engine::Button> btnHint;
    engine::Handle<engine::Button> btnSkip;
    engine::Handle<engine::Button> btnPause;
    engine::Handle<engine::Button> btnShop;
    // Takes back the last move: free a few times a board, then one rewarded video a press.
    engine::Handle<engine::Button> btnUndo;
    // The count of free undos, on a disc of its own (undoCountBadge) while there are any; the video mark
    // (undoVideoBadge) in its place once they are used up.
    engine::Handle<engine::Text> txtUndoCount;
    engine::Handle<engine::GameObject> undoCountBadge;
    engine::Handle<engine::GameObject> undoVideoBadge;
    // One more empty box for a rewarded video, once a board.
    engine::Handle<engine::Button> btnAddTube;
    engine::Handle<engine::ParticleSystem> winParticle;
    engine::Handle<engine::GameObject> chestTreasureKey;
    // Slot i is lit (its object active) while the player holds more than i keys.
    std::vector<engine::Handle<engine::GameObject>> chestTreasureKeys;
    // The board the hint asks for its move; set by the game flow.
    engine::Handle<Zest::LevelController> levelController;

    // What the buttons ask of the game flow, which listens.
    engine::Event<> OnResetLevelClicked;
    // A skip video watched to the end: the flow moves on to the next level (while the level is in play).
    engine::Event<> OnSkipRewarded;
    engine::Event<> OnShopClicked;
    // A free undo asked for, and an undo paid for by a watched video: the flow takes the move back.
    engine::Event<> OnUndoClicked;
    engine::Event<> OnUndoRewarded;
    // An extra-box video watched to the end: the flow adds the box.
    engine::Event<> OnAddTubeRewarded;

    static constexpr float PERFECT_MOVE = 100;  // canvas units the banner rises in by and out by
    static constexpr float KEY_SLOT_SCALE = 0.23f;

    void Awake() override;

    void SetLevel(int currentLevel);
    void SetLevelProgress(int currentStep, int maxStep);
    void SetGem(int gems);
    void SetBestScore(int bestScore);
    void ShowChestTreasureKeys(int numberOfKeys);
    void ShowButtonResetLevel(bool isShow);
    void ShowButtonSkip(bool isShow);
    void ShowButtonShop(bool isShow);
    void ShowButtonPause(bool isShow);
    void ShowButtonHint(bool isShow);
    void ShowButtonUndo(bool isShow);
    // Off while there is no move to take back.
    void SetUndoInteractable(bool interactable);
    // The free undos left on this board: the count while there are any, the video mark after.
    void SetFreeUndos(int count);
    int FreeUndos() const { return freeUndos; }
    void ShowButtonAddTube(bool isShow);
    void PlayWinParticle();
    // The first slot that is not lit, or none when all are.
    engine::Transform* GetNextChestTreasureKey() const;
    // A key the rules have just paid is on its way: its slot stays dark until the flight lands.
    void ExpectChestTreasureKey();
    // The key flies from the middle of the view into `keySlot`; the routine ends as it sets off, and its
    // arrival lights the slot (the key was paid before the flight).
    engine::Routine ShowCollectedChestTreasureKeyWithAnimation(engine::Transform* keySlot);
    void SetBestScoreWithAnimation(int scoreAdded, int bestScore, bool shouldPlayMultiplyEffect,
                                   std::function<void()> finishCallback);
    void SetGemWithAnimation(int gemAdded, int totalGem, bool shouldPlayMultiplyEffect,
                             std::function<void()> finishCallback);
    // The praise banner rises in, stays a moment and rises out.
    engine::Routine ShowPerfect(std::string text);
    void SetStageProgress(float progress, engine::Color cl);
    void ShowStageProgress(bool shouldShow);
    // `format` gets `multiply` as "{0}"; below `disableWhenSmallerThan` neither label shows.
    void SetMultiply(float multiply, bool isShowForGem, std::string format, float disableWhenSmallerThan);
    void Reset();

    // A new board: its skip is on offer again (it pays once a board), and a fresh hint offer.
    void NewBoardOffers();

    void HandleOnButton_ResetLevelClick();
    void HandleOnButton_HintClick();
    void HandleOnButton_SkipClick();
    void HandleOnButton_PauseClick();
    void HandleOnButton_ShopClick();
    void HandleOnButton_UndoClick();
    void HandleOnButton_AddTubeClick();

private:
    void KeyLanded();
    RewardedOffer hintOffer{RewardedOffer::Kind::Hint};
    RewardedOffer skipOffer{RewardedOffer::Kind::Skip};
    RewardedOffer undoOffer{RewardedOffer::Kind::Undo};
    RewardedOffer addTubeOffer{RewardedOffer::Kind::ExtraTube};
    int freeUndos = 0;
    // The keys held as last pushed, and those of them still flying in (not lit yet).
    int keysShown = 0;
    int keysInFlight = 0;
    bool undoVideoRunning = false;
    void FloatUp(engine::Text* target, int added, bool multiplied, float spreadX,
                 std::function<void()> arrive, std::function<void()> finishCallback);
};

}  // namespace Zest

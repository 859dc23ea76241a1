#include "screens/GameScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/LevelController.h"
#include "kit/ButtonSound.h"
#include "kit/SetShown.h"
#include "kit/SoundController.h"
#include "progress/PlayerProgress.h"
#include "screens/PauseScene.h"
#include "screens/RewardedVideoButton.h"

namespace Zest {

namespace {

// Out to 1.2 and back twice, then exactly 1 again.
void Pulse(engine::Transform* t) {
    engine::Tweens::DOScale(t, 1.2f, 0.1f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([t] {
        // The end scale is fixed at 1, so this suits only labels that rest at scale 1; SetMultiply
        // remembers the label's own scale instead.
        t->SetLocalScale({1, 1, 1});
    });
}

// A transform with no root canvas counts as not on an overlay, so the callers then work in camera
// units.
bool OnOverlay(const engine::Transform* t) {
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(t);
    return canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay;
}

// An overlay canvas's world is the screen in pixels with its origin at the bottom left corner; the display's
// world places and distances are meant as on a canvas seen through the game camera, whose origin is the
// middle of the view and whose units are the camera's.
engine::Vector3 MiddleOfView(const engine::Transform* t, float z) {
    // Off an overlay the middle of the view is the origin itself, so only the wanted depth is
    // filled in.
    if (!OnOverlay(t)) return {0, 0, z};
    const engine::Vector3 middle = engine::Canvas::RootCanvasOf(t)->transform()->position();
    return {middle.x, middle.y, z};
}

// Factor that turns a distance in camera units into the canvas's world units: at 100 pixels per
// unit, a spread of 0.5 becomes 50 pixels on an overlay and stays 0.5 elsewhere.
float WorldUnit(const engine::Transform* t) {
    if (!OnOverlay(t)) return 1;
    // The game camera is orthographic: the same at every depth.
    const engine::Camera* camera = engine::Camera::main();
    const float pixels = camera ? camera->projector().PixelsPerUnit(1) : 0;
    // With no main camera, or a projector that gives zero, distances pass through unscaled rather
    // than collapsing to nothing.
    return pixels > 0 ? pixels : 1;
}

}  // namespace

void GameScene::Awake() {
    const std::pair<engine::Handle<engine::Button>*, void (GameScene::*)()> bindings[] = {
        {&btnResetLevel, &GameScene::HandleOnButton_ResetLevelClick},
        {&btnHint, &GameScene::HandleOnButton_HintClick},
        {&btnSkip, &GameScene::HandleOnButton_SkipClick},
        {&btnPause, &GameScene::HandleOnButton_PauseClick},
        {&btnShop, &GameScene::HandleOnButton_ShopClick},
        {&btnUndo, &GameScene::HandleOnButton_UndoClick},
        {&btnAddTube, &GameScene::HandleOnButton_AddTubeClick},
    };
    for (auto [button, handler] : bindings)
        ButtonSound::Bind(button->get(), this, [this, handler = handler] { (this->*handler)(); });
    engine::Handle<GameScene> self(this);
    addTubeOffer = RewardedOffer(RewardedOffer::Kind::ExtraTube, [self] {
        if (!self) return;
        SoundController::Play("extra_tube");
        self->OnAddTubeRewarded.Invoke();
    });
    NewBoardOffers();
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
    SetShown(btnHint, false);
    if (btnSkip) btnSkip->interactable = true;
    if (chestTreasureKey) chestTreasureKey->SetActive(false);
    keysInFlight = 0;
    ShowChestTreasureKeys(0);
}

// Levels are counted from zero inside and from one on screen: currentLevel 4 shows "5" as the
// current level and "6" as the next.
void GameScene::SetLevel(int currentLevel) {
    if (txtCurrentLevel) txtCurrentLevel->text = std::to_string(currentLevel + 1);
    if (txtNextLevel) txtNextLevel->text = std::to_string(currentLevel + 2);
    SetLevelProgress(0, 0);
    if (txtLevelDesign2) txtLevelDesign2->text = "Level " + std::to_string(currentLevel + 1);
}

// The maximum changes at once and only the value glides: for step 3 of 8 the range becomes 8
// immediately, then the slider takes half a second to reach 3.
void GameScene::SetLevelProgress(int currentStep, int maxStep) {
    engine::Slider* slider = levelSlider.get();
    if (!slider) return;
    slider->maxValue = float(maxStep);
    engine::Tweens::DOValue(slider, float(currentStep), 0.5f);
}

void GameScene::SetGem(int gems) {
    if (txtGem) txtGem->text = std::to_string(gems);
}

void GameScene::SetBestScore(int bestScore) {
    if (txtBest) txtBest->text = std::to_string(bestScore);
}

void GameScene::ShowChestTreasureKeys(int numberOfKeys) {
    keysShown = numberOfKeys;
    const int lit = numberOfKeys - keysInFlight;
    for (std::size_t i = 0; i < chestTreasureKeys.size(); ++i)
        if (chestTreasureKeys[i]) chestTreasureKeys[i]->SetActive(int(i) < lit);
}

void GameScene::ExpectChestTreasureKey() {
    ++keysInFlight;
}

void GameScene::KeyLanded() {
    if (keysInFlight > 0) --keysInFlight;
    ShowChestTreasureKeys(keysShown);
}

void GameScene::ShowButtonResetLevel(bool isShow) {
    SetShown(btnResetLevel, isShow);
}
void GameScene::ShowButtonSkip(bool isShow) {
    SetShown(btnSkip, isShow);
}
void GameScene::ShowButtonShop(bool isShow) {
    SetShown(btnShop, isShow);
}
void GameScene::ShowButtonPause(bool isShow) {
    SetShown(btnPause, isShow);
}

void GameScene::ShowButtonHint(bool isShow) {
    SetShown(btnHint, isShow);
}

void GameScene::ShowButtonUndo(bool isShow) {
    SetShown(btnUndo, isShow);
}

void GameScene::SetUndoInteractable(bool interactable) {
    // While its video runs the button stays off, as every video button does.
    if (undoVideoRunning) interactable = false;
    // Assigned only when it differs, so this can be called repeatedly with the same value without
    // touching the button.
    if (btnUndo && btnUndo->interactable != interactable) btnUndo->interactable = interactable;
}

void GameScene::SetFreeUndos(int count) {
    // A negative count is stored as 0, so exactly one of the two badges below is asked to show.
    // HandleOnButton_UndoClick reads the same number to choose between a free undo and a video.
    freeUndos = std::max(count, 0);
    if (txtUndoCount) txtUndoCount->text = std::to_string(freeUndos);
    SetShown(undoCountBadge, freeUndos > 0);
    SetShown(undoVideoBadge, freeUndos == 0);
}

void GameScene::ShowButtonAddTube(bool isShow) {
    SetShown(btnAddTube, isShow);
}

void GameScene::PlayWinParticle() {
    if (winParticle) winParticle->Play();
}

// Reads the slots' active state rather than a key count, so ShowChestTreasureKeys must have run
// with the current number first. With slots 0 and 1 lit it returns slot 2; unset handles are
// passed over.
engine::Transform* GameScene::GetNextChestTreasureKey() const {
    for (const auto& slot : chestTreasureKeys)
        if (slot && !slot->activeSelf()) return slot->transform();
    return nullptr;
}

// Sends a "+added" text from the pool to the target in 0.7 seconds. On landing the copy goes back
// to the pool, arrive writes the final value, the target pulses and finishCallback runs last, so
// the caller continues with the new value already on display.
void GameScene::FloatUp(engine::Text* target, int added, bool multiplied, float spreadX,
                        std::function<void()> arrive, std::function<void()> finishCallback) {
    engine::GameObject* normal = txtFloatingNormal.get();
    // The multiplied look is used only when its template exists; otherwise the normal one stands
    // in.
    engine::GameObject* chosen = multiplied && txtFloatingMultiply ? txtFloatingMultiply.get() : normal;
    if (!target || !chosen || !normal) {
        // Without the scene's templates the value still lands and the caller still goes on.
        arrive();
        if (finishCallback) finishCallback();
        return;
    }
    engine::Transform* parent = target->transform()->parent();
    engine::GameObject* gain =
        engine::ObjectPool::Shared().Get(chosen, parent, {0, 0, 0}, normal->transform()->localRotation());
    engine::Transform* t = gain->transform();
    if (auto* text = gain->GetComponent<engine::Text>()) text->text = "+" + std::to_string(added);
    // A pooled copy may still have the 0.8 scale its last flight ended on, so the template's scale
    // is restored before shrinking starts.
    t->SetLocalScale(normal->transform()->localScale());
    engine::Tweens::DOScale(t, 0.8f, 0.7f);
    t->SetSiblingIndex(target->transform()->GetSiblingIndex() - 1);
    // The sideways offset is random within the spread on either side; a spread of 0 flies straight
    // at the target.
    const float offset = spreadX > 0 ? engine::Random::Range(-spreadX, spreadX) * WorldUnit(t) : 0.0f;
    const engine::Vector3 to = target->transform()->position() + engine::Vector3{offset, 0, 0};
    // The flight outlasts this call, so the callback holds handles and tests them instead of
    // keeping raw pointers.
    engine::Handle<engine::GameObject> gainHandle(gain);
    engine::Handle<engine::Text> targetHandle(target);
    engine::Tweens::DOMove(t, to, 0.7f).OnComplete([gainHandle, targetHandle, arrive, finishCallback] {
        if (gainHandle) engine::ObjectPool::Shared().Release(gainHandle.get());
        arrive();
        if (targetHandle) Pulse(targetHandle->transform());
        if (finishCallback) finishCallback();
    });
}

// scoreAdded only feeds the flying text; the label is set to bestScore as given, so the caller
// passes the finished total and not a sum to be worked out here.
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

// Works like the best-score version but with no sideways spread, and totalGem is likewise the
// finished total.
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

engine::Routine GameScene::ShowPerfect(std::string text) {
    engine::Handle<engine::Text> banner = txtPerfect;
    if (!banner) co_return;
    engine::RectTransform* rt = banner->rectTransform();
    banner->text = std::move(text);
    const engine::Vector2 home = rt->anchoredPosition();
    // A banner still on its way out must not pull this one off its path.
    engine::Tweens::Kill(rt);
    engine::Tweens::Kill(banner.get());
    banner->gameObject()->SetActive(true);
    // Starts PERFECT_MOVE below home and later leaves the same distance above it: with home at 200
    // the banner rises from 100 and goes out towards 300.
    rt->SetAnchoredPosition({home.x, home.y - PERFECT_MOVE});
    engine::Tweens::DOAnchorPosY(rt, home.y, 1);
    banner->color.a = 0;
    engine::Tweens::DOFade(banner.get(), 1, 0.3f);
    // Slightly longer than the one-second rise, so the banner rests about 0.1 seconds before it
    // leaves.
    co_await engine::WaitForSeconds(1.1f);
    // The rect transform is a raw pointer, so the banner's handle must be tested after each wait
    // before it is used again.
    if (!banner) co_return;
    engine::Tweens::DOFade(banner.get(), 0, 0.3f);
    engine::Tweens::DOAnchorPosY(rt, home.y + PERFECT_MOVE, 0.5f);
    co_await engine::WaitForSeconds(0.5f);
    if (!banner) co_return;
    // The rise out may have a frame to go; it must not move the banner after it is back.
    engine::Tweens::Kill(rt);
    engine::Tweens::Kill(banner.get());
    rt->SetAnchoredPosition(home);
    banner->gameObject()->SetActive(false);
}

// The bar glides to its new fill and colour while the percentage text changes at once.
void GameScene::SetStageProgress(float progress, engine::Color cl) {
    if (engine::Image* bar = imgStageProgress.get()) {
        engine::Tweens::DOFillAmount(bar, progress, 0.3f);
        engine::Tweens::DOColor(bar, cl, 0.2f);
    }
    // Clamped before the cast, which would be undefined for values out of range (and for NaN).
    const float hundredths = std::isnan(progress) ? 0.0f : std::clamp(progress * 100.0f, 0.0f, 100.0f);
    // Cut rather than rounded, so 0.999 reads "99%" and "100%" waits for a full bar.
    if (textStagePercent) textStagePercent->text = engine::Format("{0}%", int(std::trunc(hundredths)));
}

void GameScene::ShowStageProgress(bool shouldShow) {
    if (stageProgressRoof) stageProgressRoof->SetActive(shouldShow);
}

void GameScene::SetMultiply(float multiply, bool isShowForGem, std::string format,
                            float disableWhenSmallerThan) {
    engine::Text* chosen = isShowForGem ? txtMultiplyGem.get() : txtMultiplyBestScore.get();
    if (txtMultiplyBestScore) txtMultiplyBestScore->gameObject()->SetActive(!isShowForGem);
    if (txtMultiplyGem) txtMultiplyGem->gameObject()->SetActive(isShowForGem);
    if (!chosen) return;
    // Overrides the activation just above for the chosen label. A value equal to the threshold
    // still shows: with a threshold of 2, 2 is shown and 1.5 is hidden.
    chosen->gameObject()->SetActive(multiply >= disableWhenSmallerThan);
    chosen->text = engine::Format(format, multiply);
    engine::Transform* t = chosen->transform();
    // A pulse still running ends first, so the scale remembered is the label's own.
    engine::Tweens::Kill(t, true);
    const engine::Vector3 scale = t->localScale();
    engine::Tweens::DOScale(t, 1.3f, 0.2f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([t, scale] {
        t->SetLocalScale(scale);
    });
}

engine::Routine GameScene::ShowCollectedChestTreasureKeyWithAnimation(engine::Transform* keySlot) {
    engine::Handle<engine::Transform> slot(keySlot);
    engine::Handle<engine::GameObject> key = chestTreasureKey;
    SoundController::Play("treasure_found");
    if (!key || !slot) {
        KeyLanded();
        co_return;
    }
    engine::Transform* t = key->transform();
    t->SetPosition(MiddleOfView(t, t->position().z));
    t->SetLocalScale({0, 0, 0});
    key->SetActive(true);
    co_await engine::WaitForEndOfFrame();
    if (!key) co_return;
    engine::Tweens::DOScale(t, 1, 0.5f);
    engine::Tweens::DORotate(t, {0, 0, -360}, 0.5f, engine::RotateMode::FastBeyond360);
    co_await engine::WaitForSeconds(0.8f);
    if (!key) co_return;
    engine::Tweens::DOScale(t, KEY_SLOT_SCALE, 0.8f);
    const engine::Vector3 to = slot ? slot->position() : t->position();
    engine::Handle<GameScene> self(this);
    engine::Tweens::DOMove(t, to, 0.8f).OnComplete([key, self] {
        if (key) key->SetActive(false);
        if (self) self->KeyLanded();
    });
}

void GameScene::HandleOnButton_ResetLevelClick() {
    OnResetLevelClicked.Invoke();
}

void GameScene::NewBoardOffers() {
    engine::Handle<GameScene> self(this);
    hintOffer = RewardedOffer(RewardedOffer::Kind::Hint, [self] {
        if (!self) return;
        if (auto* level = self->levelController.get()) level->ShowHint();
    });
    skipOffer = RewardedOffer(RewardedOffer::Kind::Skip, [self] {
        if (self) self->OnSkipRewarded.Invoke();
    });
    if (btnHint) btnHint->interactable = true;
    if (btnSkip) btnSkip->interactable = true;
}

void GameScene::HandleOnButton_HintClick() {
    const bool asked = RewardedVideoButton::Request(btnHint, hintOffer, "RewardedVideo_Hint_Click", nullptr);
    // With no video ready the hint is not used up: the button stays for another try.
    if (!asked) return;
    // One hint a board: the button stays hidden until the next one.
    if (auto* level = levelController.get()) level->HintTaken = true;
    SetShown(btnHint, false);
}

void GameScene::HandleOnButton_SkipClick() {
    RewardedVideoButton::Request(btnSkip, skipOffer, "RewardedVideo_Skip_Click", nullptr);
}

void GameScene::HandleOnButton_UndoClick() {
    // A press while nothing can be taken back (a ball still landing) neither uses an undo nor asks a video.
    if (auto* level = levelController.get(); level && !level->CanUndo()) return;
    if (freeUndos > 0) {
        OnUndoClicked.Invoke();
        return;
    }
    engine::Handle<GameScene> self(this);
    // Told after the button follows the offer: the flow then takes the move back and sets the button by
    // what is left to take back.
    undoVideoRunning =
        RewardedVideoButton::Request(btnUndo, undoOffer, "RewardedVideo_Undo_Click", [self](bool paid) {
            if (!self) return;
            self->undoVideoRunning = false;
            if (paid) self->OnUndoRewarded.Invoke();
        });
}

void GameScene::HandleOnButton_AddTubeClick() {
    if (auto* level = levelController.get(); level && !level->CanAddExtraTube()) return;
    RewardedVideoButton::Request(btnAddTube, addTubeOffer, "RewardedVideo_AddTube_Click", nullptr);
}

void GameScene::HandleOnButton_PauseClick() {
    if (PauseScene* pause = PauseScene::SharedInstance()) pause->Show();
}

void GameScene::HandleOnButton_ShopClick() {
    OnShopClicked.Invoke();
}

}  // namespace Zest

#include "game/LevelController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/DragGesture.h"
#include "engine/input/TouchGestures.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Resources.h"
#include "game/BallController.h"
#include "game/BoxController.h"
#include "game/CameraController.h"
#include "game/GameCanvas.h"
#include "progress/PlayerProgress.h"
#include "rules/GameRules.h"
#include "zest/ZestABTest.h"

namespace Zest {

using engine::WaitForSeconds;

void LevelController::Awake() {
    views.SetHome(transform());
    views.UseSkin(StartSkin());
    auto& gestures = engine::TouchGestures::Get();
    gestures.OnDragStart.Subscribe(this, [this](const engine::DragGesture&) { ClearHint(); });
    gestures.OnTap.Subscribe(this, [this](const engine::DragGesture& g) { HandleOn_Tap(g); });
}

void LevelController::OnDestroy() {
    views.Clear();
}

int LevelController::StartSkin() {
    // The board is made before the shop's catalogue, so the skin folders that ship decide.
    const int stored = PlayerProgress::StoredSkinIndex();
    if (stored <= 0) return 0;
    return engine::Resources::LoadAllPaths(GetBallsFolder(stored)).empty() ? 0 : stored;
}

void LevelController::ChangeBalls(int collectionId) {
    ReleaseBoard();
    views.UseSkin(collectionId);
    views.KeepCurrentSkin(boxTemplates);
    LoadLevel(PlayerProgress::Level());
}

void LevelController::LoadLevel(int levelId) {
    PlayBoard(source.Load(levelId, ZestABTest::Difficulty()));
}

void LevelController::PlayBoard(Data data) {
    // The old board's objects stay live for the new one to take.
    ReleaseBoard();
    levelData = std::move(data);
    try {
        Build(*levelData);
    } catch (...) {
        views.Settle();
        throw;
    }
    // What the new board did not take of the old one waits out of sight.
    views.Settle();
    OnBoardChanged.Invoke();
}

void LevelController::Build(const Data& data) {
    // The model first: what each box holds, a ball without a template left out. Then a view of each box
    // (where a ball without a template leaves its slot empty).
    for (const std::vector<int>& ids : data.Boxes) board.AddBox(int(ids.size()), views.WithTemplates(ids));
    for (int i = 0; i < data.EmptyBoxes; ++i) board.AddBox(int(data.Boxes.front().size()));
    for (int i = 0; i < board.BoxCount(); ++i)
        AddBoxView(i, std::size_t(i) < data.Boxes.size() ? data.Boxes[std::size_t(i)] : std::vector<int>{});
}

void LevelController::Reset() {
    ReleaseBoard();
    views.Settle();
}

void LevelController::Prewarm(int levelId) {
    if (boxTemplates.empty() || !boxTemplates.front()) return;
    // Quietly: the load says what is wrong with a file, once.
    const std::optional<Data> data = LevelSource::Peek(levelId, ZestABTest::Difficulty());
    if (data && !data->Boxes.empty()) views.Prewarm(*data, *boxTemplates.front());
}

void LevelController::ReleaseBoard() {
    ClearHint();
    HintTaken = false;
    moves.Forget();
    won = false;
    extraTubeAdded = false;
    levelData.reset();
    board = Board();
    views.Release(boxTemplates.empty() ? nullptr : boxTemplates.front().get());
}

BallController* LevelController::TakeBall(const BallController* original) {
    BallController* ball = views.TakeBall(*original);
    if (ball) Listen(ball);
    return ball;
}

void LevelController::Listen(BallController* ball) {
    ball->OnPicked.Subscribe(this, [this](BallController*) { BallPicked(); });
    ball->OnDragStarted.Subscribe(this, [this](BallController* b) { moves.BeginDrag(b); });
    ball->OnDragged.Subscribe(this,
                              [this](BallController* b, engine::Vector2 at, const engine::Camera* camera) {
                                  b->SetHittingBox(camera ? DropTargetAt(b, at, *camera) : nullptr);
                              });
    ball->OnDragEnded.Subscribe(this, [this](BallController* b, engine::Vector2 at,
                                             const engine::Camera* camera) { ReleaseBall(b, at, camera); });
    ball->OnLanded.Subscribe(this, [this](BallController*) { BallLanded(); });
}

void LevelController::InitBox(int capacity, const std::vector<int>& ballIds) {
    AddBoxView(board.AddBox(capacity, views.WithTemplates(ballIds)), ballIds);
}

void LevelController::AddBoxView(int index, const std::vector<int>& ballIds) {
    BoxController* box = views.TakeBox(*boxTemplates.at(0), gridParent->transform());
    engine::Handle<LevelController> self(this);
    box->ballTemplates = BallTemplates();
    box->takeBall = [self](const BallController& original) {
        return self ? self->TakeBall(&original) : engine::Instantiate(&original);
    };
    box->inPlay = [self] { return self && self->State() == GameState::PLAY; };
    box->Init(board.Capacity(index), ballIds);
    // A box that starts solved gives nothing away, like one solved by a move.
    if (board.IsSolved(index)) box->DisableColliderAllBalls();
    views.Add(box);
}

void LevelController::BallPicked() {
    // The hint's move is what the player is about to make, or not: either way it has been seen.
    ClearHint();
    OnBallPicked.Invoke();
}

void LevelController::BallLanded() {
    if (!views.AnyBallLanding()) OnBoardSettled.Invoke();
}

bool LevelController::MoveBall(int fromBox, int toBox) {
    BallController* ball = moves.Move(board, views, fromBox, toBox);
    if (ball) CheckBoard(ball);
    return ball != nullptr;
}

int LevelController::BoxAtScreenPoint(engine::Vector2 screen, const engine::Camera& camera) const {
    return views.BoxAtScreenPoint(screen, camera);
}

int LevelController::ColumnAtScreenPoint(engine::Vector2 screen, const engine::Camera& camera) const {
    return views.ColumnAtScreenPoint(screen, camera);
}

BoxController* LevelController::DropTargetAt(const BallController* ball, engine::Vector2 screen,
                                             const engine::Camera& camera) const {
    if (State() != GameState::PLAY || !ball) return nullptr;
    return moves.DropTargetAt(views, *ball, screen, camera);
}

void LevelController::ReleaseBall(BallController* ball, engine::Vector2 screen,
                                  const engine::Camera* camera) {
    Drop(ball, camera ? ColumnAtScreenPoint(screen, *camera) : -1, false);
}

void LevelController::HandleOn_Tap(const engine::DragGesture& gesture) {
    if (const engine::Camera* camera = gesture.camera())
        TapBox(BoxAtScreenPoint(gesture.position(), *camera));
    else
        TapBox(-1);
}

void LevelController::TapBox(int index) {
    if (BallController* held = moves.Lifted()) {
        // A finger is carrying it; its release decides.
        if (!held->IsDragged()) Drop(held, index, true);
        return;
    }
    // Nothing lifted: only a box with a ball to give, while the board is being played.
    if (State() == GameState::READY || State() == GameState::PLAY) moves.LiftTop(board, views, index);
}

void LevelController::Drop(BallController* ball, int to, bool gently) {
    moves.Drop(board, views, ball, to, gently, State() == GameState::PLAY);
    CheckBoard(ball);
}

bool LevelController::CanUndo() const {
    return !won && moves.CanUndo(board, views);
}

bool LevelController::Undo() {
    if (won || !moves.Undo(board, views)) return false;
    ClearHint();
    OnUndo.Invoke();
    OnBoardChanged.Invoke();
    return true;
}

bool LevelController::CanAddExtraTube() const {
    return !extraTubeAdded && !won && board.BoxCount() > 0 && !board.IsWon() && board.BoxCount() < MaxBoxes &&
           views.Shows(board) && !boxTemplates.empty();
}

bool LevelController::AddExtraTube() {
    if (!CanAddExtraTube()) return false;
    // The level's capacity is its first list's, as for the level's own empty boxes.
    const int capacity =
        levelData && !levelData->Boxes.empty() ? int(levelData->Boxes.front().size()) : board.Capacity(0);
    InitBox(capacity, {});
    extraTubeAdded = true;
    ClearHint();
    OnBoardChanged.Invoke();
    return true;
}

void LevelController::CheckBoard(BallController* releasedBall) {
    if (!CheckWin() || !releasedBall || won) return;
    won = true;
    engine::Handle<LevelController> self(this);
    releasedBall->StartRoutine(WinLevel([self] {
        if (self) self->OnLevelWon.Invoke();
    }));
}

bool LevelController::CheckWin() {
    bool win = true;
    for (const auto& handle : std::vector<engine::Handle<BoxController>>(Boxes())) {
        BoxController* box = handle.get();
        if (!box) continue;
        if (box->IsSolved())
            StartRoutine(ClearBoxAnimation(box));
        else
            win = win && box->IsEmpty();
    }
    OnBoardChanged.Invoke();
    return win;
}

engine::Routine LevelController::ClearBoxAnimation(BoxController* box) {
    engine::Handle<BoxController> target(box);
    co_await WaitForSeconds(0.3f);
    // An undo in the meantime may have taken the box's last ball out again.
    if (target && target->IsSolved()) target->PlayFullAnimation();
}

bool LevelController::ShouldShowChestTreasure() {
    return GameRules::ShouldOfferChestKey();
}

engine::Routine LevelController::WinLevel(std::function<void()> finishCallback) {
    engine::Handle<LevelController> self(this);
    LevelStars = GameRules::DrawWinStars();
    // No display in the scene: no slot, so no key is offered.
    engine::Handle<engine::Transform> keySlot(NextChestTreasureKey ? NextChestTreasureKey() : nullptr);
    if (keySlot && ShouldShowChestTreasure()) {
        co_await WaitForSeconds(0.5f);
        if (self && keySlot && self->ShowCollectedChestTreasureKey)
            co_await self->ShowCollectedChestTreasureKey(keySlot.get());
        co_await WaitForSeconds(1);
    } else {
        co_await WaitForSeconds(1);
    }
    if (!self) co_return;
    // The display plays the scene's win burst; a board without the display plays it itself.
    const bool shown = self->PlayWinParticle && self->PlayWinParticle();
    if (!shown && self->winParticle) self->winParticle->Play();
    co_await WaitForSeconds(2);
    if (finishCallback) finishCallback();
}

bool LevelController::CanHint() {
    return !HintTaken && NextMove().has_value();
}

void LevelController::ShowHint() {
    hint.Clear();
    if (HintAllowed) {
        if (!HintAllowed()) return;
    } else if (State() != GameState::READY && State() != GameState::PLAY) {
        return;
    }
    hint.Show(board, views, HintArrowArt);
}

engine::Routine LevelController::SetZoom() {
    engine::Handle<LevelController> self(this);
    gridParent->SetEnabled(true);
    co_await WaitForSeconds(0.5f);
    if (!self) co_return;
    std::vector<BoxController*> live;
    for (const auto& handle : self->Boxes())
        if (BoxController* box = handle.get()) live.push_back(box);
    // An empty board has nothing to fit.
    if (!live.empty()) {
        float leftEdge = live.front()->transform()->position().x, rightEdge = leftEdge;
        for (BoxController* box : live) {
            leftEdge = std::min(leftEdge, box->transform()->position().x);
            rightEdge = std::max(rightEdge, box->transform()->position().x);
        }
        CameraController::SharedInstance->SetZoomForOrthographicCamera(leftEdge, rightEdge, int(live.size()));
        GameCanvas::SharedInstance()->SetupGrid(int(live.size()));
    }
    co_await WaitForSeconds(0.5f);
    if (self) self->gridParent->SetEnabled(false);
}

}  // namespace Zest

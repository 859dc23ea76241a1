#include "game/LevelController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/DragGesture.h"
#include "engine/input/TouchGestures.h"
#include "engine/physics/Collider.h"
#include "game/BallController.h"
#include "game/BoardFit.h"
#include "game/BoardWin.h"
#include "game/BoxController.h"
#include "rules/GameRules.h"

namespace Zest {

void LevelController::Awake() {
    views.SetHome(transform());
    views.UseSkin(BoardViews::StartSkin());
    auto& gestures = engine::TouchGestures::Get();
    gestures.OnDragStart.Subscribe(this, [this](const engine::DragGesture&) { ClearHint(); });
    gestures.OnTap.Subscribe(this, [this](const engine::DragGesture& g) { HandleOn_Tap(g); });
}

void LevelController::OnDestroy() {
    views.Clear();
}

void LevelController::ChangeBalls(int collectionId, Data data) {
    ReleaseBoard();
    views.UseSkin(collectionId);
    views.KeepCurrentSkin(boxTemplates);
    PlayBoard(std::move(data));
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

void LevelController::Prewarm(const Data& data) {
    if (boxTemplates.empty() || !boxTemplates.front() || data.Boxes.empty()) return;
    // Heard from now on, as a kept ball is: the board's first load subscribes nothing.
    for (BallController* ball : views.Prewarm(data, *boxTemplates.front())) Listen(ball);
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
    // A ball kept from an earlier board of this controller is heard already.
    if (ball && !ball->OnDragEnded.HasSubscribers()) Listen(ball);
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
    const bool win = BoardWin::Check(*this, views);
    OnBoardChanged.Invoke();
    return win;
}

engine::Routine LevelController::ClearBoxAnimation(BoxController* box) {
    return BoardWin::ClearBoxAnimation(box);
}

bool LevelController::ShouldShowChestTreasure() {
    return GameRules::ShouldOfferChestKey();
}

engine::Routine LevelController::WinLevel(std::function<void()> finishCallback) {
    LevelStars = GameRules::DrawWinStars();
    // No display in the scene: no slot, so no key is offered.
    BoardWin::Show show{NextChestTreasureKey ? NextChestTreasureKey() : nullptr,
                        ShowCollectedChestTreasureKey, PlayWinParticle, winParticle};
    if (show.keySlot && !ShouldShowChestTreasure()) show.keySlot = nullptr;
    engine::Handle<LevelController> self(this);
    return BoardWin::Celebrate(
        std::move(show), [self] { return bool(self); }, std::move(finishCallback));
}

void LevelController::ShowHint() {
    hint.Clear();
    const bool allowed =
        HintAllowed ? HintAllowed() : State() == GameState::READY || State() == GameState::PLAY;
    if (allowed) hint.Show(board, views, HintArrowArt);
}

engine::Routine LevelController::SetZoom() {
    engine::Handle<LevelController> self(this);
    return BoardFit::Run(gridParent, [self] {
        std::vector<BoxController*> live;
        if (self)
            for (const auto& handle : self->Boxes())
                if (BoxController* box = handle.get()) live.push_back(box);
        return live;
    });
}

}  // namespace Zest

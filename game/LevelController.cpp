#include "game/LevelController.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <numbers>

#include "base/ZestLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/DragGesture.h"
#include "engine/input/TouchGestures.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/BallController.h"
#include "game/BallTemplateLibrary.h"
#include "game/BoxController.h"
#include "game/CameraController.h"
#include "game/DropColumns.h"
#include "game/GameCanvas.h"
#include "game/GameState.h"
#include "progress/PlayerProgress.h"
#include "puzzle/LevelReader.h"
#include "rules/GameRules.h"
#include "zest/ZestABTest.h"

namespace Zest {

using engine::WaitForSeconds;

void LevelController::Awake() {
    pool.SetHome(transform());
    SetBallTemplates(StartSkin());
    auto& gestures = engine::TouchGestures::Get();
    gestures.OnDragStart.Subscribe(this, [this](const engine::DragGesture&) { ClearHint(); });
    gestures.OnTap.Subscribe(this, [this](const engine::DragGesture& g) { HandleOn_Tap(g); });
}

void LevelController::OnDestroy() {
    pool.Clear();
}

int LevelController::StartSkin() {
    // The board is made before the shop's catalogue, so the skin folders that ship decide.
    const int stored = PlayerProgress::StoredSkinIndex();
    if (stored <= 0) return 0;
    return engine::Resources::LoadAllPaths(GetBallsFolder(stored)).empty() ? 0 : stored;
}

std::string LevelController::GetBallsFolder(int collectionId) {
    return "Balls/" + std::to_string(collectionId);
}

void LevelController::SetBallTemplates(int collectionId) {
    ballTemplates.clear();
    for (BallController* ball : BallTemplateLibrary::LoadAll(GetBallsFolder(collectionId)))
        ballTemplates.emplace_back(ball);
    if (collectionId == 0) return;
    // A skin with fewer balls than a level uses borrows the rest from skin 0, so no ball is left out
    // and every board can still be won.
    const std::vector<BallController*> first = BallTemplateLibrary::LoadAll(GetBallsFolder(0));
    if (first.size() <= ballTemplates.size()) return;
    ZestLog::LogW(TAG, "Skin " + std::to_string(collectionId) + " has " +
                           std::to_string(ballTemplates.size()) +
                           " ball templates; the others come from skin 0.");
    for (std::size_t i = ballTemplates.size(); i < first.size(); ++i) ballTemplates.emplace_back(first[i]);
}

void LevelController::ChangeBalls(int collectionId) {
    // The balls go back under the templates they were made from; those of the skin left are dropped.
    ReleaseBoard();
    SetBallTemplates(collectionId);
    std::vector<const engine::GameObject*> kept;
    for (const auto& original : ballTemplates)
        if (original) kept.push_back(original->gameObject());
    for (const auto& original : boxTemplates)
        if (original) kept.push_back(original->gameObject());
    pool.KeepOnly(kept);
    LoadLevel(PlayerProgress::Level());
}

BallController* LevelController::GetBallTemplate(int ballId) {
    return FindBallTemplate(ballTemplates, ballId);
}

BallController* LevelController::FindBallTemplate(
    const std::vector<engine::Handle<BallController>>& templates, int ballId) {
    // A negative id in a level file must not index the list.
    if (ballId >= 0 && ballId < int(templates.size()))
        if (BallController* ball = templates[std::size_t(ballId)].get()) return ball;
    ZestLog::LogE(TAG, "Ball ID: " + std::to_string(ballId) + " is not available");
    return nullptr;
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
        pool.Settle();
        throw;
    }
    // What the new board did not take of the old one waits out of sight.
    pool.Settle();
    OnBoardChanged.Invoke();
}

void LevelController::Build(const Data& data) {
    // The model first: what each box holds, a ball without a template left out. Then the views, each
    // from its box's list (where a ball without a template leaves its slot empty).
    for (const std::vector<int>& ids : data.Boxes) board.AddBox(int(ids.size()), WithTemplates(ids));
    for (int i = 0; i < data.EmptyBoxes; ++i) board.AddBox(int(data.Boxes.front().size()));
    for (int i = 0; i < board.BoxCount(); ++i)
        AddBoxView(i, std::size_t(i) < data.Boxes.size() ? data.Boxes[std::size_t(i)] : std::vector<int>{});
}

void LevelController::Reset() {
    ReleaseBoard();
    pool.Settle();
}

void LevelController::Prewarm(int levelId) {
    if (boxTemplates.empty() || !boxTemplates.front()) return;
    // Quietly: the load says what is wrong with a file, once.
    const std::optional<Data> data = LevelSource::Peek(levelId, ZestABTest::Difficulty());
    if (!data || data->Boxes.empty()) return;
    auto make = [this](const engine::GameObject* original, int count) {
        if (pool.Kept(original) == 0) pool.Prepare(original, count);
    };
    make(boxTemplates.front()->gameObject(), int(data->Boxes.size()) + data->EmptyBoxes + 1);
    std::map<int, int> balls;
    for (const std::vector<int>& ids : data->Boxes)
        for (int id : ids) ++balls[id];
    for (const auto& [id, count] : balls)
        if (const BallController* original = GetBallTemplate(id)) make(original->gameObject(), count);
}

void LevelController::ReleaseBoard() {
    ClearHint();
    HintTaken = false;
    liftedBall = nullptr;
    won = false;
    extraTubeAdded = false;
    levelData.reset();
    board = Board();
    const BoxController* boxOriginal = boxTemplates.empty() ? nullptr : boxTemplates.front().get();
    for (auto& handle : boxes) {
        BoxController* box = handle.get();
        if (!box) continue;
        for (BallController* ball : box->GetBalls()) {
            const int id = ball->BallId();
            // The template it was made from: the box's list is the one it was filled from.
            const BallController* original = id >= 0 && id < int(box->ballTemplates.size())
                                                 ? box->ballTemplates[std::size_t(id)].get()
                                                 : nullptr;
            ball->Recycle();
            if (original) {
                pool.Give(ball->gameObject(), original->gameObject());
            } else {
                // Gone from the board at once, like the others.
                ball->gameObject()->SetActive(false);
                ball->transform()->SetParent(nullptr, false);
                engine::Destroy(ball->gameObject());
            }
        }
        // Empty now, its balls gone to the pool: the box's own clearing drops its per-board flags and
        // whatever else it still held.
        box->Reset();
        box->Recycle();
        if (boxOriginal) {
            pool.Give(box->gameObject(), boxOriginal->gameObject());
        } else {
            box->gameObject()->SetActive(false);
            engine::Destroy(box->gameObject());
        }
    }
    boxes.clear();
}

BallController* LevelController::TakeBall(const BallController* original) {
    bool reused = false;
    engine::GameObject* copy = pool.Take(original->gameObject(), nullptr, reused);
    BallController* ball = copy->GetComponent<BallController>();
    if (reused && ball) ball->ResetFrom(*original);
    return ball;
}

std::vector<int> LevelController::WithTemplates(const std::vector<int>& ballIds) const {
    std::vector<int> kept;
    // Quietly: the box says which ball it has no template for as it makes its balls.
    for (int id : ballIds)
        if (id >= 0 && id < int(ballTemplates.size()) && ballTemplates[std::size_t(id)]) kept.push_back(id);
    return kept;
}

void LevelController::InitBox(int capacity, const std::vector<int>& ballIds) {
    AddBoxView(board.AddBox(capacity, WithTemplates(ballIds)), ballIds);
}

void LevelController::AddBoxView(int index, const std::vector<int>& ballIds) {
    BoxController& original = *boxTemplates.at(0);
    bool reused = false;
    engine::GameObject* copy = pool.Take(original.gameObject(), gridParent->transform(), reused);
    // As a new copy is placed: at the world's origin, upright, then at the template's local position.
    copy->transform()->SetPosition(engine::Vector3::zero());
    copy->transform()->SetRotation(engine::Quaternion::identity());
    copy->transform()->SetLocalPosition(original.transform()->localPosition());
    BoxController* box = copy->GetComponent<BoxController>();
    if (reused) box->ResetFrom(original);
    box->ballTemplates = ballTemplates;
    box->levelController = this;
    box->Init(board.Capacity(index), ballIds);
    // A box that starts solved gives nothing away, like one solved by a move.
    if (board.IsSolved(index)) box->DisableColliderAllBalls();
    boxes.emplace_back(box);
}

int LevelController::IndexOf(const BoxController* box) const {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (box && boxes[i].get() == box) return int(i);
    return -1;
}

void LevelController::NotifyBallPicked() {
    // The hint's move is what the player is about to make, or not: either way it has been seen.
    ClearHint();
    OnBallPicked.Invoke();
}

void LevelController::NotifyBallLanded() {
    if (!AnyBallLanding()) OnBoardSettled.Invoke();
}

bool LevelController::MoveBall(int fromBox, int toBox) {
    if (!board.CanMove(fromBox, toBox) || !ViewsMatchModel()) return false;
    BoxController* from = boxes[std::size_t(fromBox)].get();
    BoxController* to = boxes[std::size_t(toBox)].get();
    if (!from || !to) return false;
    const std::vector<BallController*> balls = from->GetBalls();
    if (balls.empty()) return false;
    BallController* ball = balls.back();
    // One ball over the board at a time: another one lifted goes home before this one moves.
    if (BallController* held = liftedBall.get(); held && held != ball) held->PutBack(false);
    liftedBall = nullptr;
    board.Move(fromBox, toBox);
    ball->EndLift();
    to->AddBall(ball);
    // The source box's next ball becomes touchable; then the ball belongs to its new box.
    from->EnableColliderForTopBall();
    ball->Init(ball->BallId(), to);
    CheckBoard(ball);
    return true;
}

int LevelController::BoxAtScreenPoint(engine::Vector2 screen, const engine::Camera& camera) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const BoxController* box = boxes[i].get();
        if (!box) continue;
        const engine::Rect footprint = box->ScreenFootprint(camera);
        if (!footprint.Contains(screen)) continue;
        // The widened footprints of neighbours may touch: the nearer middle wins.
        const float distance = std::abs(screen.x - footprint.center().x);
        if (distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

int LevelController::ColumnAtScreenPoint(engine::Vector2 screen, const engine::Camera& camera) const {
    std::vector<DropColumns::Tube> tubes;
    std::vector<int> indexes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (const BoxController* box = boxes[i].get()) {
            tubes.push_back({box->ScreenFootprint(camera), box->transform()->position().z});
            indexes.push_back(int(i));
        }
    const int at = DropColumns::At(tubes, screen);
    return at < 0 ? -1 : indexes[std::size_t(at)];
}

BoxController* LevelController::DropTargetAt(const BallController* ball, engine::Vector2 screen,
                                             const engine::Camera& camera) const {
    if (CurrentGameState::Value != GameState::PLAY) return nullptr;
    const int index = ColumnAtScreenPoint(screen, camera);
    if (index < 0) return nullptr;
    BoxController* box = boxes[std::size_t(index)].get();
    if (!box || box == ball->BelongToBox() || !box->CanAddMoreBall()) return nullptr;
    return box;
}

BallController* LevelController::LiftedBall() const {
    return liftedBall.get();
}

void LevelController::BeginDrag(BallController* ball) {
    if (BallController* held = liftedBall.get(); held && held != ball) held->PutBack(false);
    liftedBall = ball;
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
    if (BallController* held = liftedBall.get()) {
        // A finger is carrying it; its release decides.
        if (held->IsDragged()) return;
        Drop(held, index, true);
        return;
    }
    // Nothing lifted: only a box with a ball to give, while the board is being played.
    if (CurrentGameState::Value != GameState::READY && CurrentGameState::Value != GameState::PLAY) return;
    if (index < 0 || index >= board.BoxCount() || !ViewsMatchModel()) return;
    if (board.IsEmpty(index) || board.IsSolved(index)) return;
    BoxController* box = boxes[std::size_t(index)].get();
    if (!box) return;
    const std::vector<BallController*> balls = box->GetBalls();
    if (balls.empty()) return;
    liftedBall = balls.back();
    balls.back()->Lift();
}

void LevelController::Drop(BallController* ball, int to, bool gently) {
    if (liftedBall.get() == ball) liftedBall = nullptr;
    BoxController* home = ball->BelongToBox();
    const int from = IndexOf(home);
    const bool otherBox = to >= 0 && to != from && from >= 0 && home->IsTopBall(ball);
    if (otherBox && CurrentGameState::Value == GameState::PLAY) {
        if (MoveBall(from, to)) return;
        ball->Refuse();
    } else if (gently) {
        ball->PutBack(true);
    } else {
        // A drag that found no box: the ball flies home from where it was let go.
        ball->Return();
    }
    CheckBoard(ball);
}

bool LevelController::AnyBallLanding() const {
    for (const auto& handle : boxes)
        if (const BoxController* box = handle.get())
            for (const BallController* ball : box->GetBalls())
                if (ball->IsLanding()) return true;
    return false;
}

bool LevelController::CanUndo() const {
    if (won || board.IsWon() || !board.CanUndo() || !ViewsMatchModel()) return false;
    if (const BallController* held = liftedBall.get(); held && held->IsDragged()) return false;
    return !AnyBallLanding();
}

bool LevelController::Undo() {
    if (!CanUndo()) return false;
    const BallMove last = board.History().back();
    BoxController* from = boxes[std::size_t(last.from)].get();
    BoxController* to = boxes[std::size_t(last.to)].get();
    if (!from || !to) return false;
    const std::vector<BallController*> balls = to->GetBalls();
    if (balls.empty()) return false;
    if (BallController* held = liftedBall.get()) held->PutBack(false);
    liftedBall = nullptr;
    BallController* ball = balls.back();
    board.Undo();
    ClearHint();
    // The way it came, as a drop: over the old box's mouth and down into its slot.
    from->AddBall(ball);
    to->EnableColliderForTopBall();
    ball->Init(ball->BallId(), from);
    OnUndo.Invoke();
    OnBoardChanged.Invoke();
    return true;
}

bool LevelController::CanAddExtraTube() const {
    return !extraTubeAdded && !won && board.BoxCount() > 0 && !board.IsWon() && board.BoxCount() < MaxBoxes &&
           ViewsMatchModel() && !boxTemplates.empty();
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
    for (const auto& handle : std::vector<engine::Handle<BoxController>>(boxes)) {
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

std::optional<BallMove> LevelController::NextMove() {
    if (board.BoxCount() == 0) return std::nullopt;
    try {
        return solver.NextMove(board.ToBallBoard());
    } catch (const std::exception& e) {
        ZestLog::LogE(TAG, std::string("No hint for this board: ") + e.what());
        return std::nullopt;
    }
}

BallController* LevelController::HintBall() const {
    return hintBall.get();
}
BoxController* LevelController::HintBox() const {
    return hintBox.get();
}

bool LevelController::CanHint() {
    return !HintTaken && NextMove().has_value();
}

namespace {

constexpr int HintArtPixels = 128;

// Where the arrow sits over the target's mouth, in the box's units (the tube is 1 across): its size,
// the room left over the rim, and how far it bobs up. Small enough to stay in the gap between two rows.
constexpr engine::Vector2 HintArrowSize{0.6f, 0.8f};
constexpr float HintArrowOverRim = 0.14f;
constexpr float HintArrowBob = 0.12f;

// A soft ring in the hint colour, or a plain downward arrow where no art is given.
std::shared_ptr<engine::Texture> HintTexture(bool arrow) {
    return engine::Texture::FromCairo(HintArtPixels, HintArtPixels, [arrow](cairo_t* cr) {
        const double c = HintArtPixels / 2.0;
        cairo_set_source_rgba(cr, 1.0, 0.92, 0.35, 0.95);
        if (arrow) {
            cairo_move_to(cr, c - 44, 30);
            cairo_line_to(cr, c + 44, 30);
            cairo_line_to(cr, c, 110);
            cairo_close_path(cr);
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, 10);
            cairo_arc(cr, c, c, c - 8, 0, 2 * std::numbers::pi);
            cairo_stroke(cr);
        }
    });
}

engine::GameObject* MakeHintMark(const char* name, engine::Transform* parent,
                                 std::shared_ptr<engine::Texture> art, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    if (art) sprite->sprite = engine::Sprite(art, float(art->height()) / size.y);
    sprite->size = size;
    sprite->sortingOrder = 6;
    return go;
}

}  // namespace

void LevelController::ShowHint() {
    ClearHint();
    if (HintAllowed) {
        if (!HintAllowed()) return;
    } else if (CurrentGameState::Value != GameState::READY && CurrentGameState::Value != GameState::PLAY) {
        return;
    }
    const std::optional<BallMove> move = NextMove();
    if (!move) return;
    BoxController* from = boxes[std::size_t(move->from)].get();
    BoxController* to = boxes[std::size_t(move->to)].get();
    const std::vector<BallController*> balls = from->GetBalls();
    if (balls.empty()) return;
    hintBall = balls.back();
    hintBox = to;
    engine::Vector2 ballSize{1, 1};
    if (auto* look = hintBall->GetComponentInChildren<engine::SpriteRenderer>()) ballSize = look->drawSize();
    engine::GameObject* ring = MakeHintMark("HintRing", hintBall->transform(), HintTexture(false),
                                            engine::Vector2{1, 1} * std::max(ballSize.x, ballSize.y) * 1.4f);
    engine::Tweens::DOScale(ring->transform(), 1.15f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    hintRing = ring;
    // Over the target's mouth, pointing down into it and bobbing towards it: it never grows, so it stays
    // in the gap under the row above.
    engine::GameObject* arrow = MakeHintMark(
        "HintArrow", to->transform(), HintArrowArt ? HintArrowArt() : HintTexture(true), HintArrowSize);
    engine::Transform* t = to->transform();
    const float mouth = to->pipe ? t->InverseTransformPoint(to->pipe->TransformPoint({0, 1, 0})).y : 0;
    const float y = mouth + HintArrowOverRim + HintArrowSize.y / 2;
    arrow->transform()->SetLocalPosition({0, y + HintArrowBob, 0});
    engine::Tweens::DOLocalMoveY(arrow->transform(), y, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    hintArrow = arrow;
}

void LevelController::ClearHint() {
    for (engine::Handle<engine::GameObject>* mark : {&hintRing, &hintArrow}) {
        if (engine::GameObject* go = mark->get()) {
            engine::Tweens::Kill(go->transform());
            // Off its ball or box at once: they may be kept for the next board.
            go->SetActive(false);
            go->transform()->SetParent(nullptr, false);
            engine::Destroy(go);
        }
        *mark = nullptr;
    }
    hintBall = nullptr;
    hintBox = nullptr;
}

engine::Routine LevelController::SetZoom() {
    engine::Handle<LevelController> self(this);
    gridParent->SetEnabled(true);
    co_await WaitForSeconds(0.5f);
    if (!self) co_return;
    std::vector<BoxController*> live;
    for (const auto& handle : boxes)
        if (BoxController* box = handle.get()) live.push_back(box);
    // An empty board has nothing to fit.
    if (!live.empty()) {
        float leftEdge = live.front()->transform()->position().x, rightEdge = leftEdge;
        for (BoxController* box : live) {
            leftEdge = std::min(leftEdge, box->transform()->position().x);
            rightEdge = std::max(rightEdge, box->transform()->position().x);
        }
        // A board-only scene may have neither.
        if (CameraController* camera = CameraController::SharedInstance.get())
            camera->SetZoomForOrthographicCamera(leftEdge, rightEdge, int(live.size()));
        if (GameCanvas* canvas = GameCanvas::SharedInstance()) canvas->SetupGrid(int(live.size()));
    }
    co_await WaitForSeconds(0.5f);
    if (self) self->gridParent->SetEnabled(false);
}

}  // namespace Zest

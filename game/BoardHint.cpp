#include "game/BoardHint.h"

#include <cairo.h>

#include <algorithm>
#include <exception>
#include <numbers>
#include <string>
#include <vector>

#include "base/ZestLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/BallController.h"
#include "game/BoardViews.h"
#include "game/BoxController.h"
#include "puzzle/Board.h"

namespace Zest {

std::optional<BallMove> BoardHint::NextMove(const Board& board) {
    if (board.BoxCount() == 0) return std::nullopt;
    try {
        return solver.NextMove(board.ToBallBoard());
    } catch (const std::exception& e) {
        ZestLog::LogE("LevelController", std::string("No hint for this board: ") + e.what());
        return std::nullopt;
    }
}

BallController* BoardHint::Ball() const {
    return hintBall.get();
}

BoxController* BoardHint::Box() const {
    return hintBox.get();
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

void BoardHint::Show(const Board& board, const BoardViews& views,
                     const std::function<std::shared_ptr<engine::Texture>()>& arrowArt) {
    Clear();
    const std::optional<BallMove> move = NextMove(board);
    if (!move) return;
    BoxController* from = views.Box(move->from);
    BoxController* to = views.Box(move->to);
    if (!from || !to) return;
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
    engine::GameObject* arrow =
        MakeHintMark("HintArrow", to->transform(), arrowArt ? arrowArt() : HintTexture(true), HintArrowSize);
    engine::Transform* t = to->transform();
    const float mouth = to->pipe ? t->InverseTransformPoint(to->pipe->TransformPoint({0, 1, 0})).y : 0;
    const float y = mouth + HintArrowOverRim + HintArrowSize.y / 2;
    arrow->transform()->SetLocalPosition({0, y + HintArrowBob, 0});
    engine::Tweens::DOLocalMoveY(arrow->transform(), y, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    hintArrow = arrow;
}

void BoardHint::Clear() {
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

}  // namespace Zest

#include "game/BoardViews.h"

#include <cmath>
#include <limits>
#include <map>

#include "base/ZestLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/Resources.h"
#include "game/BallController.h"
#include "game/BallTemplateLibrary.h"
#include "game/BoxController.h"
#include "game/DropColumns.h"
#include "progress/PlayerProgress.h"
#include "puzzle/Board.h"

namespace Zest {

std::string BoardViews::BallsFolder(int collectionId) {
    return "Balls/" + std::to_string(collectionId);
}

int BoardViews::StartSkin() {
    // The board is made before the shop's catalogue, so the skin folders that ship decide.
    const int stored = PlayerProgress::StoredSkinIndex();
    if (stored <= 0) return 0;
    return engine::Resources::LoadAllPaths(BallsFolder(stored)).empty() ? 0 : stored;
}

void BoardViews::UseSkin(int collectionId) {
    ballTemplates.clear();
    for (BallController* ball : BallTemplateLibrary::LoadAll(BallsFolder(collectionId)))
        ballTemplates.emplace_back(ball);
    if (collectionId == 0) return;
    const std::vector<BallController*> first = BallTemplateLibrary::LoadAll(BallsFolder(0));
    if (first.size() <= ballTemplates.size()) return;
    ZestLog::LogW("LevelController", "Skin " + std::to_string(collectionId) + " has " +
                                         std::to_string(ballTemplates.size()) +
                                         " ball templates; the others come from skin 0.");
    for (std::size_t i = ballTemplates.size(); i < first.size(); ++i) ballTemplates.emplace_back(first[i]);
}

BallController* BoardViews::BallTemplate(int ballId) const {
    return BallTemplateLibrary::Find(ballTemplates, ballId);
}

std::vector<int> BoardViews::WithTemplates(const std::vector<int>& ballIds) const {
    std::vector<int> kept;
    // Quietly: the box says which ball it has no template for as it makes its balls.
    for (int id : ballIds)
        if (id >= 0 && id < int(ballTemplates.size()) && ballTemplates[std::size_t(id)]) kept.push_back(id);
    return kept;
}

BoxController* BoardViews::TakeBox(const BoxController& original, engine::Transform* parent) {
    bool reused = false;
    engine::GameObject* copy = pool.Take(original.gameObject(), parent, reused);
    copy->transform()->SetPosition(engine::Vector3::zero());
    copy->transform()->SetRotation(engine::Quaternion::identity());
    copy->transform()->SetLocalPosition(original.transform()->localPosition());
    BoxController* box = copy->GetComponent<BoxController>();
    if (reused) box->ResetFrom(original);
    return box;
}

BallController* BoardViews::TakeBall(const BallController& original) {
    bool reused = false;
    engine::GameObject* copy = pool.Take(original.gameObject(), nullptr, reused);
    BallController* ball = copy->GetComponent<BallController>();
    if (reused && ball) ball->ResetFrom(original);
    return ball;
}

void BoardViews::Add(BoxController* box) {
    boxes.emplace_back(box);
}

void BoardViews::Release(const BoxController* boxOriginal) {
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

std::vector<BallController*> BoardViews::Prewarm(const Data& data, const BoxController& boxOriginal) {
    auto make = [this](const engine::GameObject* original, int count) {
        return pool.Kept(original) == 0 ? pool.Prepare(original, count) : std::vector<engine::GameObject*>{};
    };
    make(boxOriginal.gameObject(), int(data.Boxes.size()) + data.EmptyBoxes + 1);
    std::map<int, int> counts;
    for (const std::vector<int>& ids : data.Boxes)
        for (int id : ids) ++counts[id];
    std::vector<BallController*> balls;
    for (const auto& [id, count] : counts)
        if (const BallController* original = BallTemplate(id))
            for (engine::GameObject* copy : make(original->gameObject(), count))
                if (BallController* ball = copy->GetComponent<BallController>()) balls.push_back(ball);
    return balls;
}

void BoardViews::KeepCurrentSkin(const std::vector<engine::Handle<BoxController>>& boxTemplates) {
    // The balls go back under the templates they were made from; those of the skin left are dropped.
    std::vector<const engine::GameObject*> kept;
    for (const auto& original : ballTemplates)
        if (original) kept.push_back(original->gameObject());
    for (const auto& original : boxTemplates)
        if (original) kept.push_back(original->gameObject());
    pool.KeepOnly(kept);
}

BoxController* BoardViews::Box(int index) const {
    return index >= 0 && index < Count() ? boxes[std::size_t(index)].get() : nullptr;
}

bool BoardViews::Shows(const Board& board) const {
    return board.BoxCount() == Count();
}

int BoardViews::IndexOf(const BoxController* box) const {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (box && boxes[i].get() == box) return int(i);
    return -1;
}

int BoardViews::BoxAtScreenPoint(engine::Vector2 screen, const engine::Camera& camera) const {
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

int BoardViews::ColumnAtScreenPoint(engine::Vector2 screen, const engine::Camera& camera) const {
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

bool BoardViews::AnyBallLanding() const {
    for (const auto& handle : boxes)
        if (const BoxController* box = handle.get())
            for (const BallController* ball : box->GetBalls())
                if (ball->IsLanding()) return true;
    return false;
}

}  // namespace Zest

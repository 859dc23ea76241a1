#pragma once
// The board's views: its boxes in the model's order (box i shows the model's box i) and the current
// skin's ball templates they are filled from. Copies of the templates are kept from one board to the
// next (BoardPool). Boxes are found by index and by a point on the screen.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/BoardPool.h"
#include "puzzle/Data.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Zest {

class BallController;
class Board;
class BoxController;

class BoardViews {
public:
    // Where the kept copies wait.
    void SetHome(engine::Transform* parent) { pool.SetHome(parent); }

    // The folder of a skin's ball templates ("Balls/2").
    static std::string BallsFolder(int collectionId);
    // The skin selected when the board is first made: the stored one, 0 when negative or without a folder.
    static int StartSkin();
    // The ball templates of a skin folder, index = ball id. A skin with fewer balls than skin 0 borrows
    // the rest from skin 0, so no ball is left out and every board can still be won.
    void UseSkin(int collectionId);
    const std::vector<engine::Handle<BallController>>& BallTemplates() const { return ballTemplates; }
    // None, with an error line, for an id the skin has no template for.
    BallController* BallTemplate(int ballId) const;
    // The ids that have a ball template, in order.
    std::vector<int> WithTemplates(const std::vector<int>& ballIds) const;

    // A copy of the box template under `parent`, placed as a new copy is: at the world's origin, upright,
    // then at the template's local position.
    BoxController* TakeBox(const BoxController& original, engine::Transform* parent);
    // A copy of a ball template, as Instantiate(original) gives one: a ball of an earlier board made like
    // new, or a new copy.
    BallController* TakeBall(const BallController& original);
    // The next box of the board (the model's next index).
    void Add(BoxController* box);
    // Gives the boxes and balls back to the pool, still live, and forgets them (`boxOriginal` is the
    // template the boxes were made from, or none).
    void Release(const BoxController* boxOriginal);
    // What the new board did not take of the old one waits out of sight.
    void Settle() { pool.Settle(); }
    // Copies of the templates for this board (and its extra tube) made ahead, for templates the pool
    // holds no copies of yet; the balls made.
    std::vector<BallController*> Prewarm(const Data& data, const BoxController& boxOriginal);
    // Drops the kept copies of the skins no longer in use (the box template's are kept).
    void KeepCurrentSkin(const std::vector<engine::Handle<BoxController>>& boxTemplates);
    int KeptCopies(const engine::GameObject* original) const { return pool.Kept(original); }
    void Clear() { pool.Clear(); }

    const std::vector<engine::Handle<BoxController>>& Boxes() const { return boxes; }
    BoxController* Box(int index) const;
    int Count() const { return int(boxes.size()); }
    // One box for each of the model's.
    bool Shows(const Board& board) const;
    // The index of a box, or -1.
    int IndexOf(const BoxController* box) const;
    // The box whose footprint on screen holds the point (the nearest by its middle where two do), or -1.
    int BoxAtScreenPoint(engine::Vector2 screen, const engine::Camera& camera) const;
    // The box whose drop column (see DropColumns) holds the screen point, or -1.
    int ColumnAtScreenPoint(engine::Vector2 screen, const engine::Camera& camera) const;
    // A ball is between joining a box and resting in its slot.
    bool AnyBallLanding() const;

private:
    std::vector<engine::Handle<BallController>> ballTemplates;
    std::vector<engine::Handle<BoxController>> boxes;
    BoardPool pool;
};

}  // namespace Zest

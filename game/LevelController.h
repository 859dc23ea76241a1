#pragma once
// Plays a board: given a level's record (or a level number, read from the level source at the A/B
// difficulty), it builds the model, then the views from the model (BoardViews); it hears the balls'
// events and makes the moves (BoardMoves), checks the board after every move and runs the short win
// sequence before the game flow takes over; it marks the hint (BoardHint).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/BoardHint.h"
#include "game/BoardMoves.h"
#include "game/BoardViews.h"
#include "game/GameState.h"
#include "puzzle/BallMove.h"
#include "puzzle/Board.h"
#include "puzzle/Data.h"
#include "puzzle/LevelReader.h"

namespace engine {
class DragGesture;
}

namespace Zest {

class BallController;
class BoxController;

class LevelController : public engine::Script<LevelController> {
public:
    static constexpr const char* TAG = "LevelController";
    // The most boxes a board takes: a level file's, with the extra tube.
    static constexpr int MaxBoxes = LevelReader::MaxBoxes + 1;

    // Only the first template is used: it gives the box and its local position.
    std::vector<engine::Handle<BoxController>> boxTemplates;
    engine::Handle<engine::ParticleSystem> clearBoxParticle;
    engine::Handle<engine::Transform> clearBoxAnimDestination;
    engine::Handle<engine::GridLayoutGroup> gridParent;
    // Stars of the current board: drawn by the win sequence, 3 after a skip; read by the next level move.
    int LevelStars = 0;
    // Played by the win sequence when the display does not play its own.
    engine::Handle<engine::ParticleSystem> winParticle;

    // What the win sequence needs of the display, set by the game flow. The next free key slot (none
    // when all are filled or there is no display); the key's flight into that slot; playing the win
    // burst (false when the display could not, so the board plays winParticle).
    std::function<engine::Transform*()> NextChestTreasureKey;
    std::function<engine::Routine(engine::Transform*)> ShowCollectedChestTreasureKey;
    std::function<bool()> PlayWinParticle;
    // The game state, asked of the game flow that holds it; NONE where unset.
    std::function<GameState()> GetGameState;
    // Whether a hint may be shown now (the flow knows the state and whether a level is moving); without
    // it, only while the board is ready or in play.
    std::function<bool()> HintAllowed;
    // The hint's arrow, pointing down, drawn by the app in its style; a plain one where it is unset.
    std::function<std::shared_ptr<engine::Texture>()> HintArrowArt;

    // A ball is lifted, by a drag or a tap (the flow starts play on the first one).
    engine::Event<> OnBallPicked;
    // After a load, after every release or tap drop on the board, an undo and the extra tube (the flow
    // refreshes its buttons).
    engine::Event<> OnBoardChanged;
    // A move was taken back (raised before OnBoardChanged).
    engine::Event<> OnUndo;
    // The last landing drop has come to rest: an undo may be possible again (CanUndo).
    engine::Event<> OnBoardSettled;
    // The win sequence has ended.
    engine::Event<> OnLevelWon;

    void Awake() override;
    void OnDestroy() override;

    // Builds the model of this board and its views from it, and announces the new board.
    void PlayBoard(Data data);
    // Clears the board; its boxes and balls are kept for the next one.
    void Reset();
    // Copies of the templates for a board (and its extra tube) made ahead and kept, so that its first
    // play reuses them as every later one does. Nothing is shown, logged or announced; a board without
    // boxes makes none. For templates the pool holds no copies of yet.
    void Prewarm(const Data& data);
    // A box in the model and its view.
    void InitBox(int capacity, const std::vector<int>& ballIds);
    // A copy of a ball template for a box of this board, as Instantiate(original) gives one: a ball of
    // an earlier board made like new, or a new copy. The board listens to its events from now on.
    BallController* TakeBall(const BallController* original);
    // Kept copies of a template (a box or a ball one) waiting for the next board.
    int KeptCopies(const engine::GameObject* original) const { return views.KeptCopies(original); }
    // The one way a ball moves between boxes (drags and taps): the top ball of box fromBox onto box
    // toBox, by the board's rule. Updates the model, then the boxes, then checks the board. False, with
    // nothing changed, when the move is not allowed. Another lifted ball goes back first.
    bool MoveBall(int fromBox, int toBox);

    // The box whose footprint on screen holds the point (the nearest by its middle where two do), or -1.
    int BoxAtScreenPoint(engine::Vector2 screen, const engine::Camera& camera) const {
        return views.BoxAtScreenPoint(screen, camera);
    }
    // The box whose drop column (see DropColumns) holds the screen point, or -1.
    int ColumnAtScreenPoint(engine::Vector2 screen, const engine::Camera& camera) const {
        return views.ColumnAtScreenPoint(screen, camera);
    }
    // The box that would take the ball if it were let go with its drawn centre at this point: another box
    // with room, or none.
    BoxController* DropTargetAt(const BallController* ball, engine::Vector2 screen,
                                const engine::Camera& camera) const;
    // The ball lifted over its box (by a tap, or carried by a drag); none while every ball rests.
    BallController* LiftedBall() const { return moves.Lifted(); }
    // A dragged ball let go with its drawn centre at this screen point: it joins the box of the column
    // there that takes it; over a full box it goes back with a shake; anywhere else (its own box too) it
    // goes back into its slot.
    void ReleaseBall(BallController* ball, engine::Vector2 screen, const engine::Camera* camera);
    // A tap on the board (the touch gestures' tap).
    void HandleOn_Tap(const engine::DragGesture& gesture);
    // A tap on box `box` (-1: on no box). With nothing lifted, lifts the top ball of an unsolved box;
    // with a ball lifted, drops it on another box (a full or solved one refuses) or puts it back.
    void TapBox(int box);

    // The last move can be taken back: there is one, no ball is landing or being dragged, and the board
    // is not won.
    bool CanUndo() const { return !won && moves.CanUndo(board, views); }
    // Takes back the last move: the ball goes back on top of the box it came from (a tap-lifted ball is
    // put back first). Raises OnUndo, then OnBoardChanged. False when it cannot.
    bool Undo();
    // One empty box of the level's capacity may be added per board, up to MaxBoxes, before the win.
    bool CanAddExtraTube() const;
    bool AddExtraTube();
    // From the board check that found the board won until the next board.
    bool IsWon() const { return won; }
    // The check after every release: clears solved boxes and, on a win, runs the win sequence on the
    // given ball's component (the ball that was released).
    void CheckBoard(BallController* releasedBall);
    bool CheckWin();
    // Run on the component of the ball that made the winning drop.
    engine::Routine WinLevel(std::function<void()> finishCallback);
    bool ShouldShowChestTreasure();
    engine::Routine ClearBoxAnimation(BoxController* box);
    // None, with an error line, for an id the skin has no template for.
    BallController* GetBallTemplate(int ballId) { return views.BallTemplate(ballId); }
    static std::string GetBallsFolder(int collectionId) { return BoardViews::BallsFolder(collectionId); }
    // Plays the board given (the current level's) with another skin's balls (the shop's selection).
    void ChangeBalls(int collectionId, Data data);
    // Marks the solver's next move (the ball to pick, the box to drop it in) until the next drag.
    void ShowHint();
    void ClearHint() { hint.Clear(); }
    // The solver's next move on the model as it stands, as indices into Boxes(); none when won or stuck.
    std::optional<BallMove> NextMove() { return hint.NextMove(board); }
    // Whether the hint button has a use now: not yet taken on this board and a move to show.
    bool CanHint() { return !HintTaken && NextMove().has_value(); }
    BallController* HintBall() const { return hint.Ball(); }
    BoxController* HintBox() const { return hint.Box(); }
    // Set when the hint button is pressed; a new board clears it.
    bool HintTaken = false;
    // Fits camera and grid to the board; nothing in the game flow starts it.
    engine::Routine SetZoom();

    const std::optional<Data>& LevelData() const { return levelData; }
    // The model of the board on the screen; its box i is Boxes()[i].
    const Board& GetBoard() const { return board; }
    // The index of a box in Boxes(), or -1.
    int IndexOf(const BoxController* box) const { return views.IndexOf(box); }
    const std::vector<engine::Handle<BoxController>>& Boxes() const { return views.Boxes(); }
    const std::vector<engine::Handle<BallController>>& BallTemplates() const { return views.BallTemplates(); }

private:
    // The model from the record, then a view for each of its boxes.
    void Build(const Data& data);
    // The view of the model's box `index`, filled from the listed ids (a slot stays empty for an id
    // without a template, which the model leaves out).
    void AddBoxView(int index, const std::vector<int>& ballIds);
    // Gives the board's boxes and balls back to the pool, still live (Reset, and a load before its build).
    void ReleaseBoard();
    // The events of a ball made for this board.
    void Listen(BallController* ball);
    void BallPicked();
    void BallLanded();
    // A ball let go or tapped off (see BoardMoves::Drop); then the board check.
    void Drop(BallController* ball, int to, bool gently);
    GameState State() const { return GetGameState ? GetGameState() : GameState::NONE; }

    std::optional<Data> levelData;
    Board board;
    BoardViews views;
    BoardMoves moves;
    BoardHint hint;
    bool won = false;
    bool extraTubeAdded = false;
};

}  // namespace Zest

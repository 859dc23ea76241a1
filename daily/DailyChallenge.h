#pragma once
// The daily challenge: one board a day beside the levels, played in the same game screen, with a streak.
// The Daily button on the start overlay (with the streak on it) opens today's board, or "Come back
// tomorrow" with the time left once today's is won. While the board is up a button (and the back key)
// takes the player back to the level they were on; a win records the day and its coins at once and
// shows the daily win screen, which hands back to that level.
#include <cstdint>
#include <string>

#include "daily/DailyWinScreen.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "popups/PopupContainer.h"

namespace Zest {

class GameController;

class DailyChallenge : public engine::Script<DailyChallenge> {
public:
    static constexpr const char* TAG = "Daily";
    static constexpr const char* Caption = "Daily";

    // Set by the scene build.
    engine::Handle<GameController> game;
    // On the start overlay from the second level on: the way in, with the current streak on its badge
    // (hidden at 0).
    engine::Handle<engine::Button> btnDaily;
    engine::Handle<engine::GameObject> streakBadge;
    engine::Handle<engine::Text> txtStreak;
    // The start overlay's progress reset, which has no place on the daily board.
    engine::Handle<engine::GameObject> progressReset;
    // Shown while the daily board is played: back to the levels.
    engine::Handle<engine::Button> btnBack;
    // "Come back tomorrow": the time left and the streak.
    engine::Handle<PopupContainer> comeBack;
    engine::Handle<engine::Text> txtTimeLeft;
    engine::Handle<engine::Text> txtComeBackStreak;
    engine::Handle<engine::Button> btnComeBackClose;
    engine::Handle<DailyWinScreen> winScreen;

    void Awake() override;
    void Update() override;

    // The Daily button: today's board from a level waiting for its first move, or "Come back tomorrow"
    // when it is won already. False when neither opened.
    bool Open();
    // Back to the levels; false while the board's win runs.
    bool Leave();
    // The daily board is on the screen (until its win screen has handed back).
    bool IsPlaying() const { return playingDay >= 0; }
    std::int64_t PlayingDay() const { return playingDay; }
    bool ComeBackShown() const;

    // "Next board in 5 h 12 min" for that many seconds (minutes rounded up).
    static std::string TimeLeftText(std::int64_t seconds);

private:
    void Won();
    void ShowComeBack();
    void HideComeBack();
    // The button's streak and what shows while the board is up.
    void Refresh();

    std::int64_t playingDay = -1;
    // What Refresh last showed, so that a frame with nothing new writes nothing.
    int shownStreak = -1;
    std::string shownTimeLeft;
};

}  // namespace Zest

#include "daily/DailyChallenge.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/ZestLog.h"
#include "daily/DailyBoard.h"
#include "daily/DailyDate.h"
#include "daily/DailyStreak.h"
#include "engine/core/UtcClock.h"
#include "flow/GameController.h"
#include "game/LevelController.h"
#include "kit/AfterSeconds.h"
#include "kit/ButtonSound.h"
#include "kit/SetShown.h"
#include "popups/BackKeyPanels.h"
#include "progress/PlayerProgress.h"
#include "screens/GameScene.h"

namespace Zest {

std::string DailyChallenge::TimeLeftText(std::int64_t seconds) {
    const std::int64_t minutes = std::max<std::int64_t>(1, (seconds + 59) / 60);
    const std::string h = std::to_string(minutes / 60) + " h", m = std::to_string(minutes % 60) + " min";
    return "Next board in " + (minutes < 60 ? m : minutes % 60 == 0 ? h : h + " " + m);
}

void DailyChallenge::Awake() {
    if (comeBack) comeBack->backKeyWaysOut = {btnComeBackClose};
    // The way back is no popup: it registers itself.
    BackKeyPanels::Register(
        this,
        [this]() -> engine::GameObject* {
            return btnBack && btnBack->gameObject()->activeInHierarchy() ? btnBack->gameObject() : nullptr;
        },
        [this] { return std::vector<engine::Button*>{btnBack.get()}; });
    ButtonSound::Bind(btnDaily.get(), this, [this] { Open(); });
    ButtonSound::Bind(btnBack.get(), this, [this] { Leave(); });
    ButtonSound::Bind(btnComeBackClose.get(), this, [this] { HideComeBack(); });
    Refresh();
}

void DailyChallenge::Update() {
    Refresh();
}

bool DailyChallenge::ComeBackShown() const {
    return comeBack && comeBack->cvGroup && comeBack->cvGroup->gameObject()->activeInHierarchy();
}

bool DailyChallenge::Open() {
    if (!game || IsPlaying()) return false;
    const std::int64_t today = DailyDate::Today();
    if (DailyStreak::Won(today)) {
        ShowComeBack();
        return true;
    }
    if (GameController::GameState != GameState::READY || game->LevelMoving()) return false;
    GameController::SideBoard side;
    try {
        side.board = DailyBoard::BoardOf(today);
    } catch (const std::exception& e) {
        ZestLog::LogE(TAG, "No daily board for " + DailyDate::Text(today) + ": " + e.what());
        return false;
    }
    // The board in the line, so that any build's (the browser's too) can be checked against the others.
    const std::string board = nlohmann::json(side.board).dump();
    side.eventLevel = DailyDate::Number(today);
    engine::Handle<DailyChallenge> self(this);
    side.won = [self] {
        if (self) self->Won();
    };
    if (!game->PlaySideBoard(std::move(side))) return false;
    playingDay = today;
    ZestLog::Log(TAG, "Daily board of " + DailyDate::Text(today) + " opened: " + board);
    if (GameScene* display = game->GameScene.get()) {
        if (display->txtLevelDesign2) display->txtLevelDesign2->text = Caption;
        if (display->txtCurrentLevel) display->txtCurrentLevel->text = "";
        if (display->txtNextLevel) display->txtNextLevel->text = "";
    }
    Refresh();
    return true;
}

bool DailyChallenge::Leave() {
    if (!IsPlaying() || !game || !game->LeaveSideBoard()) return false;
    playingDay = -1;
    Refresh();
    return true;
}

void DailyChallenge::Won() {
    const std::optional<DailyStreak::Win> win = DailyStreak::RecordWin(playingDay);
    Refresh();
    engine::Handle<DailyChallenge> self(this);
    if (!win || !winScreen) {
        // Won already (another run of the game on this folder won it meanwhile): nothing to pay, and
        // straight back, once the flow has finished entering the win.
        if (!win)
            ZestLog::LogW(TAG, "The daily board of " + DailyDate::Text(playingDay) + " was won already.");
        StartRoutine(AfterUnscaledSeconds(0, [self] {
            if (self) self->Leave();
        }));
        return;
    }
    ZestLog::Log(TAG, "Daily board of " + DailyDate::Text(win->day) + " won: streak " +
                          std::to_string(win->streak) + ", " + std::to_string(win->coins) + " coins.");
    winScreen->Show(*win, [self] {
        if (self) self->Leave();
    });
}

void DailyChallenge::ShowComeBack() {
    if (comeBack) comeBack->Show();
    shownStreak = -1;
    shownTimeLeft.clear();
    Refresh();
}

void DailyChallenge::HideComeBack() {
    if (comeBack) comeBack->Hide();
}

void DailyChallenge::Refresh() {
    const std::int64_t now = engine::UtcClock::Now();
    const std::int64_t today = DailyDate::DayOf(now);
    const int streak = DailyStreak::CurrentStreak(today);
    if (streak != shownStreak) {
        shownStreak = streak;
        if (txtStreak) txtStreak->text = std::to_string(streak);
        SetShown(streakBadge, streak > 0);
        if (txtComeBackStreak)
            txtComeBackStreak->text =
                "Streak: " + std::to_string(streak) + "   Best: " + std::to_string(DailyStreak::BestStreak());
    }
    if (ComeBackShown()) {
        const std::string left = TimeLeftText(DailyStreak::NextDay(today) * DailyDate::SecondsPerDay - now);
        if (left != shownTimeLeft) {
            shownTimeLeft = left;
            if (txtTimeLeft) txtTimeLeft->text = left;
        }
    }
    const bool playing = IsPlaying();
    // From the second level on, as the hint: the first is the tutorial's, whose button sits in that row.
    SetShown(btnDaily, !playing && PlayerProgress::Level() >= 1);
    SetShown(progressReset, !playing);
    // The way back goes once the board is won: its win screen hands back.
    const bool won = GameController::GameState == GameState::WIN ||
                     (game && game->LevelController && game->LevelController->IsWon());
    SetShown(btnBack, playing && !won);
}

}  // namespace Zest
